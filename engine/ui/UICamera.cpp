// Pointer hit tests, hover, press, click and selection, and the keys that navigate and submit.
#include "engine/ui/UICamera.h"

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
constexpr float kDoubleClickSeconds = 0.25f;

std::vector<UICamera*>& Cameras() {
    static std::vector<UICamera*> cameras;
    return cameras;
}
Ref<GameObject>& Hovered() {
    static Ref<GameObject> hovered;
    return hovered;
}
UICamera::ControlScheme& Scheme() {
    static UICamera::ControlScheme scheme = UICamera::ControlScheme::Mouse;
    return scheme;
}
Ref<GameObject>& Selected() {
    static Ref<GameObject> selected;
    return selected;
}

// The selection looks highlighted only while keys or a pad drive it: a change of device tells the selected
// object again, so a selection made while the mouse was in use lights up at the first key, and goes dark
// when the mouse moves.
void SetScheme(UICamera::ControlScheme scheme) {
    if (Scheme() == scheme) return;
    Scheme() = scheme;
    if (GameObject* selected = Selected().get()) selected->SendMessage("OnSelect", true);
}

bool IsSubmit(KeyCode key) {
    return key == KeyCode::Return || key == KeyCode::KeypadEnter || key == KeyCode::PadA;
}

// Colliders under a root in hierarchy order (the later draws on top when depths tie).
void CollectColliders(Transform* transform, std::vector<UIBoxCollider*>& out) {
    if (!transform->gameObject()->activeInHierarchy()) return;
    for (UIBoxCollider* collider : transform->gameObject()->GetComponents<UIBoxCollider>())
        if (collider->enabled()) out.push_back(collider);
    for (Transform* child : transform->children())
        CollectColliders(child, out);
}
} // namespace

UICamera* UICamera::main() {
    return Cameras().empty() ? nullptr : Cameras().front();
}

UICamera::ControlScheme UICamera::currentScheme() {
    return Scheme();
}

GameObject* UICamera::hoveredObject() {
    return Hovered().get();
}

void UICamera::setHoveredObject(GameObject* anObject) {
    GameObject* old = Hovered().get();
    if (old == anObject) return;
    Hovered() = anObject;
    if (old) old->SendMessage("OnHover", false);
    if (anObject) anObject->SendMessage("OnHover", true);
}

GameObject* UICamera::selectedObject() {
    return Selected().get();
}

void UICamera::setSelectedObject(GameObject* anObject) {
    GameObject* old = Selected().get();
    if (old == anObject) return;
    Selected() = anObject;
    if (old) old->SendMessage("OnSelect", false);
    if (anObject) anObject->SendMessage("OnSelect", true);
}

GameObject* UICamera::Raycast(Vector2 screenPixel) {
    GameObject* best = nullptr;
    int bestPanel = 0, bestWidget = 0;
    for (UIRoot* root : UIRoot::list()) {
        const Vector2 point = root->ScreenToRoot(screenPixel);
        std::vector<UIBoxCollider*> colliders;
        CollectColliders(root->transform(), colliders);
        for (UIBoxCollider* collider : colliders) {
            if (!collider->Contains(point)) continue;
            const int panel = collider->panelDepth(), widget = collider->widgetDepth();
            // Ties go to the later one, which is drawn over the earlier.
            if (!best || panel > bestPanel || (panel == bestPanel && widget >= bestWidget)) {
                best = collider->gameObject();
                bestPanel = panel;
                bestWidget = widget;
            }
        }
    }
    return best;
}

void UICamera::ProcessPointer(Vector2 screenPixel, bool pressedThisFrame, bool releasedThisFrame) {
    // The hover follows the pointer; without movement a keyboard selection keeps its look.
    const bool moved = screenPixel.x != lastPointer_.x || screenPixel.y != lastPointer_.y;
    // A pointer that rests, hovering nothing, changes nothing whatever lies under it: no hit test.
    if (!moved && !pressedThisFrame && !releasedThisFrame && !Hovered().get()) return;
    GameObject* hit = Raycast(screenPixel);
    lastPointer_ = screenPixel;
    if (moved || pressedThisFrame || releasedThisFrame) SetScheme(ControlScheme::Mouse);
    if (moved || pressedThisFrame || releasedThisFrame || !hit) setHoveredObject(hit);
    if (pressedThisFrame) {
        pressedObject_ = hit;
        if (hit) {
            setSelectedObject(hit);
            hit->SendMessage("OnPress", true);
        }
    }
    if (releasedThisFrame) {
        GameObject* pressed = pressedObject_.get();
        pressedObject_ = nullptr;
        if (!pressed) return;
        pressed->SendMessage("OnPress", false);
        if (pressed != hit) return;
        const float now = Time::realtimeSinceStartup();
        const bool twice = lastClicked_.get() == hit && now - lastClickTime_ < kDoubleClickSeconds;
        lastClicked_ = hit;
        lastClickTime_ = now;
        hit->SendMessage("OnClick");
        if (twice) hit->SendMessage("OnDoubleClick");
    }
}

void UICamera::ProcessKey(KeyCode key) {
    SetScheme(IsPadKey(key) ? ControlScheme::Controller : ControlScheme::Keyboard);
    GameObject* selected = selectedObject();
    if (!selected || !selected->activeInHierarchy()) return;
    selected->SendMessage("OnKey", key);
    if (IsSubmit(key) && submitClicks && selected->activeInHierarchy()) {
        selected->SendMessage("OnPress", true);
        selected->SendMessage("OnPress", false);
        selected->SendMessage("OnClick");
    }
}

void UICamera::OnEnable() {
    if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) Cameras().push_back(this);
}

void UICamera::OnDisable() {
    std::erase(Cameras(), this);
}

void UICamera::Update() {
    if (main() != this) return;
    if (useMouse) {
        const Vector3 mouse = Input::mousePosition();
        ProcessPointer({mouse.x, mouse.y}, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
    }
    ProcessKeyboardAndPad();
}

void UICamera::ProcessKeyboardAndPad() {
    if (useKeyboard)
        for (KeyCode key : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow,
                            KeyCode::Return, KeyCode::KeypadEnter})
            if (Input::GetKeyDown(key)) ProcessKey(key);
    if (!useController) return;
    for (PadButton button :
         {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft, PadButton::DpadRight, PadButton::A})
        if (Input::GetKeyDown(PadKey(0, button))) ProcessKey(PadKey(0, button));

    // The left stick steps like the d-pad: once when pushed, then again every repeat interval.
    const float x = Input::system().GetPadAxis(0, PadAxis::LeftX);
    const float y = Input::system().GetPadAxis(0, PadAxis::LeftY);
    const int stepX = x > axisThreshold ? 1 : x < -axisThreshold ? -1 : 0;
    const int stepY = y > axisThreshold ? 1 : y < -axisThreshold ? -1 : 0;
    const float now = Time::realtimeSinceStartup();
    const bool changed = stepX != axisHeldX_ || stepY != axisHeldY_;
    axisHeldX_ = stepX;
    axisHeldY_ = stepY;
    if (stepX == 0 && stepY == 0) return;
    if (!changed && now < axisRepeatAt_) return;
    axisRepeatAt_ = now + axisRepeatSeconds;
    if (stepY != 0)
        ProcessKey(PadKey(0, stepY > 0 ? PadButton::DpadUp : PadButton::DpadDown));
    else
        ProcessKey(PadKey(0, stepX > 0 ? PadButton::DpadRight : PadButton::DpadLeft));
}

} // namespace engine
