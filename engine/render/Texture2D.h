// An image in memory (8-bit RGBA, bottom row first) that the renderer samples.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Texture2D : public Texture {
public:
    // A white texture of the given size; sizes below 1 become 1.
    Texture2D(int aWidth, int aHeight, bool mipChain = true);

    // Reads a PNG, JPEG, TGA or BMP file. A missing, truncated or corrupt file is logged naming the file,
    // and the caller gets nothing.
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file);
    // The same from encoded bytes; `label` names the source in the log.
    static std::shared_ptr<Texture2D> Decode(std::span<const std::uint8_t> encoded, const std::string& label);

    bool mipmaps() const { return mipmaps_; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Rows bottom first, four bytes (R, G, B, A) a pixel.
    const std::vector<std::uint8_t>& rawData() const { return pixels_; }
    // Replaces the pixels and the size; the data must hold width × height × 4 bytes, else nothing changes.
    bool SetRawData(int aWidth, int aHeight, std::vector<std::uint8_t> rgba);
    void Fill(Color color);
    // Sends the pixel edits to the renderer (pixels set one by one are batched until then).
    void Apply() { MarkChanged(); }

    // Shared 1x1 textures for unset texture properties.
    static const std::shared_ptr<Texture2D>& whiteTexture();
    static const std::shared_ptr<Texture2D>& blackTexture();

private:
    bool mipmaps_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace engine
