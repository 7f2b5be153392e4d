// Makes an interface object take the pointer: the event camera hit-tests enabled colliders only, so
// disabling the collider makes a button unclickable (it still draws).
#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <optional>

namespace engine {

class UIBoxCollider final : public Component {
public:
    // With autoFit the box is the rectangle of the widget on this object (or, without one, the box around
    // the widgets of its children); otherwise `center` and `size` in the object's local units.
    bool autoFit = true;
    Vector2 center;
    Vector2 size{100.0f, 100.0f};

    // Whether a root-space point falls inside the box (it follows the object's position, scale and
    // rotation).
    bool Contains(Vector2 rootPoint) const;
    // The box in root space; nothing when autoFit finds no widget.
    std::optional<Rect> rootRect() const;
    // The order among overlapping colliders: the panel depth and the widget depth of what it covers
    // (the highest of its children's when the object has no widget of its own).
    int panelDepth() const;
    int widgetDepth() const;

    void Awake() override { SkipFrameHooks(); }
};

} // namespace engine
