// The players' controls as stored and as read: the stored text keeps every slot and a damaged line costs
// only its own slot, and the channels made from the defaults answer every key, pad button and stick as the
// bindings file does.
#include "game/input/Controls.h"

#include "InputFixture.h"
#include "game/input/ControlChannels.h"

namespace game::testing {
namespace {

using Action = Controls::Action;
using Set = Controls::Set;
using engine::KeyCode;

// Each stored name comes back as itself, and the screen shows it in words.
TEST(ControlNames, ReadBackAndShown) {
    // Each row holds the stored name, then the words shown for it. Keypad keys are stored in
    // brackets, and pad controls begin with "pad ", a prefix the shown words leave out. "none"
    // must also be read as a control, shown as "-", and not as a name that fails.
    const std::pair<const char*, const char*> names[] = {
        {"w", "W"},
        {"left ctrl", "Left Ctrl"},
        {"[0]", "Keypad 0"},
        {"[.]", "Keypad ."},
        {"pad a", "A"},
        {"pad dpad left", "D-pad Left"},
        {"pad left shoulder", "Left Shoulder"},
        {"pad left stick up", "Left Stick Up"},
        {"pad right trigger", "Right Trigger"},
        {"none", "-"},
    };
    for (const auto& [name, shown] : names) {
        const std::optional<Control> control = Control::FromName(name);
        // FromName gives an empty optional for a name it cannot read, so the test has to stop
        // here, before the lines below dereference it.
        ASSERT_TRUE(control) << name;
        EXPECT_EQ(control->Name(), name);
        EXPECT_EQ(control->DisplayName(), shown);
    }
}

// The four changes cover a key in a first slot, a key in a second slot, a stick half with a
// negative direction and an emptied slot. Whole Controls are compared, so a slot that was not
// changed but came back different fails the test too.
TEST(ControlsText, EverySlotComesBack) {
    Controls changed;
    // Slots count from 0 in the code but from 1 in the text: this one is written as
    // "KeyboardPlayer1 Accelerate 1".
    changed.Bind({Set::KeyboardPlayer1, Action::Accelerate, 0}, Control::OfKey(KeyCode::Keypad0));
    changed.Bind({Set::KeyboardPlayer2, Action::Pause, 1}, Control::OfKey(KeyCode::Comma));
    changed.Bind({Set::Pad2, Action::Drift, 0}, Control::OfPadAxis(engine::PadAxis::RightY, -1));
    // An emptied slot has to be written out like the others. If its line were left out, reading
    // would put the slot's default back, as the "missing lines" case below shows.
    changed.Bind({Set::Pad1, Action::Use, 1}, Control{});
    std::vector<std::string> problems;
    EXPECT_TRUE(Controls::FromText(changed.ToText(), problems) == changed);
    EXPECT_TRUE(problems.empty());
}

// Each case reads a whole text and then looks at one slot. The default for player one's first
// Accelerate slot is W, so "W" afterwards means the line was refused and the default stayed, while
// "I" means the line was taken.
TEST(ControlsText, ADamagedLineKeepsItsSlotsDefault) {
    const std::string header = "WildkartControls 1\n";
    struct Case {
        const char* name;
        std::string text;
        std::size_t problems;
        Controls::Slot slot;
        std::string shown; // the slot afterwards
    };
    const Controls::Slot accelerate{Set::KeyboardPlayer1, Action::Accelerate, 0};
    const Case cases[] = {
        {"good", header + "KeyboardPlayer1 Accelerate 1 i\r\n", 0, accelerate, "I"},
        {"missing lines", header, 0, accelerate, "W"},
        {"no header", "KeyboardPlayer1 Accelerate 1 i\n", 1, accelerate, "W"},
        {"unknown set", header + "Keyboard3 Accelerate 1 i\n", 1, accelerate, "W"},
        {"unknown action", header + "KeyboardPlayer1 Fly 1 i\n", 1, accelerate, "W"},
        {"third slot", header + "KeyboardPlayer1 Accelerate 3 i\n", 1, accelerate, "W"},
        {"no such key", header + "KeyboardPlayer1 Accelerate 1 hyperdrive\n", 1, accelerate, "W"},
        {"a mouse button", header + "KeyboardPlayer1 Accelerate 1 mouse 0\n", 1, accelerate, "W"},
        {"a pad for the keys", header + "KeyboardPlayer1 Accelerate 1 pad a\n", 1, accelerate, "W"},
        {"a key for a pad",
         header + "Pad1 Drift 1 space\n",
         1,
         {Set::Pad1, Action::Drift, 0},
         "Right Shoulder"},
        {"a numbered pad",
         header + "Pad1 Drift 1 pad 2 a\n",
         1,
         {Set::Pad1, Action::Drift, 0},
         "Right Shoulder"},
        {"a menu key", header + "KeyboardPlayer1 Accelerate 1 escape\n", 1, accelerate, "W"},
        {"one bad among good",
         header +
             "KeyboardPlayer1 Accelerate 1 ???\nKeyboardPlayer1 Brake 1 k\nPad2 Use 2 pad right stick left\n",
         1,
         {Set::Pad2, Action::Use, 1},
         "Right Stick Left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        const Controls controls = Controls::FromText(c.text, problems);
        // The count is exact: a damaged line must be reported once, and neither silently dropped
        // nor reported twice.
        EXPECT_EQ(problems.size(), c.problems);
        EXPECT_EQ(controls.Get(c.slot).DisplayName(), c.shown);
    }
}

// Holds two input systems that start from the same bindings. In `made` the channels listed by
// ControlChannels::Names() are then replaced by ones built from Controls, so a difference between
// the two comes from that building.
class DefaultChannelsTest : public InputFixture {
protected:
    // InputFixture is constructed first, so `input` can already be read here. Three pads are
    // connected to both systems: one for each split-screen player, and a third that belongs to
    // neither and should reach the lone player's channels alone.
    DefaultChannelsTest() : made(input.bindings()) {
        made.ReplaceChannels(ControlChannels::Names(), ControlChannels::Build(Controls()));
        for (engine::InputSystem* system : {&input, &made})
            for (int pad : {1, 2, 3})
                system->SimulatePadConnected("Pad " + std::to_string(pad), pad);
    }
    // `aFeed` is called with true to press and with false to undo the press, and must do both for
    // whichever system it is given. The two systems get the same input and the same number of
    // frames, so their channels can be compared directly.
    template <typename Feed>
    void Expect(const std::string& aWhat, Feed aFeed) {
        for (engine::InputSystem* system : {&input, &made}) {
            aFeed(*system, true);
            system->BeginFrame();
        }
        for (const std::string& name : ControlChannels::Names()) {
            // `input` gives the expected value, as it still runs on the bindings file. The
            // comparison is exact, so the built channels have to give the same number, not just a
            // close one.
            EXPECT_EQ(made.GetAxisRaw(name), input.GetAxisRaw(name)) << aWhat << " on " << name;
            EXPECT_EQ(made.GetButton(name), input.GetButton(name)) << aWhat << " on " << name;
        }
        // The release gets a frame of its own in both systems; otherwise this input would still be
        // held during the next call and could hide a difference there.
        for (engine::InputSystem* system : {&input, &made}) {
            aFeed(*system, false);
            system->BeginFrame();
        }
    }

    engine::InputSystem made;
};

TEST_F(DefaultChannelsTest, ReadEveryKeyPadButtonAndStickAsTheBindingsFile) {
    // The loop stops before Mouse0, so mouse buttons are not fed here. Each key goes down alone,
    // which means a key bound to the wrong channel shows up under its own name.
    for (int code = 1; code < static_cast<int>(KeyCode::Mouse0); ++code)
        Expect(engine::KeyName(static_cast<KeyCode>(code)), [code](engine::InputSystem& aSystem, bool aDown) {
            aSystem.SimulateKey(static_cast<KeyCode>(code), aDown);
        });
    // The same button is tried on each pad, because a binding can be right for pad 1 and still
    // answer the wrong pad for player two.
    for (int pad : {1, 2, 3})
        for (int button = 0; button < engine::kPadButtonCount; ++button)
            Expect(engine::KeyName(engine::PadKey(pad, static_cast<engine::PadButton>(button))),
                   [pad, button](engine::InputSystem& aSystem, bool aDown) {
                       aSystem.SimulatePadButton(pad, static_cast<engine::PadButton>(button), aDown);
                   });
    // Full deflection both ways checks direction. The partial values 0.6 and 0.1 can reveal a
    // different scale or dead zone, which full deflection might not show.
    for (int pad : {1, 2, 3})
        for (int axis = 0; axis < engine::kPadAxisCount; ++axis)
            for (float value : {1.0f, -1.0f, 0.6f, 0.1f})
                Expect("pad " + std::to_string(pad) + " axis " + std::to_string(axis) + " at " +
                           std::to_string(value),
                       [pad, axis, value](engine::InputSystem& aSystem, bool aDown) {
                           aSystem.SimulateAxis(pad, static_cast<engine::PadAxis>(axis),
                                                aDown ? value : 0.0f);
                       });
}

// A control changed in one set moves its player's channel and the lone player's, and no one else's.
TEST_F(DefaultChannelsTest, AChangedControlDrivesItsPlayersChannelsOnly) {
    using engine::PadButton;
    // `solo`, `one` and `two` are the expected values of the plain channel and of its Player1 and
    // Player2 forms. Checking the three together shows both that the change arrives and that it
    // does not leak to the other player.
    struct Case {
        const char* name;
        Controls::Slot slot;
        Control control;
        std::function<void(engine::InputSystem&, bool)> press;
        std::string channel; // the stem; "" + "Player1" + "Player2" are checked
        float solo, one, two;
    };
    // These helpers return a function that copies its arguments, because it is called from the
    // table long after the helper has returned.
    auto key = [](KeyCode aKey) {
        return [aKey](engine::InputSystem& aSystem, bool aDown) { aSystem.SimulateKey(aKey, aDown); };
    };
    auto pad = [](int aPad, PadButton aButton) {
        return [aPad, aButton](engine::InputSystem& aSystem, bool aDown) {
            aSystem.SimulatePadButton(aPad, aButton, aDown);
        };
    };
    auto stick = [](int aPad, engine::PadAxis anAxis, float aValue) {
        return [aPad, anAxis, aValue](engine::InputSystem& aSystem, bool aDown) {
            aSystem.SimulateAxis(aPad, anAxis, aDown ? aValue : 0.0f);
        };
    };
    // Vertical is positive for Accelerate and negative for Brake, so K bound to player one's Brake
    // gives -1, -1, 0. Pad 3 uses pad 1's set but is no split-screen player's pad, hence 1, 0, 0.
    // A stick binding takes one half of an axis: RightY at 1 bound to Left gives Horizontal -1,
    // and RightY at -1 gives 0.
    const Case cases[] = {
        {"player two accelerates with I",
         {Set::KeyboardPlayer2, Action::Accelerate, 0},
         Control::OfKey(KeyCode::I),
         key(KeyCode::I),
         "Vertical",
         1,
         0,
         1},
        {"player one brakes with K",
         {Set::KeyboardPlayer1, Action::Brake, 1},
         Control::OfKey(KeyCode::K),
         key(KeyCode::K),
         "Vertical",
         -1,
         -1,
         0},
        {"pad 2 drifts with Y",
         {Set::Pad2, Action::Drift, 0},
         Control::OfPadButton(PadButton::Y),
         pad(2, PadButton::Y),
         "Drift",
         1,
         0,
         1},
        {"pad 1's Y is not pad 2's",
         {Set::Pad2, Action::Drift, 0},
         Control::OfPadButton(PadButton::Y),
         pad(1, PadButton::Y),
         "Drift",
         0,
         0,
         0},
        {"pad 3 drives with pad 1's set",
         {Set::Pad1, Action::Use, 0},
         Control::OfPadButton(PadButton::DpadUp),
         pad(3, PadButton::DpadUp),
         "Use",
         1,
         0,
         0},
        {"pad 1 steers left with the right stick pushed up",
         {Set::Pad1, Action::Left, 0},
         Control::OfPadAxis(engine::PadAxis::RightY, 1),
         stick(1, engine::PadAxis::RightY, 1.0f),
         "Horizontal",
         -1,
         -1,
         0},
        {"the right stick pulled down is not pushed up",
         {Set::Pad1, Action::Left, 0},
         Control::OfPadAxis(engine::PadAxis::RightY, 1),
         stick(1, engine::PadAxis::RightY, -1.0f),
         "Horizontal",
         0,
         0,
         0},
        {"pad 2 accelerates with the left trigger",
         {Set::Pad2, Action::Accelerate, 1},
         Control::OfPadAxis(engine::PadAxis::LeftTrigger, 1),
         stick(2, engine::PadAxis::LeftTrigger, 1.0f),
         "Vertical",
         1,
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh defaults, so a slot bound in an earlier case does not count
        // in this one.
        Controls controls;
        controls.Bind(c.slot, c.control);
        // `made` lives through the whole loop, so its channels have to be rebuilt for each case
        // before anything is pressed.
        made.ReplaceChannels(ControlChannels::Names(), ControlChannels::Build(controls));
        c.press(made, true);
        made.BeginFrame();
        EXPECT_EQ(made.GetAxisRaw(c.channel), c.solo);
        EXPECT_EQ(made.GetAxisRaw(c.channel + "Player1"), c.one);
        EXPECT_EQ(made.GetAxisRaw(c.channel + "Player2"), c.two);
        // The control is released while the channels that know it are still in place, and the
        // extra frame lets the next case start with nothing held.
        c.press(made, false);
        made.BeginFrame();
    }
}

} // namespace
} // namespace game::testing
