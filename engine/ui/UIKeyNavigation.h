// Key navigation between buttons: on an arrow key (or pad d-pad / stick step) for the selected object,
// the event camera's selection moves to the nearest enabled navigation object in that direction under the
// same root (within a 45° cone when one is there, else anything on that side), unless an explicit
// neighbour is set. With startsSelected, the object takes the selection when it is enabled and nothing
// active is selected.
//
// Listens for "OnKey" (KeyCode).
#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class UIKeyNavigation final : public Component {
public:
    enum class Constraint { None, Vertical, Horizontal, Explicit };
    enum class Direction { Up, Down, Left, Right };

    bool startsSelected = false;
    // Vertical: only up and down move from here; Horizontal: only left and right; Explicit: only the
    // neighbours set below.
    Constraint constraint = Constraint::None;
    Ref<GameObject> onUp, onDown, onLeft, onRight;

    // Every enabled navigation component of the loaded scenes, in the order they were enabled.
    static const std::vector<UIKeyNavigation*>& list();

    // The object the selection would move to, or null.
    GameObject* GetNeighbour(Direction direction) const;
    // The centre in root space (of the widget or collider on the object, else its position).
    Vector2 center() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
