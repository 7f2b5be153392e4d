// SDL events through the SDL back-end: keys, repeats, text, wheel, pads, window coordinates, focus.
#include "engine/input/SdlInput.h"

#include "InputTestSupport.h"
#include "engine/render/NullWindow.h"
#include "engine/render/sdl/SdlEvents.h"

#include <cstdlib>
#include <cstring>

namespace engine::testing {
namespace {

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    // SDL_Event is a union, so it is zeroed as a whole before the key fields are set. The window
    // id stays 0, which names no window.
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// A window whose events come from the test.
class ScriptedWindow : public NullWindow {
public:
    // Sends the event to whatever listens to the window, such as an input system after ListenTo.
    void Send(const SDL_Event& event) { Dispatch(NativeEvent{event}); }
};

class SdlInputTest : public InputTest {
protected:
    // With dead zones of 0 the stick values arrive without rescaling, so the tests see SDL's range
    // converted and nothing else.
    SdlInputTest()
        : InputTest(ParseBindings("[Horizontal]\n type = pad axis\n axis = left x\n dead = 0\n"
                                  "[Vertical]\n type = pad axis\n axis = left y\n dead = 0\n",
                                  "test")) {}
};

TEST_F(SdlInputTest, TheWindowsEventsReachTheInputSystemItFeeds) {
    ScriptedWindow window;
    input.ListenTo(window);
    window.Send(Key(SDL_KEYDOWN, SDLK_a));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
}

TEST(SdlInputWindowTest, AWindowOutlivingItsInputSystemFeedsNothing) {
    // Declared outside the inner block, so the input system is destroyed first and the window then
    // sends to a listener that is gone.
    ScriptedWindow window;
    {
        InputSystem input{std::vector<InputBinding>{}};
        input.ListenTo(window);
    }
    window.Send(Key(SDL_KEYDOWN, SDLK_a)); // the address sanitizer build sees a stale feed
}

// Text is gathered in the order of the events: backspace, its repeat, the keypad's Enter as a
// newline, then "ok". The repeat adds a character but no second press, and the A key adds none,
// because letters come through SDL_TEXTINPUT.
TEST_F(SdlInputTest, KeysByLayoutWithRepeatsOnlyInTheText) {
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_a));
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_KP_0));
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE, 1));
    input.HandleSdlEvent(Key(SDL_KEYUP, SDLK_BACKSPACE));
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_KP_ENTER));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "ok");
    input.HandleSdlEvent(text);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey("[0]"));
    EXPECT_TRUE(Input::GetKey("enter"));
    EXPECT_TRUE(Input::GetKeyDown("backspace")); // held for the frame, released the next
    EXPECT_EQ(Input::inputString(), "\b\b\nok");
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("backspace"));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    // A key without a counterpart in KeyCode maps to None.
    EXPECT_EQ(SdlInput::KeyCodeFromSdl(SDLK_F13), KeyCode::None);
}

TEST_F(SdlInputTest, ControllerAxesAndButtonsReachTheirPad) {
    // SDL events carry the device id, here 7, while the key names below use the slot, which is 1.
    input.SimulatePadConnected("Pad", 7);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 7;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's y axis points down and the engine's up, so the sign flips. The range is lopsided,
    // -32768 to 32767, yet the full push must read exactly 1.
    axis.caxis.value = -32768; // pushed up
    input.HandleSdlEvent(axis);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    axis.caxis.value = 16384;
    input.HandleSdlEvent(axis);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 7;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    input.HandleSdlEvent(button);
    // The event is dropped: "pad a" listens to any pad and still must not see it.
    button.cbutton.which = 8; // a device the system does not know
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input.HandleSdlEvent(button);
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_TRUE(Input::GetKey("pad 1 left shoulder"));
    EXPECT_FALSE(Input::GetKey("pad a"));

    // Removal through SDL acts like a simulated disconnect: the stick goes to 0 and the held
    // shoulder button gets its release edge.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    input.HandleSdlEvent(removed);
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(Input::GetKeyUp("pad left shoulder"));
}

TEST_F(SdlInputTest, WheelAndFocusLoss) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.0f;
    // A flipped wheel reports its movement with the opposite sign, so 1 becomes -1.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    input.HandleSdlEvent(wheel);
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_LSHIFT));
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta().y, -1.0f);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleSdlEvent(focus);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("left shift"));
}

// The pointer is measured from the window's bottom edge, as the interface expects.
TEST_F(SdlInputTest, MousePositionCountsFromTheBottomOfTheWindow) {
    // This must come before SDL starts its video part, which reads the variable. The last argument
    // 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    // The window id lets the handler look up the height: 200 - 50 = 150 from the bottom. x needs
    // no change.
    click.button.windowID = SDL_GetWindowID(window);
    // SDL numbers the right button 3, and the engine calls it 1.
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 30;
    click.button.y = 50;
    input.HandleSdlEvent(click);
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 150, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace engine::testing
