// Widget rectangles in local and root space, and the anchors that tie their sides to other rectangles.
#include "engine/ui/UIWidget.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

#include <algorithm>

namespace engine {

namespace {
// From the object's local space to its root's space (the world without a root).
Matrix4x4 LocalToRoot(const Transform& transform, const UIRoot* root) {
    if (!root) return transform.localToWorldMatrix();
    // Applied right to left: local to world, then world to root, which takes the root's own
    // placement out of the result.
    return root->transform()->worldToLocalMatrix() * transform.localToWorldMatrix();
}

// The rectangle an anchor side measures from, in root space.
Rect AnchorRect(const UIAnchorSide& side, const UILayoutPlace& place) {
    // A target set on the side wins over the parent widget. One that has neither a root nor a
    // widget falls through to the whole screen, not to the parent.
    if (GameObject* target = side.target.get()) {
        if (auto* targetRoot = target->GetComponent<UIRoot>()) return targetRoot->rect();
        if (auto* targetWidget = target->GetComponent<UIWidget>()) return targetWidget->rootRect();
    } else if (place.parentWidget) {
        return place.parentWidget->rootRect(place.parentRoot);
    }
    return place.root ? place.root->rect() : Rect();
}
} // namespace

float UIWidget::finalAlpha() const {
    const UIPanel* owner = panel();
    // The two factors multiply: a colour alpha of 0.5 under a panel at 0.8 gives 0.4.
    return color.a * (owner ? owner->finalAlpha() : 1.0f);
}

// The pivot's place as a fraction of the width and height, counted from the lower-left corner.
Vector2 UIWidget::PivotOffset(UIPivot aPivot) {
    switch (aPivot) {
    case UIPivot::TopLeft:
        return {0.0f, 1.0f};
    case UIPivot::Top:
        return {0.5f, 1.0f};
    case UIPivot::TopRight:
        return {1.0f, 1.0f};
    case UIPivot::Left:
        return {0.0f, 0.5f};
    case UIPivot::Center:
        return {0.5f, 0.5f};
    case UIPivot::Right:
        return {1.0f, 0.5f};
    case UIPivot::BottomLeft:
        return {0.0f, 0.0f};
    case UIPivot::Bottom:
        return {0.5f, 0.0f};
    case UIPivot::BottomRight:
        return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

Vector2 UIWidget::pivotOffset() const {
    return PivotOffset(pivot);
}

Rect UIWidget::localRect() const {
    const Vector2 offset = pivotOffset();
    // The pivot is the local origin, so the rectangle is shifted back by its share of the size:
    // 100 by 40 with a TopLeft pivot starts at (0, -40).
    return {-offset.x * width, -offset.y * height, width, height};
}

std::array<Vector2, 4> UIWidget::rootCorners(const UIRoot* owner) const {
    // A skipped frame pass can leave positions and sizes out of date, so pending layouts run
    // before either is read.
    UIRoot::LayOutWhereStale();
    const Rect r = localRect();
    const Matrix4x4 m = LocalToRoot(*transform(), owner);
    auto corner = [&](float x, float y) {
        const Vector3 p = m.MultiplyPoint3x4({x, y, 0.0f});
        return Vector2{p.x, p.y};
    };
    // Clockwise from the lower left, as seen in the widget's own space.
    return {corner(r.x, r.y), corner(r.x, r.yMax()), corner(r.xMax(), r.yMax()), corner(r.xMax(), r.y)};
}

Rect UIWidget::rootRect(const UIRoot* owner) const {
    const auto corners = rootCorners(owner);
    // Takes the upright box around the four corners, so a rotated widget measures larger than it
    // is: a 100 unit square turned by 45 degrees gives about 141 each way.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

UIPanel* UIWidget::panel() const {
    return UIPanel::Find(gameObject());
}

UIRoot* UIWidget::root() const {
    return UIRoot::Find(gameObject());
}

void UIWidget::AnchorToParent(float left, float bottom, float right, float top) {
    // Starting from default sides keeps settings of an earlier anchoring, such as a target, from
    // carrying over.
    leftAnchor = {};
    bottomAnchor = {};
    rightAnchor = {};
    topAnchor = {};
    leftAnchor.Set(0.0f, left);
    bottomAnchor.Set(0.0f, bottom);
    rightAnchor.Set(1.0f, right);
    topAnchor.Set(1.0f, top);
}

bool UIWidget::hasAnchors() const {
    return leftAnchor.enabled || bottomAnchor.enabled || rightAnchor.enabled || topAnchor.enabled;
}

UILayoutPlace UIWidget::layoutPlace() const {
    UILayoutPlace place{root(), nullptr, nullptr};
    // The walk up stops at a root: the widgets above it belong to another tree.
    for (Transform* up = transform()->parent(); up; up = up->parent()) {
        if (up->gameObject()->GetComponent<UIRoot>()) break;
        if (const auto* parentWidget = up->gameObject()->GetComponent<UIWidget>()) {
            place.parentWidget = parentWidget;
            place.parentRoot = parentWidget->root();
            break;
        }
    }
    return place;
}

// Solves each axis on its own for a size and a pivot position in root space, then converts that
// position for the parent's space. The edges are read from the current rectangles of other
// widgets, so those must be laid out first.
void UIWidget::UpdateAnchors(const UILayoutPlace& place) {
    if (!hasAnchors()) return;
    const UIRoot* owner = place.root;
    // The widget's scale as seen from the root turns its own units into root units.
    const Matrix4x4 toRoot = LocalToRoot(*transform(), owner);
    const float scaleX = Mathf::Abs(toRoot.MultiplyVector({1.0f, 0.0f, 0.0f}).x);
    const float scaleY = Mathf::Abs(toRoot.MultiplyVector({0.0f, 1.0f, 0.0f}).y);
    // The sizes below are divided by these scales; a widget scaled to almost nothing keeps its
    // size and place.
    if (scaleX < 1e-6f || scaleY < 1e-6f) return;
    const Vector2 offset = pivotOffset();
    const Vector3 pivotNow = toRoot.MultiplyPoint3x4(Vector3::zero());
    // Begins at the present pivot, so an axis with no anchored side stays where it is.
    Vector2 pivotRoot{pivotNow.x, pivotNow.y};

    auto edge = [&](const UIAnchorSide& side, bool horizontal) {
        const Rect r = AnchorRect(side, place);
        // On a rectangle from x = -200 to 200, relative 1 and absolute -10 put the edge at 190.
        return horizontal ? r.x + side.relative * r.width + side.absolute
                          : r.y + side.relative * r.height + side.absolute;
    };
    auto solve = [&](const UIAnchorSide& low, const UIAnchorSide& high, bool horizontal, float& size,
                     float scale, float pivotFraction, float& pivotAt) {
        if (low.enabled && high.enabled) {
            const float a = edge(low, horizontal), b = edge(high, horizontal);
            // Edges at -190 and 190 with a scale of 2 give a size of 190 and a centre pivot at 0.
            // Edges that have crossed give 0 instead of a negative size.
            size = std::max(0.0f, (b - a) / scale);
            pivotAt = a + pivotFraction * (b - a);
        } else if (low.enabled) {
            // One anchored side moves the widget and keeps its size: a left edge at 10, size 100,
            // scale 1 and a centre pivot give 10 + 50 = 60.
            pivotAt = edge(low, horizontal) + pivotFraction * size * scale;
        } else if (high.enabled) {
            pivotAt = edge(high, horizontal) - (1.0f - pivotFraction) * size * scale;
        }
    };
    solve(leftAnchor, rightAnchor, true, width, scaleX, offset.x, pivotRoot.x);
    solve(bottomAnchor, topAnchor, false, height, scaleY, offset.y, pivotRoot.y);

    // Root space to the parent's space, keeping the depth the object had.
    Vector3 world{pivotRoot.x, pivotRoot.y, 0.0f};
    if (owner) {
        // The depth is read in root space because x and y are replaced there; a world z would be
        // wrong under a rotated or scaled root.
        const Vector3 inRoot = owner->transform()->InverseTransformPoint(transform()->position());
        world = owner->transform()->TransformPoint({pivotRoot.x, pivotRoot.y, inRoot.z});
    } else {
        world.z = transform()->position().z;
    }
    const Transform* parent = transform()->parent();
    const Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 current = transform()->localPosition();
    // Differences up to 0.0001 are ignored, so rounding does not rewrite the transform of a
    // settled widget on each pass.
    if (Mathf::Abs(local.x - current.x) > 1e-4f || Mathf::Abs(local.y - current.y) > 1e-4f ||
        Mathf::Abs(local.z - current.z) > 1e-4f)
        transform()->setLocalPosition(local);
}

// A plain widget adds no geometry; it can still serve as a rectangle for others to anchor to.
void UIWidget::Fill(UIGeometry&, float) const {}

} // namespace engine
