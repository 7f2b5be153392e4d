// SDL events into the input system's device feed.
#include "engine/input/SdlInput.h"

#include "engine/render/Window.h"
#include "engine/render/sdl/SdlEvents.h"

#include <algorithm>

namespace engine {

namespace {

// PadButton follows SDL's game-controller button order.
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
// HandleSdlEvent casts SDL's button number straight to PadButton, so a shift in the enum that
// moves this entry has to stop the build.
static_assert(static_cast<int>(PadButton::LeftShoulder) == SDL_CONTROLLER_BUTTON_LEFTSHOULDER);

// SDL's left stick X has no case of its own: it takes the default, together with any axis number
// not listed.
PadAxis PadAxisFromSdl(Uint8 axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTY:
        return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return PadAxis::RightTrigger;
    default:
        return PadAxis::LeftX;
    }
}

// SDL reads sticks -32768 to 32767 with down positive, triggers 0 to 32767.
float PadAxisValue(PadAxis axis, Sint16 value) {
    // The negative side reaches one step further, and -32768 / 32767 is just below -1, hence the
    // clamp.
    const float scaled = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    // Flips the vertical axes so that up is positive: a stick pushed fully up reads -32768 and
    // becomes 1.
    return axis == PadAxis::LeftY || axis == PadAxis::RightY ? -scaled : scaled;
}

// SDL counts from the window's top edge; the game from its bottom.
Vector2 MouseFromSdl(Uint32 windowId, Sint32 x, Sint32 y) {
    int height = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, nullptr, &height);
    // In a window 600 high, y = 0 at the top becomes 600 and y = 599 becomes 1.
    return {static_cast<float>(x), static_cast<float>(height - y)};
}

// Fingers report where they are as fractions of the window, from its top edge.
Vector2 FingerFromSdl(const SDL_TouchFingerEvent& finger, Vector2 fallbackSize) {
    Vector2 size = fallbackSize;
    // Without the video subsystem, or with an unknown window id, the lookup gives null and
    // fallbackSize stays in use.
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(finger.windowID) : nullptr;
    if (window) {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        size = {static_cast<float>(width), static_cast<float>(height)};
    }
    // In a window 720 high, finger.y = 0.25 gives 0.75 * 720 = 540 pixels from the bottom.
    return {finger.x * size.x, (1.0f - finger.y) * size.y};
}

void OpenController(InputSystem& input, int deviceIndex) {
    // SDL sends button and axis events only for controllers that have been opened.
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    // The device index shifts as pads come and go; the instance id stays with the pad and is what
    // later events carry.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (input.PadOfDevice(id) != 0) return; // SDL reports pads present at start-up twice
    const char* name = SDL_GameControllerName(controller);
    // A result of 0 means the input system gave the device no pad, so the controller is closed
    // again.
    if (input.SimulatePadConnected(name ? name : "Game controller", id) == 0)
        SDL_GameControllerClose(controller);
}

void CloseController(InputSystem& input, SDL_JoystickID id) {
    input.SimulatePadDisconnected(input.PadOfDevice(id));
    // Null for an id that SDL has no open controller for, such as a simulated pad.
    if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(id))
        SDL_GameControllerClose(controller);
}

} // namespace

KeyCode SdlInput::KeyCodeFromSdl(SDL_Keycode key) {
    switch (key) {
#define WK_SDL_KEY(code, name, sdlKey)                                                                       \
    case sdlKey:                                                                                             \
        return KeyCode::code;
        // Each entry of the key list expands to one case, so two entries with the same SDL key
        // would not compile.
        WK_KEYBOARD_KEYS(WK_SDL_KEY)
#undef WK_SDL_KEY
    default:
        return KeyCode::None;
    }
}

int SdlInput::MouseButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        // SDL numbers the middle button before the right one, so subtracting 1 from its number
        // would swap the two.
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

// Turns one SDL event into Simulate calls on this input system; event types without a case are
// ignored.
void InputSystem::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        const KeyCode key = SdlInput::KeyCodeFromSdl(event.key.keysym.sym);
        // Held keys repeat as text, as they do in any text field.
        if (down && key == KeyCode::Backspace) SimulateText("\b");
        if (down && (key == KeyCode::Return || key == KeyCode::KeypadEnter)) SimulateText("\n");
        // Repeats are dropped here, after the text above, so a held Backspace goes on deleting
        // while its key goes down just once.
        if (event.key.repeat == 0 && key != KeyCode::None) SimulateKey(key, down);
        break;
    }
    case SDL_TEXTINPUT:
        SimulateText(event.text.text);
        break;
    case SDL_MOUSEMOTION:
        // SDL also makes mouse events out of touches and marks them with this id; the flag is set
        // before the position is passed on.
        SetMouseIsTouch(event.motion.which == SDL_TOUCH_MOUSEID);
        SimulateMousePosition(MouseFromSdl(event.motion.windowID, event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        SetMouseIsTouch(event.button.which == SDL_TOUCH_MOUSEID);
        // The position goes in before the button, so a click counts where it happened even if no
        // motion event came first.
        SimulateMousePosition(MouseFromSdl(event.button.windowID, event.button.x, event.button.y));
        SimulateMouseButton(SdlInput::MouseButtonFromSdl(event.button.button),
                            event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports its values negated; multiplying by -1 turns them back.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        SimulateScroll(Vector2{event.wheel.preciseX, event.wheel.preciseY} * flip);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // Down and motion both count as touching; only the finger-up event passes false.
        SimulateTouch(event.tfinger.fingerId, FingerFromSdl(event.tfinger, fingerSurface_),
                      event.type != SDL_FINGERUP);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device, which is a device index; for a removed one it is the instance id.
        OpenController(*this, event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(*this, event.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const PadAxis axis = PadAxisFromSdl(event.caxis.axis);
        SimulateAxis(PadOfDevice(event.caxis.which), axis, PadAxisValue(axis, event.caxis.value));
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Button numbers beyond the game's own are dropped before the cast to PadButton.
        if (event.cbutton.button < kPadButtonCount)
            SimulatePadButton(PadOfDevice(event.cbutton.which), static_cast<PadButton>(event.cbutton.button),
                              event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT:
        // Key releases go to another window once the focus is gone, so keys held now would
        // otherwise stay down.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
        break;
    default:
        break;
    }
}

void InputSystem::ListenTo(Window& window) {
    // The listener holds only a weak reference to the anchor: once the anchor is gone, lock()
    // fails and events are ignored instead of reaching a dead input system.
    window.AddEventListener([anchor = std::weak_ptr<InputSystem*>(feedAnchor_)](const NativeEvent& event) {
        if (const auto system = anchor.lock()) (*system)->HandleSdlEvent(event.sdl);
    });
}

} // namespace engine
