// An RGBA picture drawn by code and saved as PNG, for every asset tool: the interface atlas and its sprites,
// the desktop icon, textures, track maps and preview shots. Pixels are straight-alpha floats, so a clear
// pixel keeps its colour for the texture filter. Vector paths
// are filled through anti-aliased coverage (non-zero winding, exact along each row, 16 rows of samples per
// pixel); discs, thick lines, polygons and rectangles are the quick shapes of the texture painters.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "tools/common/image/Paint.h"
#include "tools/common/image/Path.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

class Image {
public:
    Image(int width, int height, engine::Color fill = engine::Color::clear());

    int width() const { return width_; }
    int height() const { return height_; }

    // Straight-alpha colour of a pixel; coordinates outside are taken from the nearest edge.
    engine::Color Get(int x, int y) const;
    // Pixels outside are left alone; channels are kept in 0..1.
    void Set(int x, int y, engine::Color c);
    // c over the pixel.
    void Blend(int x, int y, engine::Color c);
    // Sets the pixels of [x0, x1) x [y0, y1).
    void FillRect(int x0, int y0, int x1, int y1, engine::Color c);
    // Anti-aliased disc and round-capped thick line, blended.
    void Disc(engine::Vector2 centre, float radius, engine::Color c);
    void Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color c);
    // Pixels whose centre is inside (even-odd), blended, without anti-aliasing.
    void FillPolygon(const std::vector<engine::Vector2>& points, engine::Color c);

    // paintScale: pixels per unit of the paint's own coordinates (gradients drawn in design units).
    void Fill(const Path& path, const Paint& paint, float opacity = 1.0f, double paintScale = 1.0);
    // Another image drawn in at an offset, over what is there.
    void Draw(const Image& other, int x, int y);

    // 8-bit straight-alpha RGBA, rows top to bottom.
    std::vector<std::uint8_t> ToRgba8() const;
    std::string EncodePng() const;
    // Writes a PNG (making its folder); returns the bytes written. Throws std::runtime_error on failure.
    std::uintmax_t SavePng(const std::filesystem::path& file) const;

private:
    float* At(int x, int y) { return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }
    // A colour over one pixel inside the image.
    void Over(float* pixel, float r, float g, float b, float a);

    int width_, height_;
    std::vector<float> pixels_; // straight r, g, b, a
};

// Coverage (0..1) of each pixel inside the box [x0, x1) x [y0, y1), row by row.
std::vector<float> Coverage(const Path& path, int x0, int y0, int x1, int y1);

} // namespace tools
