// A label whose localised text names the players' controls: "{Pause}", "{Left Right}", "{Pad1 Use}" in the
// text stand for the controls bound now, so the help says what the keys and pads do after a rebind.
//
// A word list in braces is a source and actions. Sources: Keys (both keyboard sets: a lone player drives
// with either, the default), Player1, Player2 (one set of keys each), Pad1, Pad2; actions by their stored
// names (Accelerate, Brake, Left, Right, Drift, Use, LookBack, Reset, Pause). Each slot of a set that holds
// any of the actions gives one choice, "A D" for {Left Right}; the choices read "W or Up", "P, Pause or
// Escape". Escape pauses whatever the controls say, so the keys' Pause always ends with it.
//
// Sits beside the label's UILocalize and follows it: a language change or a rebind shows at the next frame.
// The text is built again only then, or when something else wrote the label; a frame without a change
// only compares.
#pragma once

#include "engine/scene/Component.h"
#include "game/input/Controls.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

class ControlHints : public engine::Component {
public:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Show();
    bool Changed() const;

    // What the label was last filled from, and the text it was given.
    std::optional<Controls> pShownControls;
    std::uint64_t pShownRevision = 0;
    std::string pShownKey;
    std::string pShownText;
};

} // namespace game
