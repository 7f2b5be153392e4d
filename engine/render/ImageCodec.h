// Engine-internal image file coding (stb_image and stb_image_write), kept out of the public headers.
// Reads PNG, JPEG, TGA and BMP.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::ImageCodec {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows bottom first
};

// Images wider or taller than this are refused, so a forged header cannot ask for gigabytes.
inline constexpr int MaxDimension = 16384;

// Nothing, with the decoder's reason in `error`, when the bytes are not a readable image.
std::optional<DecodedImage> Decode(std::span<const std::uint8_t> encoded, std::string& error);
// Writes rows given bottom first as a PNG file; false when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba);

} // namespace engine::ImageCodec
