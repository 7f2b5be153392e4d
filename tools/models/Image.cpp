// Pixel drawing and PNG output.
#include "tools/models/Image.h"

#include "tools/common/Png.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace models {

using engine::Color;
using engine::Vector2;

// Keeps a picture as one byte array, four bytes per pixel and row after row, and draws into it.
// The constructor and FillRect overwrite pixels through Set, while discs, lines and polygons go
// through Blend, which reads the old pixel with Get and stores the mix with Set. Shapes are tested
// at pixel centres, so pixel (3, 5) is sampled at (3.5, 5.5). Writes outside the picture are
// dropped, whereas reads are clamped to its border. ValueNoise uses no picture; it only returns a
// number for a point.
Image::Image(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height * 4)) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Set(x, y, fill);
}

// Clamping repeats the border pixel for coordinates outside, so neighbour lookups need no test of
// their own. The picture must be at least 1 by 1, or there is no pixel to return.
Color Image::Get(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[static_cast<std::size_t>((y * width_ + x) * 4)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    std::uint8_t* p = &pixels_[static_cast<std::size_t>((y * width_ + x) * 4)];
    p[0] = Color::ToByte(c.r);
    p[1] = Color::ToByte(c.g);
    p[2] = Color::ToByte(c.b);
    p[3] = Color::ToByte(c.a);
}

void Image::Blend(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a <= 0.0f) return;
    const Color d = Get(x, y);
    // Combined alpha: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    const float a = c.a + d.a * (1.0f - c.a);
    if (a <= 0.0f) return;
    // Stored colours are not multiplied by their alpha, so each is weighted by its share and the
    // sum divided by the combined alpha. Without the division, colours over a clear background
    // would darken.
    auto mix = [&](float s, float t) { return (s * c.a + t * d.a * (1.0f - c.a)) / a; };
    Set(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), a});
}

void Image::FillRect(int x0, int y0, int x1, int y1, Color c) {
    // x1 and y1 are exclusive, and clipping the ranges first saves visiting pixels outside.
    // Swapped corners draw nothing.
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x)
            Set(x, y, c);
}

void Image::Disc(Vector2 centre, float radius, Color c) {
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel
    // beyond the radius.
    const int x0 = static_cast<int>(std::floor(centre.x - radius - 1)),
              x1 = static_cast<int>(std::ceil(centre.x + radius + 1));
    const int y0 = static_cast<int>(std::floor(centre.y - radius - 1)),
              y1 = static_cast<int>(std::ceil(centre.y + radius + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - centre.x, static_cast<float>(y) + 0.5f - centre.y);
            // Coverage falls from 1 to 0 across the one pixel centred on the rim: with radius 4, a
            // centre 4.25 away gets 0.25.
            const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (cover > 0.0f) Blend(x, y, {c.r, c.g, c.b, c.a * cover});
        }
}

void Image::Line(Vector2 a, Vector2 b, float width, Color c) {
    const float r = width * 0.5f;
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1)),
              x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1)),
              y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1));
    const Vector2 ab = b - a;
    // The floor avoids dividing by zero when both ends coincide; t is then 0 and the line becomes
    // a round dot.
    const float len2 = std::max(1e-6f, ab.x * ab.x + ab.y * ab.y);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const Vector2 ap = p - a;
            // t is the nearest point along the segment; clamping it to the ends gives the line
            // round caps.
            const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f);
            const float d = std::hypot(p.x - (a.x + ab.x * t), p.y - (a.y + ab.y * t));
            const float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            if (cover > 0.0f) Blend(x, y, {c.r, c.g, c.b, c.a * cover});
        }
}

// Fills by the even-odd rule, one scanline at a time, with hard edges. The last point joins back
// to the first, and where the outline overlaps itself an even number of times a hole remains.
void Image::FillPolygon(const std::vector<Vector2>& points, Color c) {
    if (points.size() < 3) return;
    for (int y = 0; y < height_; ++y) {
        const float sy = static_cast<float>(y) + 0.5f;
        std::vector<float> xs;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector2 a = points[i], b = points[(i + 1) % points.size()];
            // A point exactly on the scanline counts as one side only, so a shared corner is not
            // counted twice. Horizontal edges never pass the test, which keeps b.y - a.y from
            // being zero.
            if ((a.y <= sy) != (b.y <= sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Each pair of crossings covers the pixels whose centres lie between them: 2.2 to 5.7
        // fills pixels 2 to 5. Blend drops those outside the picture.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5f));
                 x < static_cast<int>(std::ceil(xs[i + 1] - 0.5f)); ++x)
                Blend(x, y, c);
    }
}

std::uintmax_t Image::SavePng(const std::filesystem::path& file) const {
    return tools::WritePng(file, width_, height_, pixels_.data());
}

namespace {

// Works in unsigned arithmetic so that overflow wraps in a defined way, for negative coordinates
// too. The lowest 24 bits fit a float exactly, and dividing by their maximum gives 0 to 1
// inclusive.
float Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

} // namespace

float ValueNoise(float x, float y, int period, std::uint32_t seed) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
    // The second modulo brings negative cells into range: with period 4, cell -1 becomes 3. A
    // period of 0 or less turns tiling off.
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    const float a = Hash(wrap(xi), wrap(yi), seed), b = Hash(wrap(xi + 1), wrap(yi), seed);
    const float c = Hash(wrap(xi), wrap(yi + 1), seed), d = Hash(wrap(xi + 1), wrap(yi + 1), seed);
    // Smoothed weights have zero slope at the cell borders, so neighbouring cells meet without
    // visible creases.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

} // namespace models
