// Key navigation between buttons: on an arrow key (or pad d-pad / stick step) for the selected object,
// the event camera's selection moves to an enabled navigation object in that direction under the same
// root, unless an explicit neighbour is set. Left and right stay in the row (the nearest button level with
// this one; none: the selection stays); up and down go to the nearest row that way, to its button nearest
// in line. With startsSelected, the object takes the selection when it is enabled and nothing active is
// selected.
//
// Listens for "OnKey" (KeyCode).
#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class UIRoot;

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
    // The rectangle in root space (of the widget or collider; a point at the position without either).
    Rect rect() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsCandidate(const UIKeyNavigation& other, const UIRoot* root) const;
    GameObject* InRow(Direction direction) const;
    GameObject* InNextRow(Direction direction) const;
};

} // namespace engine
