// Moving the selection between buttons with the arrows and the pad.
#include "engine/ui/UIKeyNavigation.h"

#include "engine/scene/Transform.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {

namespace {
// Keeps a list of the enabled navigation components and uses it to turn a direction key into a new
// selection. OnEnable puts a component on the list and OnDisable takes it off. The handler set up
// in Awake maps the key to a direction, asks GetNeighbour for an object and hands it to UICamera.
// GetNeighbour prefers an explicit link, then applies the constraint, then searches the list by
// geometry in root space. Both searches keep the first of equally near candidates, so the order of
// enabling settles ties.
std::vector<UIKeyNavigation*>& Navigations() {
    static std::vector<UIKeyNavigation*> list;
    return list;
}

// Only the arrows and the d-pad of pad 0 count. Other keys give nullopt, on which the OnKey
// handler leaves the selection alone.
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

} // namespace

const std::vector<UIKeyNavigation*>& UIKeyNavigation::list() {
    return Navigations();
}

Rect UIKeyNavigation::rect() const {
    if (const auto* widget = GetComponent<UIWidget>()) return widget->rootRect();
    // A collider may have no rectangle to give; then the position below is used. Without a root
    // above the object, the world position stands in for root space.
    if (const auto* collider = GetComponent<UIBoxCollider>())
        if (auto box = collider->rootRect()) return *box;
    if (const UIRoot* root = UIRoot::Find(gameObject())) {
        const Vector2 p = root->WorldToRoot(transform()->position());
        return {p.x, p.y, 0.0f, 0.0f};
    }
    const Vector3 p = transform()->position();
    return {p.x, p.y, 0.0f, 0.0f};
}

Vector2 UIKeyNavigation::center() const {
    return rect().center();
}

GameObject* UIKeyNavigation::GetNeighbour(Direction direction) const {
    const Ref<GameObject>& explicitNext = direction == Direction::Up     ? onUp
                                          : direction == Direction::Down ? onDown
                                          : direction == Direction::Left ? onLeft
                                                                         : onRight;
    // An explicit neighbour wins even where the constraint bars the direction. An inactive one
    // counts as unset, so the search below may still find a button.
    if (explicitNext && explicitNext->activeInHierarchy()) return explicitNext.get();
    const bool vertical = direction == Direction::Up || direction == Direction::Down;
    if (constraint == Constraint::Explicit || (constraint == Constraint::Vertical && !vertical) ||
        (constraint == Constraint::Horizontal && vertical))
        return nullptr;
    return vertical ? InNextRow(direction) : InRow(direction);
}

// The root is compared as a pointer, so a component with no root matches only others that have
// none.
bool UIKeyNavigation::IsCandidate(const UIKeyNavigation& other, const UIRoot* root) const {
    return &other != this && other.isActiveAndEnabled() && UIRoot::Find(other.gameObject()) == root;
}

// Sideways only to a button level with this one (either's middle within the other's height), the nearest.
GameObject* UIKeyNavigation::InRow(Direction direction) const {
    const Rect from = rect();
    // The sign makes distances in the wanted direction positive: going right from 100 to a button
    // at 60 gives -40, which is dropped below.
    const float way = direction == Direction::Right ? 1.0f : -1.0f;
    const UIRoot* root = UIRoot::Find(gameObject());
    GameObject* best = nullptr;
    float bestAlong = std::numeric_limits<float>::max();
    for (const UIKeyNavigation* other : Navigations()) {
        if (!IsCandidate(*other, root)) continue;
        const Rect to = other->rect();
        const float along = (to.center().x - from.center().x) * way;
        const bool level = (to.center().y >= from.y && to.center().y <= from.yMax()) ||
                           (from.center().y >= to.y && from.center().y <= to.yMax());
        if (along <= 0.5f || !level) continue;
        if (along < bestAlong) {
            bestAlong = along;
            best = other->gameObject();
        }
    }
    return best;
}

// Up or down: the row of the nearest button beyond this one's edge that way (the buttons spanning its
// level), and in it the button nearest in line, so a step never skips a row nor lands off to the side of
// a nearer button.
GameObject* UIKeyNavigation::InNextRow(Direction direction) const {
    const Rect own = rect();
    const Vector2 from = own.center();
    const float way = direction == Direction::Up ? 1.0f : -1.0f;
    // A button 40 units high needs a centre more than 20 away. The 0.5 floor keeps objects without
    // height from matching others at their own level.
    const float beyond = std::max(0.5f, own.height * 0.5f);
    const UIRoot* root = UIRoot::Find(gameObject());
    std::optional<float> rowLevel;
    float nearest = std::numeric_limits<float>::max();
    // The first pass looks at height alone and settles the row's level; sideways distance plays no
    // part until the second.
    for (const UIKeyNavigation* other : Navigations()) {
        if (!IsCandidate(*other, root)) continue;
        const Vector2 to = other->center();
        const float along = (to.y - from.y) * way;
        if (along > beyond && along < nearest) {
            nearest = along;
            rowLevel = to.y;
        }
    }
    if (!rowLevel) return nullptr;
    GameObject* best = nullptr;
    float bestAcross = std::numeric_limits<float>::max();
    for (const UIKeyNavigation* other : Navigations()) {
        if (!IsCandidate(*other, root)) continue;
        const Rect to = other->rect();
        const float along = (to.center().y - from.y) * way;
        // Membership goes by span, not by equal centres, so buttons of uneven height share a row:
        // a level of 100 takes in one reaching from 90 to 130.
        const bool inRow = to.y <= *rowLevel && *rowLevel <= to.yMax();
        const float across = std::abs(to.center().x - from.x);
        if (along > beyond && inRow && across < bestAcross) {
            bestAcross = across;
            best = other->gameObject();
        }
    }
    return best;
}

void UIKeyNavigation::Awake() {
    SkipFrameHooks();
    OnMessage("OnKey", [this](const std::any& argument) {
        // The pointer form of any_cast gives null for another type, so a stray argument is ignored
        // instead of throwing.
        const KeyCode* key = std::any_cast<KeyCode>(&argument);
        if (!key || !isActiveAndEnabled()) return;
        const std::optional<Direction> direction = DirectionOf(*key);
        if (!direction) return;
        if (GameObject* next = GetNeighbour(*direction)) UICamera::setSelectedObject(next);
    });
}

void UIKeyNavigation::OnEnable() {
    // Guards against a double entry if the component is already listed.
    if (std::find(Navigations().begin(), Navigations().end(), this) == Navigations().end())
        Navigations().push_back(this);
    GameObject* selected = UICamera::selectedObject();
    if (startsSelected && (!selected || !selected->activeInHierarchy()))
        UICamera::setSelectedObject(gameObject());
}

void UIKeyNavigation::OnDisable() {
    // The list holds raw pointers, so a component has to leave it before it is destroyed.
    std::erase(Navigations(), this);
}

} // namespace engine
