// The one place stb_image and stb_image_write are compiled (with the library's own warnings off).
#include "engine/render/ImageCodec.h"

#include <cstring>

// Only the formats game content uses: the other readers (PNM, PSD, HDR, PIC, GIF) of this stb release
// overrun their buffers on forged files.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#define STBI_ONLY_BMP
// Looser than MaxDimension (8192), so ReadSize's own check decides. It has to be defined before
// stb_image.h is included, or the library uses its default limit.
#define STBI_MAX_DIMENSIONS 16384
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine::ImageCodec {

namespace {

// stb counts rows from the top; the engine from the bottom.
void FlipRows(std::uint8_t* pixels, int width, int height) {
    // Four bytes per pixel, which holds because Decode asks stb for four channels.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> row(stride);
    // Swapping stops at half the height: with 5 rows, 0 and 4 then 1 and 3 change places and row 2
    // stays. Going on to the full height would swap every pair back.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = pixels + static_cast<std::size_t>(y) * stride;
        std::uint8_t* bottom = pixels + static_cast<std::size_t>(height - 1 - y) * stride;
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
}

} // namespace

std::optional<std::pair<int, int>> ReadSize(std::span<const std::uint8_t> encoded, std::string& error) {
    // stb takes the length as an int, so a larger buffer is turned away before the cast below
    // could cut it short.
    if (encoded.empty() || encoded.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "no image data";
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    // Only the header is parsed here; no pixels are decoded.
    if (!stbi_info_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height,
                               &channels)) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unknown image format";
        return std::nullopt;
    }
    // Both limits are needed: 8192 x 8192 passes the side limit but holds 67,108,864 pixels and is
    // refused, while 8192 x 2048 is exactly MaxPixels and passes. The product is taken in 64 bits.
    if (width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension ||
        static_cast<long long>(width) * height > MaxPixels) {
        error = "image size " + std::to_string(width) + "x" + std::to_string(height) +
                " is out of range (at most " + std::to_string(MaxDimension) + " a side and " +
                std::to_string(MaxPixels) + " pixels)";
        return std::nullopt;
    }
    return std::pair{width, height};
}

std::optional<DecodedImage> Decode(std::span<const std::uint8_t> encoded, std::string& error) {
    // Must come before the decoder, which allocates by the header's size. The reason is already in
    // `error`.
    if (!ReadSize(encoded, error)) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    const int size = static_cast<int>(encoded.size());
    // The final 4 makes stb expand any file to RGBA; `channels` receives the file's own count,
    // which is not used.
    stbi_uc* pixels = stbi_load_from_memory(encoded.data(), size, &width, &height, &channels, 4);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "corrupt image";
        return std::nullopt;
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    FlipRows(pixels, width, height);
    // The pixels are copied into the image's own vector, so stb's buffer can be freed straight
    // away.
    image.rgba.assign(pixels,
                      pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba) {
    // Extra bytes beyond the last row are accepted and ignored; too few would make the writer read
    // past the end.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    // PNG stores the top row first.
    stbi_flip_vertically_on_write(1);
    // The flip happens inside stb as it writes, so the caller's rows stay as they were. The last
    // argument is the row stride in bytes.
    return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

} // namespace engine::ImageCodec
