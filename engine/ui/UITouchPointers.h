// The pointers on-screen controls answer to this frame: every finger on a touch screen, and the mouse
// with its left button standing in for one more finger (unless SDL made that click from a finger).
#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace engine {

struct UITouchPointer {
    // The mouse's id; fingers keep the ids of their touches.
    static constexpr std::int64_t kMouse = -1;

    std::int64_t id = kMouse;
    Vector2 pixel; // window pixels, bottom-left origin
    bool began = false;
    bool held = false; // false in the frame it lifted
};

class UITouchPointers {
public:
    UITouchPointers() = delete;
    static std::vector<UITouchPointer> Current();
    // The pointer of that id this frame, or null when it is gone.
    static const UITouchPointer* Find(const std::vector<UITouchPointer>& aPointers, std::int64_t anId);
};

} // namespace engine
