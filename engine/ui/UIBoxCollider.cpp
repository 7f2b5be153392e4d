// The pointer's hit boxes and their order.
#include "engine/ui/UIBoxCollider.h"

#include "engine/scene/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace engine {

namespace {
// Works out a collider's rectangle in the root's space, tests points against it and supplies the
// panel and widget depths for ordering hits. The rectangle comes from the collider's own center
// and size, or with autoFit from the widgets on or below its object. Nothing is cached, so each
// call reflects the current widgets and transforms.
Rect Union(const Rect& a, const Rect& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}
} // namespace

std::optional<Rect> UIBoxCollider::rootRect() const {
    if (!autoFit) {
        UIRoot::LayOutWhereStale();
        const UIRoot* root = UIRoot::Find(gameObject());
        auto toRoot = [&](float x, float y) {
            const Vector3 world = transform()->TransformPoint({x, y, 0.0f});
            const Vector3 p = root ? root->transform()->InverseTransformPoint(world) : world;
            return Vector2{p.x, p.y};
        };
        const Vector2 a = toRoot(center.x - size.x * 0.5f, center.y - size.y * 0.5f);
        const Vector2 b = toRoot(center.x + size.x * 0.5f, center.y + size.y * 0.5f);
        // A negative scale can swap the two corners, so the smaller coordinate becomes the origin
        // and the size is made positive.
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    // A widget on the object itself decides alone; children count only without one. With no widget
    // at all the box stays empty and Contains returns false.
    if (const auto* own = gameObject()->GetComponent<UIWidget>()) return own->rootRect();
    std::optional<Rect> box;
    for (const UIWidget* widget : gameObject()->GetComponentsInChildren<UIWidget>())
        box = box ? Union(*box, widget->rootRect()) : widget->rootRect();
    return box;
}

bool UIBoxCollider::Contains(Vector2 rootPoint) const {
    const std::optional<Rect> box = rootRect();
    return box && box->Contains(rootPoint);
}

int UIBoxCollider::panelDepth() const {
    const UIPanel* panel = UIPanel::Find(gameObject());
    return panel ? panel->depth : 0;
}

int UIBoxCollider::widgetDepth() const {
    if (const auto* own = gameObject()->GetComponent<UIWidget>()) return own->depth;
    int deepest = 0;
    bool any = false;
    for (const UIWidget* widget : gameObject()->GetComponentsInChildren<UIWidget>()) {
        // The first widget sets the value instead of competing with the initial 0, so depths -5
        // and -3 give -3.
        deepest = any ? std::max(deepest, widget->depth) : widget->depth;
        any = true;
    }
    return deepest;
}

} // namespace engine
