// The asset tools' one PNG encoder (stb_image_write at its strongest compression): the bytes depend only
// on the pixels, so generated textures and sprites are the same on every run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tools {

// 8-bit straight-alpha RGBA, rows top to bottom.
std::string EncodePng(int width, int height, const std::uint8_t* rgba);
// Writes the PNG (making its folder); returns the bytes written. Throws std::runtime_error on failure.
std::uintmax_t WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba);

} // namespace tools
