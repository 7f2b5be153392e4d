// A sprite atlas: one image holding many named sprites, described by a JSON table
// {"image": "Atlas.png", "width": W, "height": H, "sprites": {"Name": {"x", "y", "w", "h", "border"}}}
// with x, y from the image's top-left corner and "border" the nine-slice insets [left, bottom, right, top]
// in pixels (zeros for a sprite that only stretches).
#pragma once

#include "engine/math/Rect.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Texture2D;

struct UISpriteData {
    std::string name;
    int x = 0; // pixels from the image's top-left
    int y = 0;
    int width = 0;
    int height = 0;
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

class UIAtlas {
public:
    // The game's shared interface atlas ("BundleAssets/Shared/Textures/UI/Atlas.json" and its image),
    // read once. A missing or broken atlas is logged and gives an empty atlas on a white texture.
    static const std::shared_ptr<UIAtlas>& Shared();
    // Reads a table and the image beside it from the resource store; null (logged) when either is missing
    // or the table is not an atlas. Bad sprite entries are logged and skipped.
    static std::shared_ptr<UIAtlas> Load(std::string_view tablePath);
    // The same from a table's text and an image already in memory.
    static std::shared_ptr<UIAtlas> Parse(std::string_view tableText, std::shared_ptr<Texture2D> image,
                                          std::string_view source);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // Null when the atlas has no sprite of that name.
    const UISpriteData* GetSprite(std::string_view name) const;
    // A pixel rectangle of the image (top-left origin) as texture coordinates (bottom-left origin).
    Rect PixelsToUv(float x, float y, float w, float h) const;

private:
    std::shared_ptr<Texture2D> texture_;
    std::unordered_map<std::string, UISpriteData> sprites_;
};

} // namespace engine
