// The named channels the karts and the pause read ("Horizontal", "DriftPlayer2", "Pause", ...), made from
// the players' controls. A lone player drives with both keyboard sets and every pad (pad 2 with its own
// set, the others with pad 1's); on a split screen player one has the first keyboard set and pad 1,
// player two the second set and pad 2.
#pragma once

#include "engine/input/InputBinding.h"
#include "game/input/Controls.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace game {

class ControlChannels {
public:
    ControlChannels() = delete;

    // Steering and throttle from keys and pad buttons ease in and out over a third of a second.
    static constexpr float kButtonAxisSpeed = 3.0f;
    // Sticks read 0 this near their centre; triggers this near released.
    static constexpr float kStickDeadZone = 0.19f;
    static constexpr float kTriggerDeadZone = 0.05f;

    static const std::set<std::string, std::less<>>& Names();
    static std::vector<engine::InputBinding> Build(const Controls& aControls);
};

} // namespace game
