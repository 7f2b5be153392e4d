// Key edges, axis smoothing, mouse, pads, typed text and on-screen controls, frame by frame.
#include "InputTestSupport.h"
#include "tests/engine/platform/LogCapture.h"

namespace engine::testing {
namespace {

// Bindings shared by the fixture's tests. Two sections with the same name feed one axis:
// "Horizontal" listens to the arrow keys and a stick, and "Drift" to the space bar and the right
// trigger of pad 2 alone. The expected values further down are worked out from these numbers, so a
// change here moves them: sensitivity 3 over a frame of 0.1 s gives steps of 0.3, and a dead zone
// of 0.2 turns a stick at 0.6 into 0.5.
std::vector<InputBinding> TestBindings() {
    return ParseBindings("[Horizontal]\n positive = right\n negative = left\n gravity = 2\n sensitivity = 3\n"
                         " snap = yes\n"
                         "[Horizontal]\n type = pad axis\n axis = left x\n dead = 0.2\n"
                         "[Drift]\n positive = space\n"
                         "[Drift]\n type = pad axis\n axis = right trigger\n pad = 2\n dead = 0\n"
                         "[Mouse X]\n type = mouse\n axis = x\n sensitivity = 0.1\n"
                         "[Mouse ScrollWheel]\n type = mouse\n axis = wheel\n sensitivity = 0.1\n",
                         "test");
}

class InputSystemTest : public InputTest {
protected:
    // The base class hands the bindings to a new input system in a new runtime, so no key or pad
    // carries over from one test to the next.
    InputSystemTest() : InputTest(TestBindings()) {}
};

TEST_F(InputSystemTest, KeyEdgesLastOneFrame) {
    // Simulated events are followed by a Frame() before anything is read, since an edge belongs to
    // the tick that picks the event up.
    input.SimulateKey(KeyCode::P, true);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::P));
    // Key names match in either case, and a name reaches the same key as its KeyCode.
    EXPECT_TRUE(Input::GetKeyDown("p"));
    EXPECT_TRUE(Input::GetKeyDown("P"));
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    EXPECT_TRUE(Input::GetKey("p"));
    EXPECT_FALSE(Input::GetKeyDown("p"));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    input.SimulateKey(KeyCode::P, false);
    Frame();
    EXPECT_FALSE(Input::GetKey("p"));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::P));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::P));
    EXPECT_FALSE(Input::anyKey());
}

// When a press and its release arrive in the same frame, the release is held back to the next one.
// Down and up therefore show in two successive frames, and code that polls once a frame misses
// neither.
TEST_F(InputSystemTest, APressShorterThanAFrameIsStillSeen) {
    input.SimulateKey(KeyCode::Space, true);
    input.SimulateKey(KeyCode::Space, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Drift"));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonUp("Drift"));
    EXPECT_FALSE(Input::GetButton("Drift"));
}

// A held key adds 3 × 0.1 = 0.3 a frame and a released one gives back 2 × 0.1 = 0.2. The fourth
// step would reach 1.2 and is clamped to 1. The last one would go from -0.1 to 0.1 but stops at 0.
TEST_F(InputSystemTest, ButtonAxisFollowsSensitivityGravityAndSnapOnUnscaledTime) {
    // Scaled delta time is 0 from here on, so an axis driven by it would never leave 0.
    Time::setTimeScale(0.0f); // menus under pause still steer
    struct Step {
        KeyCode press;
        float axis;
        float raw;
    };
    // Sensitivity 3, gravity 2, frames of 0.1 s.
    const Step steps[] = {
        {KeyCode::RightArrow, 0.3f, 1},  {KeyCode::RightArrow, 0.6f, 1}, {KeyCode::RightArrow, 0.9f, 1},
        {KeyCode::RightArrow, 1.0f, 1},  {KeyCode::None, 0.8f, 0},       {KeyCode::None, 0.6f, 0},
        {KeyCode::LeftArrow, -0.3f, -1}, // snap: straight through 0
        {KeyCode::None, -0.1f, 0},       {KeyCode::None, 0.0f, 0},
    };
    for (const Step& step : steps) {
        // Both keys are set on every step, so a step with None lets go of whichever was held.
        input.SimulateKey(KeyCode::RightArrow, step.press == KeyCode::RightArrow);
        input.SimulateKey(KeyCode::LeftArrow, step.press == KeyCode::LeftArrow);
        Frame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), step.axis, 1e-5f);
        // The raw value skips the smoothing and jumps between -1, 0 and 1, which is why it can be
        // compared exactly.
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), step.raw);
    }
}

// Past the dead zone the rest of the range is stretched back to 0..1: (0.6 - 0.2) / (1 - 0.2) =
// 0.5. A stick exactly on the edge, at -0.2, still reads 0, and full deflection still reads 1.
TEST_F(InputSystemTest, StickDeadZoneRescalesAndTheStrongestChannelWins) {
    input.SimulatePadConnected("Pad");
    struct Case {
        float stick;
        float axis;
    };
    for (const Case& c : {Case{0.1f, 0.0f}, Case{-0.2f, 0.0f}, Case{0.6f, 0.5f}, Case{-1.0f, -1.0f}}) {
        input.SimulateAxis(1, PadAxis::LeftX, c.stick);
        Frame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.axis, 1e-5f) << c.stick;
    }
    input.SimulateKey(KeyCode::RightArrow, true); // keys at 0.3 lose to the stick at -1
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -1.0f, 1e-5f);
    // The key went on climbing while the stick outweighed it: two frames at 0.3 make the 0.6 that
    // shows once the stick is centred.
    input.SimulateAxis(1, PadAxis::LeftX, 0.0f);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);
}

TEST_F(InputSystemTest, TriggerPastHalfWayIsAButtonOfItsOwnPadOnly) {
    input.SimulatePadConnected("Pad A");
    input.SimulatePadConnected("Pad B");
    // Pad 1's trigger is fully pressed, but the binding names pad 2, so this must not count.
    input.SimulateAxis(1, PadAxis::RightTrigger, 1.0f);
    Frame();
    EXPECT_FALSE(Input::GetButton("Drift"));
    // Below half way the trigger moves the axis without pressing the button.
    input.SimulateAxis(2, PadAxis::RightTrigger, 0.4f);
    Frame();
    EXPECT_FALSE(Input::GetButton("Drift"));
    EXPECT_NEAR(Input::GetAxis("Drift"), 0.4f, 1e-5f);
    input.SimulateAxis(2, PadAxis::RightTrigger, 0.7f);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Drift"));
}

TEST_F(InputSystemTest, MouseMovementWheelButtonsAndTypedText) {
    // The pointer starts at the origin, so this first position is also a movement of 100 pixels in
    // x.
    input.SimulateMousePosition({100, 50});
    input.SimulateScroll({0, 1});
    input.SimulateMouseButton(1, true);
    input.SimulateText("hé");
    // A backspace is passed on as a character of the text. It does not erase the "é" typed before
    // it.
    input.SimulateText("\b");
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 10.0f, 1e-5f); // 100 pixels × 0.1
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.1f, 1e-6f);
    EXPECT_EQ(Input::mouseScrollDelta().y, 1.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKey("mouse 1"));
    EXPECT_EQ(Input::inputString(), "hé\b");
    Frame(); // nothing new: movement, wheel and text are per frame
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputSystemTest, PadsTakeSlotsInOrderAndReleaseTheirButtonsWhenUnplugged) {
    EXPECT_EQ(input.SimulatePadConnected("Pad A"), 1);
    // The 42 is the device's own id, which PadOfDevice turns back into the slot number.
    EXPECT_EQ(input.SimulatePadConnected("Pad B", 42), 2);
    EXPECT_EQ(input.PadOfDevice(42), 2);
    input.SimulatePadButton(1, PadButton::Start, true);
    input.SimulateAxis(1, PadAxis::LeftX, -1.0f);
    Frame();
    EXPECT_TRUE(Input::GetKey(PadKey(1, PadButton::Start)));
    EXPECT_TRUE(Input::GetKeyDown("pad start")); // any pad
    EXPECT_FALSE(Input::GetKey("pad 2 start"));
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Pad A", "Pad B"}));

    // Unplugging gives the held button a normal release edge and zeroes the stick. The slot keeps
    // its place with an empty name, so pad 2 is not renumbered.
    input.SimulatePadDisconnected(1);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("pad 1 start"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"", "Pad B"}));
    EXPECT_EQ(input.SimulatePadConnected("Pad C"), 1); // the free slot is taken again
    // These two take slots 3 and 4. With all four in use, the next pad gets 0 and one logged
    // error.
    input.SimulatePadConnected("Pad D");
    input.SimulatePadConnected("Pad E");
    LogCapture log;
    EXPECT_EQ(input.SimulatePadConnected("Pad F"), 0);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(InputSystemTest, OnScreenControlsMergeIntoTheNamedChannels) {
    VirtualInput& touch = Input::virtualInput();
    // An on-screen axis is taken as given, with no sensitivity or smoothing, hence the exact
    // comparison.
    touch.SetAxis("Horizontal", -0.5f);
    touch.SetButton("Drift", true);
    touch.SetButton("Drift", false); // a quick tap
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    EXPECT_TRUE(Input::GetButtonDown("Drift"));
    input.SimulateKey(KeyCode::RightArrow, true);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-6f); // keys at 0.3 are weaker
    EXPECT_TRUE(Input::GetButtonUp("Drift"));

    LogCapture log;
    touch.SetButton("Jump", true); // a touch-only button needs no binding
    Frame();
    EXPECT_TRUE(Input::GetButton("Jump"));
    // Clearing drops the held button and the -0.5. What remains is the arrow key, held for three
    // frames by now: 3 × 0.3 = 0.9.
    touch.Clear();
    Frame();
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.9f, 1e-5f);
    EXPECT_TRUE(log.errors.empty());
}

// Nine reads over three frames leave two messages. The axis and button lookups of "Steer" share
// one report.
TEST_F(InputSystemTest, UnknownNamesReadAsNothingAndAreReportedOnce) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(Input::GetAxis("Steer"), 0.0f);
        EXPECT_FALSE(Input::GetButtonDown("Steer"));
        EXPECT_FALSE(Input::GetKey("hyper"));
    }
    EXPECT_EQ(log.errors, (std::vector<std::string>{"Input: no axis or button named \"Steer\"",
                                                    "Input: no key named \"hyper\""}));
}

TEST_F(InputSystemTest, FocusLossReleasesEverything) {
    input.SimulateKey(KeyCode::W, true);
    input.SimulateMouseButton(0, true);
    Frame();
    input.ReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::anyKey());
}

// With no system set up, Input creates one with the game's own bindings.
TEST(GameBindingsTest, TwoPlayersDriveSeparatelyOnOneKeyboardAndTheirOwnPads) {
    Runtime runtime;
    InputSystem& input = Input::system();
    input.SimulatePadConnected("Pad one");
    input.SimulatePadConnected("Pad two");
    input.SimulateKey(KeyCode::A, true);
    input.SimulateAxis(2, PadAxis::RightTrigger, 1.0f);
    input.SimulatePadButton(2, PadButton::RightShoulder, true);
    // One second in all, enough for the A key's axis to reach its full -1.
    for (int frame = 0; frame < 10; ++frame)
        runtime.Tick(0.1f);
    EXPECT_EQ(Input::GetAxis("HorizontalPlayer1"), -1.0f);
    // Player 2 does not hear the A key, just as player 1 does not hear pad 2's trigger or shoulder
    // button below.
    EXPECT_EQ(Input::GetAxis("HorizontalPlayer2"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f); // one player hears every device
    EXPECT_EQ(Input::GetAxis("VerticalPlayer1"), 0.0f);
    EXPECT_EQ(Input::GetAxis("VerticalPlayer2"), 1.0f);
    EXPECT_TRUE(Input::GetButton("DriftPlayer2"));
    EXPECT_FALSE(Input::GetButton("DriftPlayer1"));
    EXPECT_TRUE(Input::GetButton("Drift"));
}

} // namespace
} // namespace engine::testing
