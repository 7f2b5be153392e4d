// The virtual screen, the per-frame layout pass and the interface's batches for the overlay pass.
#include "engine/ui/UIRoot.h"

#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Maps a virtual screen centred on the root to pixels, places the widgets below each root and
// turns them into textured quads. Enabled roots share one list and are registered as overlays.
// LateUpdate lays out at once when pixels are drawn; otherwise it marks the layout stale, and
// WorldToRoot brings stale roots up to date before converting a point. BuildOverlay collects and
// sorts the visible widgets and appends their vertices, indices and batches; it runs no layout
// itself, so it draws the positions left by the last pass.
std::vector<UIRoot*>& Roots() {
    static std::vector<UIRoot*> roots;
    return roots;
}

// Lays out the active objects under (and with) `transform`, parents before children, in sibling order.
// `above` is what the object's widgets see above the object: the root and the nearest widget, handed
// down rather than looked up for every widget.
void LayOut(Transform* transform, const UILayoutPlace& above) {
    GameObject* object = transform->gameObject();
    if (!object->activeInHierarchy()) return;
    const UIRoot* rootHere = object->GetComponent<UIRoot>();
    const UIWidget* firstWidget = nullptr;
    UILayoutPlace here = above;
    if (rootHere) here.root = rootHere;
    object->ForEachComponent<UIWidget>([&](UIWidget* widget) {
        // Taken before the enabled test, so a disabled first widget still serves as the parent for
        // the objects below.
        if (!firstWidget) firstWidget = widget;
        if (!widget->enabled()) return;
        widget->BeforeLayout();
        widget->UpdateAnchors(here);
    });
    // Below a root its widgets start a tree of their own; below a widget, that widget is the parent.
    UILayoutPlace below = above;
    if (rootHere)
        below = {rootHere, nullptr, nullptr};
    else if (firstWidget)
        below = {here.root, firstWidget, here.root};
    for (Transform* child : transform->children())
        LayOut(child, below);
}

// What the root draws of one widget this frame.
struct DrawEntry {
    UIWidget* widget;
    const Texture* texture;
    float alpha; // own × panels'
    int panelDepth;
    int order; // in the hierarchy
};

// Drawn widgets under `transform`, carrying the nearest panel's depth and the panels' alpha down the walk.
void CollectDrawn(Transform* transform, int panelDepth, float panelAlpha, std::vector<DrawEntry>& out) {
    GameObject* object = transform->gameObject();
    if (!object->activeInHierarchy()) return;
    if (const auto* panel = object->GetComponent<UIPanel>()) {
        // The nearest panel's depth replaces the outer one, while alphas multiply: 0.5 inside 0.5
        // leaves 0.25 for the widgets below.
        panelDepth = panel->depth;
        panelAlpha *= panel->alpha;
    }
    object->ForEachComponent<UIWidget>([&](UIWidget* widget) {
        const float alpha = widget->color.a * panelAlpha;
        // Skips only this widget; the children are still walked, since its own alpha is not passed
        // down to them.
        if (!widget->enabled() || alpha <= 0.001f) return;
        if (const Texture* texture = widget->mainTexture())
            out.push_back({widget, texture, alpha, panelDepth, static_cast<int>(out.size())});
    });
    for (Transform* child : transform->children())
        CollectDrawn(child, panelDepth, panelAlpha, out);
}

std::vector<DrawEntry> SortedDrawn(Transform* rootTransform) {
    std::vector<DrawEntry> entries;
    CollectDrawn(rootTransform, 0, 1.0f, entries);
    std::sort(entries.begin(), entries.end(), [](const DrawEntry& a, const DrawEntry& b) {
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        if (a.widget->depth != b.widget->depth) return a.widget->depth < b.widget->depth;
        // The order numbers are unique, so ties fall back to hierarchy order even though std::sort
        // is not stable.
        return a.order < b.order;
    });
    return entries;
}

std::uint8_t Byte(float value) {
    // Clamping comes first so that a value outside 0..1 cannot wrap in the byte: 1.2 gives 255,
    // 0.2 gives 51.
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(value) * 255.0f));
}
} // namespace

const std::vector<UIRoot*>& UIRoot::list() {
    return Roots();
}

UIRoot* UIRoot::Find(const GameObject* anObject) {
    return anObject ? anObject->GetComponentInParent<UIRoot>() : nullptr;
}

Vector2 UIRoot::screenPixels() const {
    const int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0) return {1280.0f, 720.0f};
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 UIRoot::size() const {
    const Vector2 pixels = screenPixels();
    const float height = virtualHeight();
    return {height * pixels.x / pixels.y, height};
}

float UIRoot::virtualHeight() const {
    const Vector2 pixels = screenPixels();
    const float height = static_cast<float>(std::max(1, manualHeight));
    // The height at which the width equals minimumWidth. With manualHeight 720, minimumWidth 1280
    // and a 1024x768 screen this is 960, which beats 720; size() then gives 1280x960 and
    // pixelsPerUnit() 0.8.
    const float narrowest = static_cast<float>(minimumWidth) * pixels.y / pixels.x;
    return std::max(height, narrowest);
}

Rect UIRoot::rect() const {
    const Vector2 s = size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

float UIRoot::pixelsPerUnit() const {
    return screenPixels().y / virtualHeight();
}

Vector2 UIRoot::ScreenToRoot(Vector2 pixel) const {
    const Vector2 pixels = screenPixels();
    const float scale = pixelsPerUnit();
    // Moves the origin to the screen's centre before scaling; RootToScreen undoes the steps in
    // reverse. At 1024x768 and scale 0.8, pixel (1024, 768) becomes (640, 480).
    return {(pixel.x - pixels.x * 0.5f) / scale, (pixel.y - pixels.y * 0.5f) / scale};
}

Vector2 UIRoot::RootToScreen(Vector2 point) const {
    const Vector2 pixels = screenPixels();
    const float scale = pixelsPerUnit();
    return {point.x * scale + pixels.x * 0.5f, point.y * scale + pixels.y * 0.5f};
}

Vector2 UIRoot::WorldToRoot(Vector3 worldPoint) const {
    LayOutWhereStale();
    const Vector3 p = transform()->InverseTransformPoint(worldPoint);
    return {p.x, p.y};
}

void UIRoot::UpdateLayout() {
    // Cleared before the pass, so a LayOutWhereStale reached from inside it does not start this
    // root again.
    layoutStale_ = false;
    const Transform* parent = transform()->parent();
    UILayoutPlace above;
    if (parent) {
        above.root = Find(parent->gameObject());
        // Seeds the walk with what LayOut would have handed down: the nearest widget above,
        // searched only as far as the next root, whose own widgets are not parents to what lies
        // below it.
        for (const Transform* up = parent; up && !up->gameObject()->GetComponent<UIRoot>(); up = up->parent())
            if (const auto* widget = up->gameObject()->GetComponent<UIWidget>()) {
                above.parentWidget = widget;
                above.parentRoot = above.root;
                break;
            }
    }
    LayOut(transform(), above);
}

void UIRoot::LayOutWhereStale() {
    for (UIRoot* root : Roots())
        if (root->layoutStale_) root->UpdateLayout();
}

std::vector<UIWidget*> UIRoot::DrawOrder() const {
    std::vector<UIWidget*> order;
    for (const DrawEntry& entry : SortedDrawn(transform()))
        order.push_back(entry.widget);
    return order;
}

void UIRoot::OnEnable() {
    // The search keeps a root from being listed twice.
    if (std::find(Roots().begin(), Roots().end(), this) == Roots().end()) Roots().push_back(this);
    RenderSystem::Instance().AddOverlay(this);
}

void UIRoot::OnDisable() {
    std::erase(Roots(), this);
    RenderSystem::Instance().RemoveOverlay(this);
}

void UIRoot::LateUpdate() {
    // Laid out for the picture; with no picture, for whoever reads the layout next.
    if (RenderSystem::Instance().drawsPixels())
        UpdateLayout();
    else
        layoutStale_ = true;
}

void UIRoot::BuildOverlay(OverlayDraw& draw) {
    // The screen mapping once for the frame, not once a vertex.
    const Vector2 pixels = screenPixels();
    const float scale = pixelsPerUnit();
    const Vector2 centre{pixels.x * 0.5f, pixels.y * 0.5f};
    UIGeometry geometry;
    const Matrix4x4 rootFromWorld = transform()->worldToLocalMatrix();
    for (const DrawEntry& entry : SortedDrawn(transform())) {
        UIWidget* widget = entry.widget;
        geometry.Clear();
        widget->Fill(geometry, entry.alpha);
        // Leaving before a batch is opened lets the neighbours on either side still share one.
        if (geometry.vertices().empty()) continue;
        const Matrix4x4 toRoot = rootFromWorld * widget->transform()->localToWorldMatrix();
        const Texture* texture = entry.texture;
        // Only consecutive widgets with the same texture share a batch, which preserves the sorted
        // order: textures A, A, B, A make three batches.
        if (draw.batches.empty() || draw.batches.back().texture != texture)
            draw.batches.push_back({texture, static_cast<int>(draw.indices.size()), 0});
        const auto& vertices = geometry.vertices();
        // Four vertices make a quad; an incomplete group at the end is dropped, so 10 vertices
        // give two quads.
        for (std::size_t quad = 0; quad + 3 < vertices.size(); quad += 4) {
            const auto first = static_cast<std::uint32_t>(draw.vertices.size());
            Vector2 screen[4];
            for (int i = 0; i < 4; ++i) {
                const Vector2 local = vertices[quad + static_cast<std::size_t>(i)].position;
                const Vector3 inRoot = toRoot.MultiplyPoint3x4({local.x, local.y, 0.0f});
                screen[i] = {inRoot.x * scale + centre.x, inRoot.y * scale + centre.y};
            }
            // Text lands on whole pixels so the glyphs' texels map one to one.
            if (widget->pixelSnap()) {
                // One shift, taken from the first corner, moves all four, so the quad keeps its
                // size: a corner at 10.3 goes to 10 and one at 26.3 to 26.
                const Vector2 shift{std::round(screen[0].x) - screen[0].x,
                                    std::round(screen[0].y) - screen[0].y};
                for (Vector2& corner : screen)
                    corner = {corner.x + shift.x, corner.y + shift.y};
            }
            for (int i = 0; i < 4; ++i) {
                const UIGeometry::Vertex& v = vertices[quad + static_cast<std::size_t>(i)];
                draw.vertices.push_back({screen[i].x, screen[i].y, v.uv.x, v.uv.y, Byte(v.color.r),
                                         Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)});
            }
            // Two triangles sharing the diagonal from corner 0 to corner 2; with first at 8 the
            // indices are 8, 9, 10, 8, 10, 11.
            for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u})
                draw.indices.push_back(first + index);
            // Only the last batch grows, so each batch's indices stay one unbroken run from its
            // start.
            draw.batches.back().indexCount += 6;
        }
    }
}

} // namespace engine
