// Scanline coverage, source-over blending, the quick shapes and PNG output.
#include "tools/common/image/Image.h"

#include "tools/common/Png.h"

#include <algorithm>
#include <cmath>

namespace tools {

using engine::Color;
using engine::Vector2;

namespace {

// Rasterises shapes into a float RGBA picture and turns it into PNG bytes. Fill cuts the path's
// bounding box to the image, asks Coverage what share of each pixel lies inside, and lays the
// paint over the pixel with its alpha scaled by that share. Disc and Line work out the share from
// a distance and go through Blend. Blend, Fill and Draw meet in Over, which does no bounds check,
// so each of them drops outside pixels first. Rounding to bytes waits until ToRgba8.
constexpr int kSubRows = 16;

// Runs downwards (y0 < y1) in box coordinates; winding is 1 if the contour went down here and -1
// if it went up.
struct Edge {
    double x0, y0, x1, y1;
    int winding;
};

struct Crossing {
    double x;
    int winding;
};

// Adds the horizontal interval [a, b) to a row of coverage with weight w, splitting the end pixels.
void AddSpan(std::vector<float>& row, double a, double b, float w) {
    const int n = static_cast<int>(row.size());
    // Clamping keeps the part of a span that reaches in from outside the row: [-3, 2) still covers
    // pixels 0 and 1.
    a = std::clamp(a, 0.0, static_cast<double>(n));
    b = std::clamp(b, 0.0, static_cast<double>(n));
    if (b <= a) return;
    const int ia = static_cast<int>(a), ib = static_cast<int>(b);
    if (ia == ib) {
        row[ia] += w * static_cast<float>(b - a);
        return;
    }
    // Example: [2.25, 4.5) gives pixel 2 0.75 w, pixel 3 the whole w and pixel 4 0.5 w.
    row[ia] += w * static_cast<float>(ia + 1 - a);
    for (int i = ia + 1; i < ib; ++i)
        row[i] += w;
    // A span ending exactly at the row's end has ib == n, one past the last pixel.
    if (ib < n) row[ib] += w * static_cast<float>(b - ib);
}

} // namespace

std::vector<float> Coverage(const Path& path, int x0, int y0, int x1, int y1) {
    const int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
    std::vector<float> coverage(static_cast<std::size_t>(w) * h, 0.0f);
    std::vector<Edge> edges;
    for (const auto& contour : path.contours())
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const Point a = contour[i], b = contour[(i + 1) % contour.size()];
            // Horizontal edges cross no sample line, and skipping them keeps the division by y1 -
            // y0 below from being by zero.
            if (a.y == b.y) continue;
            edges.push_back(a.y < b.y ? Edge{a.x - x0, a.y - y0, b.x - x0, b.y - y0, 1}
                                      : Edge{b.x - x0, b.y - y0, a.x - x0, a.y - y0, -1});
        }
    // The order by top lets the row loop take edges with one forward index.
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.y0 < r.y0; });

    // These pointers stay valid because edges is neither grown nor sorted again from here on.
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::vector<float> row(static_cast<std::size_t>(w));
    std::size_t next = 0;
    for (int y = 0; y < h; ++y) {
        while (next < edges.size() && edges[next].y0 < y + 1)
            active.push_back(&edges[next++]);
        // Runs after the additions, so an edge wholly above the box is taken in at row 0 and
        // dropped at once.
        active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->y1 <= y; }),
                     active.end());
        if (active.empty()) continue;
        std::fill(row.begin(), row.end(), 0.0f);
        for (int s = 0; s < kSubRows; ++s) {
            const double sy = y + (s + 0.5) / kSubRows;
            crossings.clear();
            // The half-open test counts a vertex shared by two edges of a descending outline once,
            // not twice, so the winding stays balanced.
            for (const Edge* e : active)
                if (e->y0 <= sy && sy < e->y1)
                    crossings.push_back(
                        {e->x0 + (sy - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->winding});
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            double spanStart = 0;
            // Non-zero rule: a span opens when the winding leaves 0 and closes when it returns.
            // Two overlapping shapes of the same direction run 1, 2, 1, 0 and give one span, so
            // the overlap isn't counted twice.
            for (const Crossing& c : crossings) {
                const int before = winding;
                winding += c.winding;
                if (before == 0 && winding != 0)
                    spanStart = c.x;
                else if (before != 0 && winding == 0)
                    AddSpan(row, spanStart, c.x, 1.0f / kSubRows);
            }
        }
        std::copy(row.begin(), row.end(), coverage.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    // Sums of split spans can round to slightly more than 1.
    for (float& c : coverage)
        c = std::min(c, 1.0f);
    return coverage;
}

Image::Image(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0.0f) {
    if (fill.a > 0.0f)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(x, y, fill);
}

Color Image::Get(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float* p = At(x, y);
    p[0] = std::clamp(c.r, 0.0f, 1.0f);
    p[1] = std::clamp(c.g, 0.0f, 1.0f);
    p[2] = std::clamp(c.b, 0.0f, 1.0f);
    p[3] = std::clamp(c.a, 0.0f, 1.0f);
}

// Source-over for straight alpha: colours are weighted by alpha and divided by the result. With a
// = 0.5 over a pixel of alpha 0.5, kept is 0.25 and alpha 0.75, so the new colour counts for two
// thirds.
void Image::Over(float* p, float r, float g, float b, float a) {
    const float kept = p[3] * (1 - a);
    const float alpha = a + kept;
    // Avoids dividing by zero and leaves the colour of a clear pixel as it was.
    if (alpha <= 0.0f) return;
    p[0] = (r * a + p[0] * kept) / alpha;
    p[1] = (g * a + p[1] * kept) / alpha;
    p[2] = (b * a + p[2] * kept) / alpha;
    p[3] = alpha;
}

void Image::Blend(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a <= 0.0f) return;
    Over(At(x, y), std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
         std::min(c.a, 1.0f));
}

void Image::FillRect(int x0, int y0, int x1, int y1, Color c) {
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x)
            Set(x, y, c);
}

void Image::Disc(Vector2 centre, float radius, Color c) {
    const int x0 = static_cast<int>(std::floor(centre.x - radius - 1)),
              x1 = static_cast<int>(std::ceil(centre.x + radius + 1));
    const int y0 = static_cast<int>(std::floor(centre.y - radius - 1)),
              y1 = static_cast<int>(std::ceil(centre.y + radius + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - centre.x, static_cast<float>(y) + 0.5f - centre.y);
            // A ramp one pixel wide centred on the rim: for radius 5, a pixel centre at distance
            // 4.5 gets 1, at 5 gets 0.5 and at 5.5 gets 0. The margin of 1 in the box leaves room
            // for it.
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
    // The floor keeps a line with equal ends from dividing by zero; t is then 0 and the result is
    // a disc.
    const float len2 = std::max(1e-6f, ab.x * ab.x + ab.y * ab.y);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const Vector2 ap = p - a;
            // Position of the nearest point along the segment. Clamping it to the ends is what
            // makes the caps round.
            const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f);
            const float d = std::hypot(p.x - (a.x + ab.x * t), p.y - (a.y + ab.y * t));
            const float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            if (cover > 0.0f) Blend(x, y, {c.r, c.g, c.b, c.a * cover});
        }
}

void Image::FillPolygon(const std::vector<Vector2>& points, Color c) {
    if (points.size() < 3) return;
    std::vector<float> xs;
    for (int y = 0; y < height_; ++y) {
        const float sy = static_cast<float>(y) + 0.5f;
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector2 a = points[i], b = points[(i + 1) % points.size()];
            // Comparing both ends with <= counts a vertex on the sample line once and skips
            // horizontal edges, so crossings come in pairs.
            if ((a.y <= sy) != (b.y <= sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Takes pixels whose centre is in [xs[i], xs[i + 1]): 1.5 to 4.5 fills 1, 2 and 3, so
        // polygons sharing an edge don't blend a pixel twice.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5f));
                 x < static_cast<int>(std::ceil(xs[i + 1] - 0.5f)); ++x)
                Blend(x, y, c);
    }
}

void Image::Fill(const Path& path, const Paint& paint, float opacity, double paintScale) {
    // Starts inside out, so a path without points gives an empty box and returns below.
    double minX = width_, minY = height_, maxX = 0, maxY = 0;
    for (const auto& contour : path.contours())
        for (const Point& p : contour) {
            minX = std::min(minX, p.x), minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
        }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX))),
              y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(maxY)) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    const std::vector<float> coverage = Coverage(path, x0, y0, x1, y1);
    const int w = x1 - x0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float c = coverage[static_cast<std::size_t>(y - y0) * w + (x - x0)] * opacity;
            if (c <= 0.0f) continue;
            // The paint is sampled at the pixel centre: with paintScale 4, pixel 10 asks for 10.5
            // / 4 = 2.625.
            const Rgba colour = paint.At((x + 0.5) / paintScale, (y + 0.5) / paintScale);
            Over(At(x, y), colour.r, colour.g, colour.b, colour.a * c);
        }
}

void Image::Draw(const Image& other, int x, int y) {
    for (int sy = 0; sy < other.height_; ++sy)
        for (int sx = 0; sx < other.width_; ++sx) {
            const int dx = x + sx, dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            const float* s = &other.pixels_[(static_cast<std::size_t>(sy) * other.width_ + sx) * 4];
            if (s[3] > 0.0f) Over(At(dx, dy), s[0], s[1], s[2], s[3]);
        }
}

std::vector<std::uint8_t> Image::ToRgba8() const {
    std::vector<std::uint8_t> out(pixels_.size());
    // Clamped here because Fill passes paint colours to Over unclamped; 0.5 becomes 127.5 and
    // rounds to 128.
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(pixels_[i], 0.0f, 1.0f) * 255.0f));
    return out;
}

std::string Image::EncodePng() const {
    const std::vector<std::uint8_t> pixels = ToRgba8();
    // Needs the tools:: prefix, since the member of the same name hides the free function.
    return tools::EncodePng(width_, height_, pixels.data());
}

std::uintmax_t Image::SavePng(const std::filesystem::path& file) const {
    const std::vector<std::uint8_t> pixels = ToRgba8();
    return WritePng(file, width_, height_, pixels.data());
}

} // namespace tools
