// Reading the sprite atlas's table and image.
#include "engine/ui/UIAtlas.h"

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

namespace {
// Builds a sprite atlas from a JSON table and its image, and answers lookups on it. Load finds the
// image named in the table, prepares it as a texture and passes it with the table's text to Parse,
// which checks the sprites one by one and fills the map. Shared keeps one atlas for all callers
// and falls back to an empty one. After Parse the shown methods only read the atlas.
constexpr const char* kSharedAtlas = "BundleAssets/Shared/Textures/UI/Atlas.json";

// out is written only on success. A number written as 10.0 counts as a float, not an integer, and
// is refused.
bool ReadInt(const Json& entry, const char* key, int& out) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_number_integer()) return false;
    out = it->get<int>();
    return true;
}
} // namespace

// The static is initialised on the first call and then kept, so a failed load is not tried again.
// The literal table has a sprites object, so the fallback passes Parse and callers get no null.
const std::shared_ptr<UIAtlas>& UIAtlas::Shared() {
    static std::shared_ptr<UIAtlas> shared = [] {
        std::shared_ptr<UIAtlas> atlas = Load(kSharedAtlas);
        return atlas ? atlas : Parse("{\"sprites\": {}}", Texture2D::whiteTexture(), "empty atlas");
    }();
    return shared;
}

std::shared_ptr<UIAtlas> UIAtlas::Load(std::string_view tablePath) {
    const std::optional<std::string> table = Resources::LoadText(tablePath);
    if (!table) {
        Log::Error("UIAtlas: no atlas table " + std::string(tablePath));
        return nullptr;
    }
    // With exceptions turned off, broken JSON gives a value that is not an object. The default
    // image name then stays in use, and it is Parse that rejects the table later.
    const Json document = Json::parse(*table, nullptr, false);
    std::string imageName = "Atlas.png";
    if (document.is_object() && document.contains("image") && document["image"].is_string())
        imageName = document["image"].get<std::string>();
    // Keeps the slash: "a/b.json" gives "a/". Without any slash, npos + 1 wraps to 0 and the
    // folder is empty.
    const std::string folder(tablePath.substr(0, tablePath.rfind('/') + 1));
    const std::optional<std::filesystem::path> imagePath = Resources::ResolvePath(folder + imageName);
    std::shared_ptr<Texture2D> image = imagePath ? Texture2D::LoadForDrawing(*imagePath) : nullptr;
    if (!image) {
        Log::Error("UIAtlas: no atlas image " + folder + imageName);
        return nullptr;
    }
    image->name = folder + imageName;
    image->setWrapMode(TextureWrapMode::Clamp);
    return Parse(*table, std::move(image), tablePath);
}

std::shared_ptr<UIAtlas> UIAtlas::Parse(std::string_view tableText, std::shared_ptr<Texture2D> image,
                                        std::string_view source) {
    const Json document = Json::parse(tableText, nullptr, false);
    if (!document.is_object() || !document.contains("sprites") || !document["sprites"].is_object()) {
        Log::Error("UIAtlas: " + std::string(source) + " is not an atlas table");
        return nullptr;
    }
    auto atlas = std::shared_ptr<UIAtlas>(new UIAtlas());
    atlas->texture_ = std::move(image);
    for (const auto& [name, entry] : document["sprites"].items()) {
        UISpriteData sprite;
        sprite.name = name;
        const bool placed = entry.is_object() && ReadInt(entry, "x", sprite.x) &&
                            ReadInt(entry, "y", sprite.y) && ReadInt(entry, "w", sprite.width) &&
                            ReadInt(entry, "h", sprite.height) && sprite.x >= 0 && sprite.y >= 0 &&
                            sprite.width > 0 && sprite.height > 0;
        if (!placed) {
            Log::Warning("UIAtlas: " + std::string(source) + ": sprite " + name + " has no place, skipped");
            continue;
        }
        if (entry.contains("border")) {
            const Json& border = entry["border"];
            if (border.is_array() && border.size() == 4 &&
                std::all_of(border.begin(), border.end(),
                            [](const Json& v) { return v.is_number_integer(); })) {
                sprite.borderLeft = std::max(0, border[0].get<int>());
                sprite.borderBottom = std::max(0, border[1].get<int>());
                sprite.borderRight = std::max(0, border[2].get<int>());
                sprite.borderTop = std::max(0, border[3].get<int>());
            } else {
                Log::Warning("UIAtlas: " + std::string(source) + ": sprite " + name +
                             " has a bad border, drawn without one");
            }
        }
        atlas->sprites_.emplace(name, std::move(sprite));
    }
    return atlas;
}

// The pointer leads into the atlas's own map, so it must not be used after the atlas is gone.
const UISpriteData* UIAtlas::GetSprite(std::string_view name) const {
    auto it = sprites_.find(std::string(name));
    return it == sprites_.end() ? nullptr : &it->second;
}

Rect UIAtlas::PixelsToUv(float x, float y, float w, float h) const {
    const float width = static_cast<float>(std::max(1, texture_ ? texture_->width() : 1));
    const float height = static_cast<float>(std::max(1, texture_ ? texture_->height() : 1));
    // The flip uses the rectangle's lower edge, y + h. In a 256 x 128 image, x 0, y 0, w 64, h 32
    // gives {0, 0.75, 0.25, 0.25}.
    return {x / width, 1.0f - (y + h) / height, w / width, h / height};
}

} // namespace engine
