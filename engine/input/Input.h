// Input: what game code reads of the keys, mouse, pads, typed text and the named axes and buttons.
//
// Every call answers from the current frame's snapshot of the runtime's InputSystem (created with the
// game's bindings on first use). Main thread only, with a running Runtime.
#pragma once

#include "engine/input/InputSystem.h"

namespace engine {

class Input {
public:
    // Keys by code or by name ("p", "escape", "space", "left shift", "mouse 0", "pad start").
    static bool GetKey(KeyCode key) { return system().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return system().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return system().GetKeyUp(key); }
    static bool GetKey(std::string_view name) { return system().GetKey(name); }
    static bool GetKeyDown(std::string_view name) { return system().GetKeyDown(name); }
    static bool GetKeyUp(std::string_view name) { return system().GetKeyUp(name); }

    // Named channels of the bindings, merged with the on-screen controls of the same name.
    static float GetAxis(std::string_view name) { return system().GetAxis(name); }
    static float GetAxisRaw(std::string_view name) { return system().GetAxisRaw(name); }
    static bool GetButton(std::string_view name) { return system().GetButton(name); }
    static bool GetButtonDown(std::string_view name) { return system().GetButtonDown(name); }
    static bool GetButtonUp(std::string_view name) { return system().GetButtonUp(name); }

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button) { return system().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return system().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return system().GetMouseButtonUp(button); }
    // Pixels from the bottom-left corner of the window.
    static Vector3 mousePosition() { return system().mousePosition(); }
    static Vector2 mouseScrollDelta() { return system().mouseScrollDelta(); }
    // Text typed this frame.
    static const std::string& inputString() { return system().inputString(); }
    static bool anyKey() { return system().anyKey(); }
    static bool anyKeyDown() { return system().anyKeyDown(); }
    static std::vector<std::string> GetJoystickNames() { return system().GetJoystickNames(); }

    // Fingers on a touch screen this frame.
    static const std::vector<Touch>& touches() { return system().touches(); }
    static int touchCount() { return system().touchCount(); }
    static bool mouseIsTouch() { return system().mouseIsTouch(); }

    // Where touch widgets set their axes and buttons.
    static VirtualInput& virtualInput() { return system().virtualInput(); }

    static InputSystem& system();
};

} // namespace engine
