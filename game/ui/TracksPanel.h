// The track choice: locked tracks, the cup of the best finish, the new badge (over the cup) until a
// track is first chosen, and the stopwatch of a track whose record the player set.
#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class TracksPanel : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // The track buttons in display order, track key + "Button".
    std::vector<ObjectRef> TrackButton;

    void Start() override;

    // The small cup of a best finishing position; empty from 4 on.
    static std::string CupSprite(int aBestPosition);

private:
    void ShowButton(engine::GameObject* aButton, int aSlot);
};

} // namespace game
