// The on-screen controls: the stick's value from where the finger or mouse holds it, buttons that hold a
// virtual button and axis, the tilt stand-in, and every control letting go when it is switched off.
#include "UITestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UITiltControl.h"
#include "engine/ui/UITouchButton.h"
#include "engine/ui/UITouchStick.h"

namespace engine::testing {
namespace {

// Drives the on-screen controls with simulated fingers, mouse and pad, then reads what they write
// to the virtual input. Positions go in as window pixels, mostly converted from root units by
// Pixel, and frames must run before a control reacts. The tests also switch controls off while
// they still hold a value, since an axis left behind would keep steering the game.
class TouchControlsTest : public UITest {
protected:
    TouchControlsTest() : input(Input::system()) {}

    VirtualInput& virtualInput() { return Input::virtualInput(); }
    InputSystem& input;
};

TEST_F(TouchControlsTest, TheStickFollowsTheFingerThatTookItUpToItsRimAndCentresWhenLetGo) {
    auto* base = Add<UIWidget>("Stick", -400.0f, -200.0f, 200.0f, 200.0f);
    GameObject* knob = Add<UIWidget>("Knob", 0.0f, 0.0f, 80.0f, 80.0f, base->gameObject())->gameObject();
    auto* stick = base->gameObject()->AddComponent<UITouchStick>();
    // A finger elsewhere does not take it.
    input.SimulateTouch(1, Pixel(300.0f, 0.0f), true);
    Frames(1);
    // Finger 1 slides onto the stick, whose area spans y -300 to -100, but its press began
    // outside. Only a press that starts on the stick takes it.
    input.SimulateTouch(1, Pixel(-400.0f, -150.0f), true);
    Frames(1);
    EXPECT_FALSE(stick->held());
    input.SimulateTouch(1, Pixel(300.0f, 0.0f), false);
    input.SimulateTouch(2, Pixel(-400.0f, -200.0f), true);
    // The press needs a frame of its own at the centre, so that the stick takes the finger before
    // it moves.
    Frames(1);
    input.SimulateTouch(2, Pixel(-350.0f, -200.0f), true); // half way right
    Frames(2);
    EXPECT_TRUE(stick->held());
    // The rim is half the 200-unit width from the centre, so 50 units out is 50 / 100 = 0.5. The
    // knob moves by the same 50 units.
    EXPECT_NEAR(virtualInput().GetAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(virtualInput().GetAxis("Vertical"), 0.0f, 1e-4f);
    EXPECT_NEAR(knob->transform()->localPosition().x, 50.0f, 1e-3f);
    input.SimulateTouch(2, Pixel(-400.0f, 100.0f), true); // far beyond the rim, straight up
    Frames(2);
    // The finger is 300 units up, three times the radius, and the value stops at 1.
    EXPECT_NEAR(virtualInput().GetAxis("Vertical"), 1.0f, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-4f); // the named channel reads it too
    input.SimulateTouch(2, Pixel(-400.0f, 100.0f), false);
    Frames(2);
    EXPECT_FALSE(stick->held());
    // Compared exactly: letting go sets the axis to zero and leaves no remainder.
    EXPECT_EQ(virtualInput().GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(knob->transform()->localPosition().y, 0.0f);
}

TEST_F(TouchControlsTest, TheMouseHoldsTheStickUnlessSdlMadeItsClickFromAFinger) {
    auto* base = Add<UIWidget>("Stick", 0.0f, 0.0f, 200.0f, 200.0f);
    auto* stick = base->gameObject()->AddComponent<UITouchStick>();
    // With this flag set the stick must ignore the click, as the finger behind it arrives as a
    // touch of its own.
    input.SetMouseIsTouch(true);
    input.SimulateMousePosition(Pixel(0.0f, 50.0f));
    input.SimulateMouseButton(0, true);
    Frames(1);
    EXPECT_FALSE(stick->held());
    // The button goes up for a frame before the flag is cleared, so what follows is a new press
    // and not the old one still held.
    input.SimulateMouseButton(0, false);
    Frames(1);
    input.SetMouseIsTouch(false);
    input.SimulateMouseButton(0, true);
    Frames(2);
    EXPECT_TRUE(stick->held());
    EXPECT_NEAR(virtualInput().GetAxis("Vertical"), 0.5f, 1e-4f);
    // Switched off with the scheme: the kart must not drive on.
    base->gameObject()->SetActive(false);
    // The mouse button is still down here, so it is the switching off alone that clears the axis.
    Frames(1);
    EXPECT_EQ(virtualInput().GetAxis("Vertical"), 0.0f);
}

TEST_F(TouchControlsTest, AButtonHoldsItsButtonAndAxisAndLetsTheAxisRunOnWhenReleased) {
    auto* widget = Add<UISprite>("Brake", 300.0f, -200.0f, 120.0f, 120.0f);
    widget->color = Color::white();
    auto* brake = widget->gameObject()->AddComponent<UITouchButton>();
    brake->buttonName = "Brake";
    brake->axisName = "Vertical";
    brake->pressedAxisValue = -1.0f;
    brake->releasedAxisValue = 1.0f;
    // The names and values were set after the component was added to an active object. Switching
    // it off and on lets it start again with them, so the released value reaches the axis before
    // any touch.
    widget->gameObject()->SetActive(false);
    widget->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(virtualInput().GetAxis("Vertical"), 1.0f);
    input.SimulateTouch(4, Pixel(300.0f, -200.0f), true);
    Frames(2);
    EXPECT_TRUE(Input::GetButton("Brake"));
    EXPECT_EQ(virtualInput().GetAxis("Vertical"), -1.0f);
    EXPECT_LT(widget->color.r, 1.0f);                // shown pressed
    input.SimulateTouch(4, Pixel(0.0f, 0.0f), true); // sliding off keeps it held until the finger lifts
    Frames(1);
    EXPECT_TRUE(brake->held());
    input.SimulateTouch(4, Pixel(0.0f, 0.0f), false);
    Frames(2);
    EXPECT_FALSE(Input::GetButton("Brake"));
    EXPECT_EQ(virtualInput().GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(widget->color.r, 1.0f);
    widget->gameObject()->SetActive(false);
    Frames(1);
    // Switched off, the button gives the axis up entirely: it reads 0, not the released value of
    // 1.
    EXPECT_EQ(virtualInput().GetAxis("Vertical"), 0.0f);
}

TEST_F(TouchControlsTest, TiltLeansWithThePadOrTheMouseAndHoldsStillWhileAButtonIsPressed) {
    auto* bar = Add<UIWidget>("Tilt", 0.0f, -250.0f, 400.0f, 40.0f);
    GameObject* indicator =
        Add<UIWidget>("Indicator", 0.0f, 20.0f, 40.0f, 40.0f, bar->gameObject())->gameObject();
    auto* tilt = bar->gameObject()->AddComponent<UITiltControl>();
    Frames(1);
    EXPECT_EQ(tilt->value(), 0.0f);                         // a mouse that never moved says nothing
    input.SimulateMousePosition({640.0f + 160.0f, 300.0f}); // a quarter of the half width right
    Frames(2);
    // The mouse is measured from the window's centre: 160 / 640 = 0.25, then scaled by the
    // sensitivity.
    EXPECT_NEAR(tilt->value(), 0.25f * tilt->sensitivity, 1e-4f);
    EXPECT_NEAR(virtualInput().GetAxis("Horizontal"), tilt->value(), 1e-4f);
    // Full tilt moves the indicator by half the bar's 400 units. Its y of 20 must survive, as only
    // x follows the value.
    EXPECT_NEAR(indicator->transform()->localPosition().x, tilt->value() * 200.0f, 1e-3f);
    EXPECT_EQ(indicator->transform()->localPosition().y, 20.0f);
    input.SimulateMouseButton(0, true);
    // The pointer goes to the far left while the button is down, and the value must stay where it
    // was.
    input.SimulateMousePosition({0.0f, 300.0f});
    Frames(2);
    EXPECT_NEAR(tilt->value(), 0.25f * tilt->sensitivity, 1e-4f);
    input.SimulateMouseButton(0, false);
    Frames(2);
    // With the button up the same pointer position counts again, and the left edge gives the end
    // of the range.
    EXPECT_EQ(tilt->value(), -1.0f);
    const int pad = input.SimulatePadConnected("Pad");
    input.SimulateAxis(pad, PadAxis::LeftX, 0.5f);
    Frames(2);
    // The mouse still rests at the left edge, which alone would give -1, so this shows the pad
    // taking over. Its 0.5 arrives unscaled.
    EXPECT_EQ(tilt->value(), 0.5f);
    bar->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(virtualInput().GetAxis("Horizontal"), 0.0f);
}

} // namespace
} // namespace engine::testing
