// From the controls' slots to the input system's bindings.
#include "game/input/ControlChannels.h"

#include <array>

namespace game {

namespace {

using Action = Controls::Action;
using Set = Controls::Set;
using engine::InputBinding;
using engine::KeyCode;

// A channel stem: an axis between two actions, or a button of one (negative unset).
struct Stem {
    const char* name;
    Action positive;
    std::optional<Action> negative;
};

// Each stem yields three channels: the bare name and one for each of two players, as in "Drift",
// "DriftPlayer1" and "DriftPlayer2". Names and Build both walk this table, so a new row reaches
// both.
const std::array<Stem, 6> kKartStems{{
    {"Horizontal", Action::Right, Action::Left},
    {"Vertical", Action::Accelerate, Action::Brake},
    {"Drift", Action::Drift, std::nullopt},
    {"Use", Action::Use, std::nullopt},
    {"LookBack", Action::LookBack, std::nullopt},
    {"Reset", Action::Reset, std::nullopt},
}};
// Kept out of the table because it has no per-player channels, only the bare one.
const Stem kPauseStem{"Pause", Action::Pause, std::nullopt};

// One control set read on one device: a keyboard set (pad 0) or a pad set on pad 1 to 4.
struct Source {
    Set set;
    int pad;
};

// The bare channels listen to every device at once. There are only two pad sets for four pads, so
// pads 3 and 4 are read with the first pad's set.
const std::vector<Source>& SoloSources() {
    static const std::vector<Source> sources{{Set::KeyboardPlayer1, 0},
                                             {Set::KeyboardPlayer2, 0},
                                             {Set::Pad1, 1},
                                             {Set::Pad2, 2},
                                             {Set::Pad1, 3},
                                             {Set::Pad1, 4}};
    return sources;
}

std::vector<Source> PlayerSources(int aPlayer) {
    // With two players each has one keyboard set and the pad of the same number; any number other
    // than 1 gets the second player's devices.
    if (aPlayer == 1) return {{Set::KeyboardPlayer1, 0}, {Set::Pad1, 1}};
    return {{Set::KeyboardPlayer2, 0}, {Set::Pad2, 2}};
}

std::string PlayerChannel(const char* aStem, int aPlayer) {
    return std::string(aStem) + "Player" + std::to_string(aPlayer);
}

// A stick side or trigger gives None here, as Sticks makes its binding. A key ignores the pad
// number.
KeyCode ButtonCode(const Control& aControl, int aPad) {
    if (aControl.kind == Control::Kind::Key) return aControl.key;
    if (aControl.kind == Control::Kind::PadButton) return aControl.PadKeyOn(aPad);
    return KeyCode::None;
}

class Builder {
public:
    explicit Builder(const Controls& aControls) : controls(aControls) {}

    void Channel(const std::string& aName, const Stem& aStem, const std::vector<Source>& aSources) {
        // One channel gets several bindings of the same name, at least one of them from a keyboard
        // source.
        for (const Source& source : aSources) {
            Buttons(aName, aStem, source);
            Sticks(aName, aStem.positive, 1, source);
            if (aStem.negative) Sticks(aName, *aStem.negative, -1, source);
        }
    }

    std::vector<InputBinding> bindings;

private:
    const Control& At(const Source& aSource, Action anAction, int anIndex) const {
        return controls.Get({aSource.set, anAction, anIndex});
    }

    // The keys or pad buttons of the source, in one binding, so pressing the other way snaps as on a stick.
    // Kept even when it binds nothing: the channel always exists.
    void Buttons(const std::string& aName, const Stem& aStem, const Source& aSource) {
        InputBinding binding;
        binding.name = aName;
        // Slots 0 and 1 are written out here, while Sticks loops to kSlotCount; a third slot would
        // need a place in this binding as well.
        binding.positive = ButtonCode(At(aSource, aStem.positive, 0), aSource.pad);
        binding.altPositive = ButtonCode(At(aSource, aStem.positive, 1), aSource.pad);
        if (aStem.negative) {
            binding.negative = ButtonCode(At(aSource, *aStem.negative, 0), aSource.pad);
            binding.altNegative = ButtonCode(At(aSource, *aStem.negative, 1), aSource.pad);
            // Set for two-way channels only; a plain button keeps the binding's defaults.
            binding.sensitivity = binding.gravity = ControlChannels::kButtonAxisSpeed;
            binding.snap = true;
        }
        // A keyboard source is kept even when empty, while a pad source that binds no button is
        // left out. As the source lists include keyboard sets, that is enough for the channel to
        // exist.
        if (aSource.pad == 0 || binding.positive != KeyCode::None || binding.altPositive != KeyCode::None ||
            binding.negative != KeyCode::None || binding.altNegative != KeyCode::None)
            bindings.push_back(binding);
    }

    // Each stick side or trigger of the action, pushing the channel towards aDirection.
    void Sticks(const std::string& aName, Action anAction, int aDirection, const Source& aSource) {
        for (int index = 0; index < Controls::kSlotCount; ++index) {
            const Control& control = At(aSource, anAction, index);
            // Keys, pad buttons and empty slots are left to Buttons, so no control is bound twice.
            if (control.kind != Control::Kind::PadAxis) continue;
            InputBinding binding;
            binding.name = aName;
            binding.kind = InputBinding::Kind::PadAxis;
            binding.padAxis = control.axis;
            binding.pad = aSource.pad;
            binding.half = control.half;
            // Inverts when the side pushed and the channel's direction differ. Brake on a trigger
            // has half 1 and direction -1, so it is inverted; Left on the stick's left side has -1
            // for both and is not.
            binding.invert = control.half != aDirection;
            binding.sensitivity = 1.0f;
            binding.dead =
                control.IsTrigger() ? ControlChannels::kTriggerDeadZone : ControlChannels::kStickDeadZone;
            bindings.push_back(binding);
        }
    }

    // A reference, not a copy: the controls must outlive the builder, as they do within Build.
    const Controls& controls;
};

} // namespace

const std::set<std::string, std::less<>>& ControlChannels::Names() {
    // Built once, on the first call, and shared afterwards. The result is 19 names: three for each
    // of the six stems, plus Pause.
    static const std::set<std::string, std::less<>> names = [] {
        std::set<std::string, std::less<>> all{kPauseStem.name};
        for (const Stem& stem : kKartStems) {
            all.insert(stem.name);
            for (int player : {1, 2})
                all.insert(PlayerChannel(stem.name, player));
        }
        return all;
    }();
    return names;
}

// Names must list exactly the channels made here, so a change to these loops has to be repeated
// there.
std::vector<InputBinding> ControlChannels::Build(const Controls& aControls) {
    Builder builder(aControls);
    for (const Stem& stem : kKartStems) {
        builder.Channel(stem.name, stem, SoloSources());
        for (int player : {1, 2})
            builder.Channel(PlayerChannel(stem.name, player), stem, PlayerSources(player));
    }
    builder.Channel(kPauseStem.name, kPauseStem, SoloSources());
    // The list is a member of a local object, which a plain return would copy; the move hands it
    // over, and the builder is not used again.
    return std::move(builder.bindings);
}

} // namespace game
