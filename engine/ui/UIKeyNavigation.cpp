// Moving the selection between buttons with the arrows and the pad.
#include "engine/ui/UIKeyNavigation.h"

#include "engine/scene/Transform.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace engine {

namespace {
std::vector<UIKeyNavigation*>& Navigations() {
    static std::vector<UIKeyNavigation*> list;
    return list;
}

std::optional<UIKeyNavigation::Direction> DirectionOf(KeyCode key) {
    using Direction = UIKeyNavigation::Direction;
    switch (key) {
    case KeyCode::UpArrow:
        return Direction::Up;
    case KeyCode::DownArrow:
        return Direction::Down;
    case KeyCode::LeftArrow:
        return Direction::Left;
    case KeyCode::RightArrow:
        return Direction::Right;
    default:
        break;
    }
    if (key == PadKey(0, PadButton::DpadUp)) return Direction::Up;
    if (key == PadKey(0, PadButton::DpadDown)) return Direction::Down;
    if (key == PadKey(0, PadButton::DpadLeft)) return Direction::Left;
    if (key == PadKey(0, PadButton::DpadRight)) return Direction::Right;
    return std::nullopt;
}

Vector2 Unit(UIKeyNavigation::Direction direction) {
    switch (direction) {
    case UIKeyNavigation::Direction::Up:
        return {0.0f, 1.0f};
    case UIKeyNavigation::Direction::Down:
        return {0.0f, -1.0f};
    case UIKeyNavigation::Direction::Left:
        return {-1.0f, 0.0f};
    case UIKeyNavigation::Direction::Right:
        return {1.0f, 0.0f};
    }
    return {0.0f, 1.0f};
}
} // namespace

const std::vector<UIKeyNavigation*>& UIKeyNavigation::list() {
    return Navigations();
}

Vector2 UIKeyNavigation::center() const {
    if (const auto* widget = GetComponent<UIWidget>()) return widget->rootRect().center();
    if (const auto* collider = GetComponent<UIBoxCollider>())
        if (auto box = collider->rootRect()) return box->center();
    if (const UIRoot* root = UIRoot::Find(gameObject())) return root->WorldToRoot(transform()->position());
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

GameObject* UIKeyNavigation::GetNeighbour(Direction direction) const {
    const Ref<GameObject>& explicitNext = direction == Direction::Up     ? onUp
                                          : direction == Direction::Down ? onDown
                                          : direction == Direction::Left ? onLeft
                                                                         : onRight;
    if (explicitNext && explicitNext->activeInHierarchy()) return explicitNext.get();
    const bool vertical = direction == Direction::Up || direction == Direction::Down;
    if (constraint == Constraint::Explicit || (constraint == Constraint::Vertical && !vertical) ||
        (constraint == Constraint::Horizontal && vertical))
        return nullptr;

    const Vector2 from = center();
    const Vector2 way = Unit(direction);
    const UIRoot* root = UIRoot::Find(gameObject());
    // Within 45° of the direction the nearest wins; failing that, the nearest on that side, with
    // sideways distance counting double so a button in line beats one far off to the side.
    GameObject* bestInCone = nullptr;
    GameObject* bestOnSide = nullptr;
    float coneScore = std::numeric_limits<float>::max(), sideScore = std::numeric_limits<float>::max();
    for (const UIKeyNavigation* other : Navigations()) {
        if (other == this || !other->isActiveAndEnabled() || UIRoot::Find(other->gameObject()) != root)
            continue;
        const Vector2 offset = other->center() - from;
        const float along = Vector2::Dot(offset, way);
        if (along <= 0.5f) continue;
        const float distance = offset.magnitude();
        const float across = std::abs(way.x * offset.y - way.y * offset.x);
        if (along >= across) {
            if (distance < coneScore) {
                coneScore = distance;
                bestInCone = other->gameObject();
            }
        } else if (along + 2.0f * across < sideScore) {
            sideScore = along + 2.0f * across;
            bestOnSide = other->gameObject();
        }
    }
    return bestInCone ? bestInCone : bestOnSide;
}

void UIKeyNavigation::Awake() {
    SkipFrameHooks();
    OnMessage("OnKey", [this](const std::any& argument) {
        const KeyCode* key = std::any_cast<KeyCode>(&argument);
        if (!key || !isActiveAndEnabled()) return;
        const std::optional<Direction> direction = DirectionOf(*key);
        if (!direction) return;
        if (GameObject* next = GetNeighbour(*direction)) UICamera::setSelectedObject(next);
    });
}

void UIKeyNavigation::OnEnable() {
    if (std::find(Navigations().begin(), Navigations().end(), this) == Navigations().end())
        Navigations().push_back(this);
    GameObject* selected = UICamera::selectedObject();
    if (startsSelected && (!selected || !selected->activeInHierarchy()))
        UICamera::setSelectedObject(gameObject());
}

void UIKeyNavigation::OnDisable() {
    std::erase(Navigations(), this);
}

} // namespace engine
