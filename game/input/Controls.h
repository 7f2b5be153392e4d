// The players' controls: for each control set (player one's keys, player two's keys, pad 1, pad 2) and each
// driving action, two slots of controls. The menu keys are not among them: the arrows, Return and Escape,
// the pad's d-pad, A and B drive the menus whatever the controls say.
//
// A plain value, held by the input manager for the whole run; the input manager turns it into the named
// channels the karts read and keeps it in the stored preferences.
#pragma once

#include "game/input/Control.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Controls {
public:
    enum class Action { Accelerate, Brake, Left, Right, Drift, Use, LookBack, Reset, Pause };
    static constexpr int kActionCount = 9;
    enum class Set { KeyboardPlayer1, KeyboardPlayer2, Pad1, Pad2 };
    static constexpr int kSetCount = 4;
    static constexpr int kSlotCount = 2;

    struct Slot {
        Set set = Set::KeyboardPlayer1;
        Action action = Action::Accelerate;
        int index = 0; // 0 or 1
        bool operator==(const Slot&) const = default;
    };

    // What a control the player pressed means for a slot.
    enum class Verdict {
        Fits,
        Reserved,    // a menu or program key: Escape, Return, F, M, the back-quote, the pad's B and Guide
        WrongDevice, // a key for a pad set or a pad control for a keyboard set
    };

    // The game's defaults.
    Controls();

    const Control& Get(Slot aSlot) const;
    void Bind(Slot aSlot, const Control& aControl);
    static Verdict Check(Set aSet, const Control& aControl);
    // Another slot on the same device already using the control: the keyboard's two sets share the keys,
    // each pad set is its own pad.
    std::optional<Slot> FindConflict(Slot aSlot, const Control& aControl) const;
    // Puts the control in the slot. A slot it conflicts with gets this slot's old control (swap) or keeps
    // the control too (keep).
    enum class OnConflict { Swap, Keep };
    void Assign(Slot aSlot, const Control& aControl, OnConflict aChoice);
    void ResetToDefaults();
    bool operator==(const Controls&) const = default;

    // The stored text: a header line, then one line a slot, "<set> <action> <slot 1 or 2> <control name>".
    std::string ToText() const;
    // Slots the text does not name, or names badly, keep their defaults; each bad line is one problem.
    static Controls FromText(const std::string& aText, std::vector<std::string>& aProblems);

    static bool IsPadSet(Set aSet) { return aSet == Set::Pad1 || aSet == Set::Pad2; }
    // The names of the stored text: "Accelerate", "KeyboardPlayer1", "Pad2".
    static const char* ActionName(Action anAction);
    // The action of a stored name; none for a name that is not one.
    static std::optional<Action> ActionNamed(const std::string& aName);
    static const char* SetName(Set aSet);

private:
    using SetControls = std::array<std::array<Control, kSlotCount>, kActionCount>;
    Control& At(Slot aSlot);

    std::array<SetControls, kSetCount> pControls;
};

} // namespace game
