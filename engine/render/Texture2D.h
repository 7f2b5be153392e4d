// An image in memory (8-bit RGBA, bottom row first) that the renderer samples.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Texture2D : public Texture {
public:
    // Makes the pixels again, width × height × 4 bytes: an image file decoded anew, a font's coverage
    // spread out.
    using PixelSource = std::function<std::vector<std::uint8_t>()>;

    // A white texture of the given size; sizes below 1 become 1.
    Texture2D(int aWidth, int aHeight, bool mipChain = true);

    // Reads a PNG, JPEG, TGA or BMP file. A missing, truncated or corrupt file is logged naming the file,
    // and the caller gets nothing.
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file);
    // The same from encoded bytes; `label` names the source in the log.
    static std::shared_ptr<Texture2D> Decode(std::span<const std::uint8_t> encoded, const std::string& label);
    // A file whose header is read now and whose pixels are decoded when first read or drawn, for an image
    // that may never be drawn (the interface's atlas without a window). A file that turns out damaged then
    // is logged once and reads white.
    static std::shared_ptr<Texture2D> LoadDeferred(const std::filesystem::path& file);
    // The same from encoded bytes (a model's images): a header that cannot be read is logged and gives
    // nothing.
    static std::shared_ptr<Texture2D> DecodeDeferred(std::span<const std::uint8_t> encoded,
                                                     const std::string& label);
    // Load or Decode when something draws (the pixels are wanted for the first frame, and a damaged image
    // is refused at once), else LoadDeferred or DecodeDeferred.
    static std::shared_ptr<Texture2D> LoadForDrawing(const std::filesystem::path& file);
    static std::shared_ptr<Texture2D> DecodeForDrawing(std::span<const std::uint8_t> encoded,
                                                       const std::string& label);

    bool mipmaps() const { return mipmaps_; }
    // Every texel is white and only its alpha varies (a font's glyphs): the device may keep the alpha
    // alone, a quarter of the size. Set before the first draw.
    bool whiteWithAlpha() const { return whiteWithAlpha_; }
    void setWhiteWithAlpha(bool on) {
        whiteWithAlpha_ = on;
        MarkChanged();
    }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Rows bottom first, four bytes (R, G, B, A) a pixel.
    const std::vector<std::uint8_t>& rawData() const;
    // Replaces the pixels and the size; the data must hold width × height × 4 bytes, else nothing changes.
    bool SetRawData(int aWidth, int aHeight, std::vector<std::uint8_t> rgba);
    void Fill(Color color);
    // Sends the pixel edits to the renderer (pixels set one by one are batched until then).
    void Apply() { MarkChanged(); }

    // Pixels that can be made again are let go once the renderer holds its copy (ReleasePixels) and made
    // again when read, edited or drawn by another device. Editing the pixels ends this.
    void SetPixelSource(PixelSource source) { source_ = std::move(source); }
    // Lets the pixels go when they can be made again; the renderer calls this after its upload.
    void ReleasePixels() const;
    // Whether the pixels are in memory now.
    bool holdsPixels() const { return !pixels_.empty(); }

    // Shared 1x1 textures for unset texture properties.
    static const std::shared_ptr<Texture2D>& whiteTexture();
    static const std::shared_ptr<Texture2D>& blackTexture();

private:
    std::vector<std::uint8_t>& EditablePixels();

    bool mipmaps_;
    bool whiteWithAlpha_ = false;
    mutable PixelSource source_;
    mutable std::vector<std::uint8_t> pixels_;
};

} // namespace engine
