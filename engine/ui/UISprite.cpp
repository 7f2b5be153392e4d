// Sprite quads: stretched, nine-sliced or partly filled.
#include "engine/ui/UISprite.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIGeometry.h"

#include <algorithm>

namespace engine {

// Turns a named atlas sprite into textured quads in the widget's local space. The name is looked
// up afresh on each call, so a changed atlas or spriteName counts from the next one. Fill then
// takes one of three paths: up to nine quads for a sliced sprite with borders, one cropped quad
// for a filled one, or one stretched quad. Source areas are worked out in image pixels with y
// running down, and the atlas turns them into texture coordinates just before each quad is added.
UISprite::UISprite() : atlas(UIAtlas::Shared()) {}

const UISpriteData* UISprite::sprite() const {
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

const Texture* UISprite::mainTexture() const {
    return sprite() ? atlas->texture().get() : nullptr;
}

void UISprite::Fill(UIGeometry& geometry, float alpha) const {
    const UISpriteData* data = sprite();
    if (!data) return;
    Color tint = color;
    tint.a = alpha;
    const Rect area = localRect();
    const auto px = [](int v) { return static_cast<float>(v); };

    // A sliced sprite without borders falls through to the single stretched quad below.
    if (type == Type::Sliced && data->hasBorder()) {
        // Borders keep their pixel size unless the widget is too small for them, then they shrink evenly.
        float left = px(data->borderLeft), right = px(data->borderRight);
        float bottom = px(data->borderBottom), top = px(data->borderTop);
        // Borders of 20 and 20 on a widget 30 wide give 30 / 40 = 0.75: each is drawn 15 wide and
        // the middle column vanishes.
        const float fitX = left + right > area.width ? area.width / (left + right) : 1.0f;
        const float fitY = bottom + top > area.height ? area.height / (bottom + top) : 1.0f;
        const float xs[4] = {area.x, area.x + left * fitX, area.xMax() - right * fitX, area.xMax()};
        const float ys[4] = {area.y, area.y + bottom * fitY, area.yMax() - top * fitY, area.yMax()};
        // Source columns and rows in image pixels (rows from the top).
        const float sx[4] = {px(data->x), px(data->x) + left, px(data->x + data->width) - right,
                             px(data->x + data->width)};
        // Runs from the largest image y to the smallest, so that index 0 is the bottom edge, as in
        // ys. A sprite at y 10, 50 high, with borders of 8 gives 60, 52, 18, 10.
        const float sy[4] = {px(data->y + data->height), px(data->y + data->height) - bottom,
                             px(data->y) + top, px(data->y)};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                const Rect part{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
                // Drops the parts of a zero border and a middle squeezed to nothing.
                if (part.width <= 0.0f || part.height <= 0.0f) continue;
                const Rect uv = atlas->PixelsToUv(sx[column], sy[row + 1], sx[column + 1] - sx[column],
                                                  sy[row] - sy[row + 1]);
                geometry.AddQuad(part, uv, tint);
            }
        return;
    }

    Rect shown = area;
    Rect source{px(data->x), px(data->y), px(data->width), px(data->height)}; // image pixels, top-left origin
    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        if (fillDirection == FillDirection::Horizontal) {
            // Widget and source lose the same fraction, so the image is cropped, not squeezed. At
            // 0.25 a bar 200 wide over a 40 pixel sprite loses 150 and 30, leaving 50 and 10.
            const float cut = area.width * (1.0f - amount), cutSource = source.width * (1.0f - amount);
            shown.width -= cut;
            source.width -= cutSource;
            // Moving the left edge by the part cut off keeps the right edge where it was.
            if (invertFill) {
                shown.x += cut;
                source.x += cutSource;
            }
        } else {
            const float cut = area.height * (1.0f - amount), cutSource = source.height * (1.0f - amount);
            shown.height -= cut;
            source.height -= cutSource;
            // Filling from the bottom keeps the sprite's lower rows, which sit at larger image y.
            if (invertFill)
                shown.y += cut;
            else
                source.y += cutSource;
        }
    }
    geometry.AddQuad(shown, atlas->PixelsToUv(source.x, source.y, source.width, source.height), tint);
}

void UISprite::MakePixelPerfect() {
    // An unknown sprite leaves the size as it was.
    if (const UISpriteData* data = sprite()) {
        width = static_cast<float>(data->width);
        height = static_cast<float>(data->height);
    }
}

} // namespace engine
