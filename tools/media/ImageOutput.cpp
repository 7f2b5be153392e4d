// Paints every sprite, packs them into one atlas (stb_rect_pack, a 2-pixel gutter repeating each sprite's
// edge, so filtering never bleeds a neighbour in), and writes the atlas, its rectangle table and the font.
#include "tools/media/ImageOutput.h"

#include "tools/media/FileBytes.h"
#include "tools/media/NameCheck.h"
#include "tools/media/Parallel.h"
#include "tools/media/image/Drawing.h"
#include "tools/media/sprites/Sprite.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <stb/stb_rect_pack.h>
#include <stdexcept>

namespace media {

namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kGutter = 2;
// The rows under the lowest sprite are cut in steps of this many, so that the mip levels the interface
// samples keep their texel grid and their texels.
constexpr int kHeightStep = 128;
const std::filesystem::path kTextures = "BundleAssets/Shared/Textures";

struct Placed {
    int x = 0, y = 0;
};

// Packs into the shortest power-of-two height that holds everything, tallest sprites first; the height
// then ends at the step below the lowest sprite.
std::vector<Placed> Pack(const std::vector<Sprite>& sprites, int& height) {
    for (height = 256; height <= 8192; height *= 2) {
        stbrp_context context;
        std::vector<stbrp_node> nodes(kAtlasWidth);
        stbrp_init_target(&context, kAtlasWidth, height, nodes.data(), static_cast<int>(nodes.size()));
        std::vector<stbrp_rect> rects(sprites.size());
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            rects[i].id = static_cast<int>(i);
            rects[i].w = sprites[i].width + 2 * kGutter;
            rects[i].h = sprites[i].height + 2 * kGutter;
        }
        if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) continue;
        std::vector<Placed> placed(sprites.size());
        int used = 0;
        for (const stbrp_rect& rect : rects) {
            placed[static_cast<std::size_t>(rect.id)] = {rect.x + kGutter, rect.y + kGutter};
            used = std::max(used, rect.y + rect.h);
        }
        height = (used + kHeightStep - 1) / kHeightStep * kHeightStep;
        return placed;
    }
    throw std::runtime_error("the sprites do not fit an atlas 2048 wide");
}

// The gutter round a sprite repeats its edge pixels, so a sprite stretched far beyond its size (a full-screen
// fade from the 16-pixel "White") keeps its colour to the edge instead of filtering into the clear gutter.
void ExtendEdges(Image& atlas, const Image& sprite, Placed at) {
    for (int y = -kGutter; y < sprite.height() + kGutter; ++y)
        for (int x = -kGutter; x < sprite.width() + kGutter; ++x) {
            const int inX = std::clamp(x, 0, sprite.width() - 1), inY = std::clamp(y, 0, sprite.height() - 1);
            if (inX != x || inY != y) atlas.Set(at.x + x, at.y + y, sprite.Get(inX, inY));
        }
}

std::vector<std::filesystem::path> WriteAtlas(const Manifest& manifest, const std::filesystem::path& root,
                                              const Font& font) {
    const std::vector<Sprite> sprites = AllSprites();
    std::vector<std::string> names;
    for (const Sprite& sprite : sprites)
        names.push_back(sprite.name);
    RequireSameNames("sprite", manifest.Names("sprite"), names);

    std::vector<std::unique_ptr<Image>> painted(sprites.size());
    ForEachParallel(sprites.size(), [&](std::size_t i) {
        painted[i] = std::make_unique<Image>(sprites[i].width, sprites[i].height);
        sprites[i].paint(*painted[i], font);
    });
    int height = 0;
    const std::vector<Placed> placed = Pack(sprites, height);
    Image atlas(kAtlasWidth, height);
    nlohmann::json table = nlohmann::json::object();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        atlas.Draw(*painted[i], placed[i].x, placed[i].y);
        ExtendEdges(atlas, *painted[i], placed[i]);
        const Sprite& s = sprites[i];
        table[s.name] = {{"x", placed[i].x},
                         {"y", placed[i].y},
                         {"w", s.width},
                         {"h", s.height},
                         {"border", {s.border[0], s.border[1], s.border[2], s.border[3]}}};
    }
    const std::filesystem::path png = kTextures / "UI/Atlas.png", json = kTextures / "UI/Atlas.json";
    WriteFileBytes(root / png, atlas.EncodePng());
    const nlohmann::json document = {
        {"image", "Atlas.png"}, {"width", kAtlasWidth}, {"height", height}, {"sprites", table}};
    WriteFileBytes(root / json, document.dump(1) + "\n");
    return {png, json};
}

std::filesystem::path CopyFont(const Manifest& manifest, const std::filesystem::path& root,
                               const std::filesystem::path& font) {
    RequireSameNames("font", manifest.Names("font"), {font.stem().string()});
    const std::filesystem::path target = std::filesystem::path("BundleAssets/Shared/Fonts") / font.filename();
    WriteFileBytes(root / target, ReadFileBytes(font));
    return target;
}

} // namespace

std::vector<std::filesystem::path> WriteImages(const Manifest& manifest, const std::filesystem::path& root,
                                               const std::filesystem::path& fontFile) {
    const Font font(fontFile);
    std::vector<std::filesystem::path> written = WriteAtlas(manifest, root, font);
    written.push_back(CopyFont(manifest, root, fontFile));
    return written;
}

void WriteIcon(const std::filesystem::path& file, const std::filesystem::path& fontFile) {
    const Font font(fontFile);
    const Sprite icon = GameIcon(256);
    Image canvas(icon.width, icon.height);
    icon.paint(canvas, font);
    WriteFileBytes(file, canvas.EncodePng());
}

} // namespace media
