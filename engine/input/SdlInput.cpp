// SDL events into the input system's device feed.
#include "engine/input/SdlInput.h"

#include <algorithm>

namespace engine {

namespace {

// PadButton follows SDL's game-controller button order.
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(PadButton::LeftShoulder) == SDL_CONTROLLER_BUTTON_LEFTSHOULDER);

KeyCode Offset(KeyCode first, int index) {
    return static_cast<KeyCode>(static_cast<int>(first) + index);
}

KeyCode NamedKeyFromSdl(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_QUOTE:
        return KeyCode::Quote;
    case SDLK_COMMA:
        return KeyCode::Comma;
    case SDLK_MINUS:
        return KeyCode::Minus;
    case SDLK_PERIOD:
        return KeyCode::Period;
    case SDLK_SLASH:
        return KeyCode::Slash;
    case SDLK_SEMICOLON:
        return KeyCode::Semicolon;
    case SDLK_EQUALS:
        return KeyCode::Equals;
    case SDLK_LEFTBRACKET:
        return KeyCode::LeftBracket;
    case SDLK_BACKSLASH:
        return KeyCode::Backslash;
    case SDLK_RIGHTBRACKET:
        return KeyCode::RightBracket;
    case SDLK_BACKQUOTE:
        return KeyCode::BackQuote;
    case SDLK_KP_PERIOD:
        return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE:
        return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY:
        return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS:
        return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS:
        return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS:
        return KeyCode::KeypadEquals;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_NUMLOCKCLEAR:
        return KeyCode::Numlock;
    case SDLK_CAPSLOCK:
        return KeyCode::CapsLock;
    case SDLK_SCROLLLOCK:
        return KeyCode::ScrollLock;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RGUI:
        return KeyCode::RightCommand;
    case SDLK_LGUI:
        return KeyCode::LeftCommand;
    case SDLK_PRINTSCREEN:
        return KeyCode::Print;
    case SDLK_PAUSE:
        return KeyCode::Pause;
    case SDLK_MENU:
        return KeyCode::Menu;
    default:
        return KeyCode::None;
    }
}

// SDL's keypad digits are not contiguous: 1 to 9, then 0.
KeyCode KeypadDigitFromSdl(SDL_Keycode key) {
    if (key == SDLK_KP_0) return KeyCode::Keypad0;
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return Offset(KeyCode::Keypad1, static_cast<int>(key - SDLK_KP_1));
    return KeyCode::None;
}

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
    const float scaled = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    return axis == PadAxis::LeftY || axis == PadAxis::RightY ? -scaled : scaled;
}

// SDL counts from the window's top edge; the game from its bottom.
Vector2 MouseFromSdl(Uint32 windowId, Sint32 x, Sint32 y) {
    int height = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, nullptr, &height);
    return {static_cast<float>(x), static_cast<float>(height - y)};
}

// Fingers report where they are as fractions of the window.
Vector2 FingerFromSdl(const SDL_TouchFingerEvent& finger) {
    int width = 0, height = 0;
    SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
    if (!window) window = SDL_GetMouseFocus();
    if (window) SDL_GetWindowSize(window, &width, &height);
    return {finger.x * static_cast<float>(width), (1.0f - finger.y) * static_cast<float>(height)};
}

void OpenController(InputSystem& input, int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (input.PadOfDevice(id) != 0) return; // SDL reports pads present at start-up twice
    const char* name = SDL_GameControllerName(controller);
    if (input.SimulatePadConnected(name ? name : "Game controller", id) == 0)
        SDL_GameControllerClose(controller);
}

void CloseController(InputSystem& input, SDL_JoystickID id) {
    input.SimulatePadDisconnected(input.PadOfDevice(id));
    if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(id))
        SDL_GameControllerClose(controller);
}

} // namespace

KeyCode SdlInput::KeyCodeFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, static_cast<int>(key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Alpha0, static_cast<int>(key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(KeyCode::F1, static_cast<int>(key - SDLK_F1));
    if (KeyCode digit = KeypadDigitFromSdl(key); digit != KeyCode::None) return digit;
    return NamedKeyFromSdl(key);
}

int SdlInput::MouseButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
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

void InputSystem::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        const KeyCode key = SdlInput::KeyCodeFromSdl(event.key.keysym.sym);
        // Held keys repeat as text, as they do in any text field.
        if (down && key == KeyCode::Backspace) SimulateText("\b");
        if (down && (key == KeyCode::Return || key == KeyCode::KeypadEnter)) SimulateText("\n");
        if (event.key.repeat == 0 && key != KeyCode::None) SimulateKey(key, down);
        break;
    }
    case SDL_TEXTINPUT:
        SimulateText(event.text.text);
        break;
    case SDL_MOUSEMOTION:
        SetMouseIsTouch(event.motion.which == SDL_TOUCH_MOUSEID);
        SimulateMousePosition(MouseFromSdl(event.motion.windowID, event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        SetMouseIsTouch(event.button.which == SDL_TOUCH_MOUSEID);
        SimulateMousePosition(MouseFromSdl(event.button.windowID, event.button.x, event.button.y));
        SimulateMouseButton(SdlInput::MouseButtonFromSdl(event.button.button),
                            event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        SimulateScroll(Vector2{event.wheel.preciseX, event.wheel.preciseY} * flip);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        SimulateTouch(event.tfinger.fingerId, FingerFromSdl(event.tfinger), event.type != SDL_FINGERUP);
        break;
    case SDL_CONTROLLERDEVICEADDED:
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
        if (event.cbutton.button < kPadButtonCount)
            SimulatePadButton(PadOfDevice(event.cbutton.which), static_cast<PadButton>(event.cbutton.button),
                              event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
        break;
    default:
        break;
    }
}

} // namespace engine
