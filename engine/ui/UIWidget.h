// The base of everything drawn in an interface: a rectangle of virtual units around a pivot, with depth,
// colour and alpha, and optional anchors that tie each side to another rectangle (the parent widget, a
// named target, or the screen). A plain UIWidget draws nothing and serves as a layout container.
//
// Placement: the object's transform puts the pivot point; `width` and `height` extend from it as the pivot
// says (Center: half each way; TopLeft: right and down). Anchors, when set, rewrite the transform's local
// position and the size every frame (UIRoot::UpdateLayout).
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <array>

namespace engine {

class Texture;
class UIGeometry;
class UIPanel;
class UIRoot;

enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class UIWidget;

// Where a widget sits in its interface: its root (on its own object or above it), and the nearest widget
// above it that shares that tree, with the root that widget sits in. The layout pass hands it down as it
// walks, so no widget looks its surroundings up.
struct UILayoutPlace {
    const UIRoot* root = nullptr;
    const UIWidget* parentWidget = nullptr;
    const UIRoot* parentRoot = nullptr;
};

// One side of a widget tied to a rectangle: side = rectangle edge at `relative` (0 its left or bottom,
// 1 its right or top, 0.5 its middle) plus `absolute` virtual units.
struct UIAnchorSide {
    bool enabled = false;
    // The rectangle: this object's widget (or, for an object with a UIRoot, the screen). Null means the
    // nearest ancestor widget, or the screen when there is none.
    Ref<GameObject> target;
    float relative = 0.0f;
    float absolute = 0.0f;

    void Set(float aRelative, float anAbsolute) {
        enabled = true;
        relative = aRelative;
        absolute = anAbsolute;
    }
};

class UIWidget : public Component {
public:
    int depth = 0;
    Color color = Color::white(); // color.a is the widget's own alpha
    UIPivot pivot = UIPivot::Center;
    float width = 100.0f; // virtual units
    float height = 100.0f;
    UIAnchorSide leftAnchor, bottomAnchor, rightAnchor, topAnchor;

    float alpha() const { return color.a; }
    void setAlpha(float value) { color.a = value; }
    // Own alpha times the panels' above it.
    float finalAlpha() const;
    // The pivot as a fraction of the rectangle: (0, 0) bottom-left, (1, 1) top-right.
    Vector2 pivotOffset() const;
    static Vector2 PivotOffset(UIPivot aPivot);

    // The rectangle in the object's local space (the pivot at the origin).
    Rect localRect() const;
    // Its corners in root space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> rootCorners() const { return rootCorners(root()); }
    // The axis-aligned box around the corners, in root space.
    Rect rootRect() const { return rootRect(root()); }
    // The same for a caller that already knows the widget's root (root()), as the layout pass does.
    std::array<Vector2, 4> rootCorners(const UIRoot* owner) const;
    Rect rootRect(const UIRoot* owner) const;

    UIPanel* panel() const;
    UIRoot* root() const;

    // Anchors every side to the nearest ancestor widget (or the screen) with the given offsets in virtual
    // units: the widget then stretches with it.
    void AnchorToParent(float left, float bottom, float right, float top);
    bool hasAnchors() const;
    // Applies the anchors to the position and size (does nothing without anchors).
    void UpdateAnchors() { UpdateAnchors(layoutPlace()); }
    void UpdateAnchors(const UILayoutPlace& place);
    // The widget's surroundings, looked up.
    UILayoutPlace layoutPlace() const;
    // What the widget does before the layout pass applies its anchors (a label fits its text).
    virtual void BeforeLayout() {}

    // The texture the widget draws with; null when it draws nothing.
    virtual const Texture* mainTexture() const { return nullptr; }
    // Appends the widget's quads in its local space (virtual units), tinted by its colour with `alpha`
    // (its final alpha, which the root works out as it walks the tree) in place of the colour's own.
    virtual void Fill(UIGeometry& geometry, float alpha) const;
    // Whether the root should snap the quads to whole window pixels (text).
    virtual bool pixelSnap() const { return false; }
    // Sizes the widget to its content's natural size (a sprite's pixels, a label's text).
    virtual void MakePixelPerfect() {}

    void Awake() override { SkipFrameHooks(); }
};

} // namespace engine
