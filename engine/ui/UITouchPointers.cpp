// Fingers and the mouse as one list of pointers.
#include "engine/ui/UITouchPointers.h"

#include "engine/input/Input.h"

namespace engine {

// Builds a new list on each call, with the touches first and then the mouse while its left button
// is held or has just changed. Find returns an address inside the vector it is given, so that
// vector must outlive the result unchanged.
std::vector<UITouchPointer> UITouchPointers::Current() {
    std::vector<UITouchPointer> pointers;
    for (const Touch& touch : Input::touches())
        pointers.push_back({touch.fingerId, touch.position, touch.phase == TouchPhase::Began,
                            touch.phase != TouchPhase::Ended});
    const bool down = Input::GetMouseButtonDown(0), held = Input::GetMouseButton(0),
               up = Input::GetMouseButtonUp(0);
    // The release frame is included so that a holder sees held turn false.
    if ((down || held || up) && !Input::mouseIsTouch()) {
        const Vector3 mouse = Input::mousePosition();
        pointers.push_back({UITouchPointer::kMouse, {mouse.x, mouse.y}, down, held});
    }
    return pointers;
}

const UITouchPointer* UITouchPointers::Find(const std::vector<UITouchPointer>& aPointers, std::int64_t anId) {
    for (const UITouchPointer& pointer : aPointers)
        if (pointer.id == anId) return &pointer;
    return nullptr;
}

} // namespace engine
