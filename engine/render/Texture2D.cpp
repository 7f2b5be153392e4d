// In-memory RGBA images, their file loading and the shared default textures.
#include "engine/render/Texture2D.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"

#include <optional>

namespace engine {

namespace {

// The image decoded again from the bytes it was first decoded from; nothing when they no longer decode
// to that size (logged).
Texture2D::PixelSource DecodeAgain(std::shared_ptr<const std::vector<std::uint8_t>> encoded,
                                   std::string label, int width, int height) {
    // The closure owns the encoded bytes and can run many times, once for each time released
    // pixels are needed again. The size is compared because callers index the result by the
    // texture's stored width and height; the empty vector returned on failure is what rawData
    // turns into white.
    return [encoded = std::move(encoded), label = std::move(label), width, height] {
        // This text is logged when decoding succeeds but gives another size.
        std::string reason = "its size changed";
        auto image = ImageCodec::Decode(*encoded, reason);
        if (image && image->width == width && image->height == height) return std::move(image->rgba);
        Log::Error("Texture '" + label + "' is not a readable image: " + reason + "; it is drawn white");
        return std::vector<std::uint8_t>();
    };
}

// Failure is logged here, so Load and LoadDeferred return null without a second message.
std::optional<std::string> ReadImageFile(const std::filesystem::path& file) {
    Files::ReadResult read = Files::ReadAll(file);
    if (!read.contents)
        Log::Error("Texture '" + file.string() + "' could not be read" +
                   (read.missing ? ": no such file" : ": " + read.error));
    return std::move(read.contents);
}

} // namespace

Texture2D::Texture2D(int aWidth, int aHeight, bool mipChain) : mipmaps_(mipChain) {
    width_ = aWidth < 1 ? 1 : aWidth;
    height_ = aHeight < 1 ? 1 : aHeight;
    // Four bytes a texel, all 255, make opaque white; 256 × 128 takes 131072 bytes. The casts come
    // before the multiplication so that large sizes are not multiplied as int.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255);
    // Trilinear filtering blends between mip levels, so it is chosen only when there is a mip
    // chain.
    filterMode_ = mipChain ? FilterMode::Trilinear : FilterMode::Bilinear;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadImageFile(file);
    if (!bytes) return nullptr;
    auto texture =
        Decode({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, file.string());
    // The full path served as the label for log messages; the texture itself is named by the stem,
    // so "tracks/road.png" becomes "road".
    if (texture) texture->name = file.stem().string();
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::LoadDeferred(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadImageFile(file);
    if (!bytes) return nullptr;
    auto texture =
        DecodeDeferred({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, file.string());
    if (texture) texture->name = file.stem().string();
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::DecodeDeferred(std::span<const std::uint8_t> encoded,
                                                     const std::string& label) {
    // The span may point into a buffer that ends with the caller, as in LoadDeferred, so the bytes
    // are copied into storage the pixel source shares.
    auto kept = std::make_shared<const std::vector<std::uint8_t>>(encoded.begin(), encoded.end());
    std::string reason;
    const auto size = ImageCodec::ReadSize(*kept, reason);
    if (!size) {
        Log::Error("Texture '" + label + "' is not a readable image: " + reason);
        return nullptr;
    }
    // The 1 × 1 start avoids filling a full-size white buffer that would be thrown away; the real
    // size is written straight afterwards.
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->width_ = size->first;
    texture->height_ = size->second;
    // Empty pixels beside a set source mean "not made yet" to rawData, so the constructor's white
    // texel has to go.
    texture->pixels_.clear();
    texture->source_ = DecodeAgain(std::move(kept), label, size->first, size->second);
    texture->name = label;
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::LoadForDrawing(const std::filesystem::path& file) {
    return RenderSystem::PixelsWanted() ? Load(file) : LoadDeferred(file);
}

std::shared_ptr<Texture2D> Texture2D::DecodeForDrawing(std::span<const std::uint8_t> encoded,
                                                       const std::string& label) {
    return RenderSystem::PixelsWanted() ? Decode(encoded, label) : DecodeDeferred(encoded, label);
}

std::shared_ptr<Texture2D> Texture2D::Decode(std::span<const std::uint8_t> encoded,
                                             const std::string& label) {
    std::string reason;
    auto image = ImageCodec::Decode(encoded, reason);
    if (!image) {
        Log::Error("Texture '" + label + "' is not a readable image: " + reason);
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->width_ = image->width;
    texture->height_ = image->height;
    texture->pixels_ = std::move(image->rgba);
    // Even an image decoded at once keeps its encoded bytes, so that ReleasePixels can drop the
    // larger decoded copy and rawData can bring it back.
    texture->source_ =
        DecodeAgain(std::make_shared<const std::vector<std::uint8_t>>(encoded.begin(), encoded.end()), label,
                    image->width, image->height);
    texture->name = label;
    return texture;
}

// Const to callers, yet it may decode: the pixels and their source are mutable. The returned
// reference shows an empty buffer after ReleasePixels, so fetch it again rather than keep it.
const std::vector<std::uint8_t>& Texture2D::rawData() const {
    if (pixels_.empty() && source_) {
        pixels_ = source_();
        const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
        if (pixels_.size() != size) {
            // Made white once, and kept: the source cannot make them.
            pixels_.assign(size, 255);
            // Without a source, ReleasePixels keeps the white pixels, so the failed decode is
            // neither repeated nor logged again.
            source_ = nullptr;
        }
    }
    return pixels_;
}

void Texture2D::ReleasePixels() const {
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // capacity. Pixels without a source stay, as nothing could make them again.
    if (source_) std::vector<std::uint8_t>().swap(pixels_);
}

// The pixels must be made before the source is dropped, or a deferred image would lose its
// content. Dropping it then keeps a later release from replacing the edits with the original
// image.
std::vector<std::uint8_t>& Texture2D::EditablePixels() {
    rawData();
    source_ = nullptr;
    return pixels_;
}

Color Texture2D::GetPixel(int x, int y) const {
    // Coordinates outside the image read the nearest edge texel, whatever the wrap mode, whereas
    // SetPixel ignores them.
    x = Mathf::Clamp(x, 0, width_ - 1);
    y = Mathf::Clamp(y, 0, height_ - 1);
    // Row offset plus column, times four bytes: in an image 4 wide, texel (2, 1) starts at (1 × 4
    // + 2) × 4 = 24.
    const std::uint8_t* p = &rawData()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                        static_cast<std::size_t>(x)) *
                                       4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// The change is not marked here, so a run of edits has to end with Apply, as Fill ends with
// MarkChanged.
void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &EditablePixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                         static_cast<std::size_t>(x)) *
                                        4];
    p[0] = Color::ToByte(color.r);
    p[1] = Color::ToByte(color.g);
    p[2] = Color::ToByte(color.b);
    p[3] = Color::ToByte(color.a);
}

bool Texture2D::SetRawData(int aWidth, int aHeight, std::vector<std::uint8_t> rgba) {
    // Checked before anything is written, so a refused call leaves the texture as it was; 2 × 2
    // needs exactly 16 bytes.
    if (aWidth < 1 || aHeight < 1 ||
        rgba.size() != static_cast<std::size_t>(aWidth) * static_cast<std::size_t>(aHeight) * 4)
        return false;
    width_ = aWidth;
    height_ = aHeight;
    pixels_ = std::move(rgba);
    // The old source would make the former image again, perhaps at another size, so it goes with
    // the old pixels.
    source_ = nullptr;
    MarkChanged();
    return true;
}

void Texture2D::Fill(Color color) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            SetPixel(x, y, color);
    MarkChanged();
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    // Built on the first call and shared from then on, so an edit through the returned pointer
    // shows wherever the texture is used.
    static const std::shared_ptr<Texture2D> white = [] {
        auto texture = std::make_shared<Texture2D>(1, 1, false);
        texture->name = "White";
        return texture;
    }();
    return white;
}

const std::shared_ptr<Texture2D>& Texture2D::blackTexture() {
    static const std::shared_ptr<Texture2D> black = [] {
        auto texture = std::make_shared<Texture2D>(1, 1, false);
        texture->name = "Black";
        texture->Fill(Color::black());
        return texture;
    }();
    return black;
}

} // namespace engine
