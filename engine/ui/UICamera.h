// The interface's event camera: turns the mouse, keyboard and pads into widget events. Each frame it
// hit-tests the enabled UIBoxColliders under the enabled roots (top-most first: panel depth, then widget
// depth, then the later in the hierarchy), tracks the hovered and the selected object and sends them
// messages through GameObject::SendMessage:
//   "OnHover" (bool)    the pointer (or, with the mouse unused, the selection) entered / left the object
//   "OnPress" (bool)    a mouse button or the submit key went down / up on it
//   "OnClick"           released over the object it was pressed on, or the submit key on the selection
//   "OnDoubleClick"     a second click within 0.25 s
//   "OnSelect" (bool)   the object became / stopped being the selected object
//   "OnKey" (KeyCode)   a navigation or submit key for the selected object: the arrows, Return, the
//                       any-pad d-pad and A codes (PadKey(0, ...)), and the left stick as d-pad codes
// Keyboard and pad navigation itself is UIKeyNavigation's answer to "OnKey".
//
// One event camera drives the interface: the first enabled one (main()).
#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class UICamera final : public Component {
public:
    // What the player used last: the pointer, or keys and pads. Buttons show the hover look on the
    // selected object only while keys or a pad drive the selection.
    enum class ControlScheme { Mouse, Keyboard, Controller };

    // Touches reach the camera as the mouse (SDL turns them into mouse events), so useMouse covers both.
    bool useMouse = true;
    bool useKeyboard = true;
    bool useController = true;
    // The submit key (Return, keypad Enter, pad A) clicks the selected object.
    bool submitClicks = true;
    // A stick pushed past the threshold is one d-pad step, repeated while held.
    float axisThreshold = 0.5f;
    float axisRepeatSeconds = 0.25f; // real time

    // The first enabled event camera, or null.
    static UICamera* main();

    static ControlScheme currentScheme();
    static GameObject* hoveredObject();
    // Moves the hover: "OnHover" false to the old object, true to the new.
    static void setHoveredObject(GameObject* anObject);
    static GameObject* selectedObject();
    // Moves the selection: "OnSelect" false to the old object, true to the new (null clears it).
    static void setSelectedObject(GameObject* anObject);
    // The top-most object with an enabled collider under a window pixel (lower-left origin), or null.
    static GameObject* Raycast(Vector2 screenPixel);

    // One frame's pointer: position in window pixels and the left button's state changes.
    void ProcessPointer(Vector2 screenPixel, bool pressedThisFrame, bool releasedThisFrame);
    // One navigation or submit key.
    void ProcessKey(KeyCode key);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ProcessKeyboardAndPad();

    Ref<GameObject> pressedObject_;
    Ref<GameObject> lastClicked_;
    float lastClickTime_ = -1.0f;
    float axisRepeatAt_ = 0.0f;
    int axisHeldX_ = 0;
    int axisHeldY_ = 0;
    Vector2 lastPointer_{-1.0f, -1.0f};
};

} // namespace engine
