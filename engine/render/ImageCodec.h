// Engine-internal image file coding (stb_image and stb_image_write), kept out of the public headers.
// Reads PNG, JPEG, TGA and BMP.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine::ImageCodec {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows bottom first
};

// Images wider or taller than this are refused, so a forged header cannot ask for gigabytes.
inline constexpr int MaxDimension = 8192;
// Nor may an image hold more pixels than this: 16 million, 64 MB decoded. The game's biggest picture, the
// interface atlas, is 2048 x 1024; a 25-byte file could otherwise ask for most of a gigabyte.
inline constexpr long long MaxPixels = 4096LL * 4096LL;

// The width and height from the header, within the limits above; nothing, with the reason in `error`,
// when the header is not an image's or asks for too much.
std::optional<std::pair<int, int>> ReadSize(std::span<const std::uint8_t> encoded, std::string& error);
// Nothing, with the decoder's reason in `error`, when the bytes are not a readable image.
std::optional<DecodedImage> Decode(std::span<const std::uint8_t> encoded, std::string& error);
// Writes rows given bottom first as a PNG file; false when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba);

} // namespace engine::ImageCodec
