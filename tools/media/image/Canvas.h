// An RGBA image being painted: premultiplied float pixels, filled through anti-aliased coverage of
// vector paths (non-zero winding, exact along each row, 16 rows of samples per pixel).
#pragma once

#include "tools/media/image/Paint.h"
#include "tools/media/image/Path.h"

#include <cstdint>
#include <vector>

namespace media {

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // paintScale: pixels per unit of the paint's own coordinates (gradients drawn in design units).
    void Fill(const Path& path, const Paint& paint, float opacity = 1.0f, double paintScale = 1.0);
    // Copies another canvas in at an offset, blended over what is there.
    void Draw(const Canvas& other, int x, int y);
    // 8-bit straight-alpha RGBA, rows top to bottom.
    std::vector<std::uint8_t> ToRgba8() const;
    // Straight-alpha colour of one pixel (for tests of the painters).
    Rgba PixelAt(int x, int y) const;

private:
    int width_, height_;
    std::vector<float> pixels_; // premultiplied r, g, b, a
};

// Coverage (0..1) of each pixel inside the box [x0, x1) x [y0, y1), row by row.
std::vector<float> Coverage(const Path& path, int x0, int y0, int x1, int y1);

} // namespace media
