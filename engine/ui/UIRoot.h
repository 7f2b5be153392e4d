// The root of an interface tree: a virtual screen of fixed height (720 units by default) whose width
// follows the window's aspect, centred on the root object. Everything under it is laid out in these
// units, and it draws its widgets after all 3D cameras in one orthographic pass.
//
// Root space: origin at the screen centre, x right, y up, one unit = one virtual pixel. The root object's
// own transform should stay at the identity; its descendants' transforms place widgets in root space.
#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/OverlayDraw.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class UIWidget;

class UIRoot final : public Component, public OverlaySource {
public:
    static constexpr int kDefaultHeight = 720;

    // Virtual height of the screen; the width is this times the window's aspect.
    int manualHeight = kDefaultHeight;
    // Virtual width a narrow or tall window still shows: below it the virtual height grows instead, so
    // layouts made for a wide screen shrink to fit (0: no minimum).
    int minimumWidth = 0;
    // Drawing order among several roots (lowest first).
    int drawOrder = 0;

    // Every enabled root, in the order they were enabled.
    static const std::vector<UIRoot*>& list();
    // The root above (or on) the object, or null.
    static UIRoot* Find(const GameObject* anObject);

    // The window's size in pixels (the headless window's size when there is no display).
    Vector2 screenPixels() const;
    // The virtual screen: (manualHeight × aspect, manualHeight), taller when that is narrower than
    // minimumWidth.
    Vector2 size() const;
    // The virtual screen in root space: centred on the origin.
    Rect rect() const;
    // Window pixels per virtual unit.
    float pixelsPerUnit() const;
    // Window pixels (lower-left origin, as Input::mousePosition) to root space and back.
    Vector2 ScreenToRoot(Vector2 pixel) const;
    Vector2 RootToScreen(Vector2 point) const;
    // A world point of a descendant's transform in root space (x, y).
    Vector2 WorldToRoot(Vector3 worldPoint) const;

    // Re-applies the anchors of every active widget under the root, parents before children. Runs every
    // frame after all Updates; call it directly after moving things in a test or before a hit test.
    // While nothing is drawn (headless) the frame's pass is skipped and the layout is brought up to date
    // only when something reads it (a rectangle in root space, a hit test, a key's navigation).
    void UpdateLayout();
    // Lays out every root whose frame pass was skipped since something last read it.
    static void LayOutWhereStale();
    // Active, enabled widgets under the root that draw something, in drawing order: panel depth, then
    // widget depth, then hierarchy order. Neighbours in this order that share a texture (the atlas, a
    // font size) draw in one batch, so giving a panel's sprites and its labels separate depths batches best.
    std::vector<UIWidget*> DrawOrder() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    int overlayOrder() const override { return drawOrder; }

    void BuildOverlay(OverlayDraw& draw) override;

private:
    float virtualHeight() const;

    bool layoutStale_ = false;
};

} // namespace engine
