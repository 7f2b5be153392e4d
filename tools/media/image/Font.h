// Text as vector outlines, from a TrueType font (stb_truetype), so labels on sprites get the same
// anti-aliasing, gradients and ink outlines as every other shape.
#pragma once

#include "tools/media/image/Drawing.h"

#include <filesystem>
#include <memory>
#include <string>

namespace media {

class Font {
public:
    // Throws std::runtime_error when the file is missing or not a font.
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Outline of ASCII text with its baseline starting at (x, y), pixelHeight tall (ascent to descent).
    Path Text(const std::string& text, double x, double y, double pixelHeight) const;
    double Width(const std::string& text, double pixelHeight) const;
    // Height of capital letters above the baseline, for centring.
    double CapHeight(double pixelHeight) const;
    // Outline of text centred on (cx, cy) by its width and capital height.
    Path Centred(const std::string& text, double cx, double cy, double pixelHeight) const;

private:
    struct Face;
    std::unique_ptr<Face> face_;
};

} // namespace media
