// Scanline coverage and source-over blending.
#include "tools/media/image/Canvas.h"

#include <algorithm>
#include <cmath>

namespace media {

namespace {

// Rasterises vector paths into per-pixel coverage and blends paint through it. Fill bounds the
// path, asks Coverage for that box, scales the result by opacity and paint alpha, and lays the
// colour over what is there; Draw applies the same blend to another canvas's pixels. Coverage runs
// 16 sample lines through each pixel row and has AddSpan add the exact width of every inside
// stretch. Pixels stay premultiplied throughout, so ToRgba8 and PixelAt divide by alpha on the way
// out.
constexpr int kSubRows = 16;

// Stored top to bottom (y0 < y1) in box coordinates; winding remembers the contour's original
// direction, 1 for down and -1 for up.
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
    // After clamping, b can equal n, one past the last pixel, which is why the final write below
    // is guarded.
    a = std::clamp(a, 0.0, static_cast<double>(n));
    b = std::clamp(b, 0.0, static_cast<double>(n));
    if (b <= a) return;
    const int ia = static_cast<int>(a), ib = static_cast<int>(b);
    if (ia == ib) {
        row[ia] += w * static_cast<float>(b - a);
        return;
    }
    // A span from 1.25 to 3.5 gives pixel 1 0.75w, pixel 2 the full w and pixel 3 0.5w.
    row[ia] += w * static_cast<float>(ia + 1 - a);
    for (int i = ia + 1; i < ib; ++i)
        row[i] += w;
    if (ib < n) row[ib] += w * static_cast<float>(b - ib);
}

} // namespace

std::vector<float> Coverage(const Path& path, int x0, int y0, int x1, int y1) {
    const int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
    std::vector<float> coverage(static_cast<std::size_t>(w) * h, 0.0f);
    std::vector<Edge> edges;
    for (const auto& contour : path.contours())
        for (std::size_t i = 0; i < contour.size(); ++i) {
            // The modulo joins the last point to the first, so every contour is filled as closed.
            // Horizontal edges are skipped: no sample line crosses them, and their zero height
            // would be a divisor below.
            const Point a = contour[i], b = contour[(i + 1) % contour.size()];
            if (a.y == b.y) continue;
            edges.push_back(a.y < b.y ? Edge{a.x - x0, a.y - y0, b.x - x0, b.y - y0, 1}
                                      : Edge{b.x - x0, b.y - y0, a.x - x0, a.y - y0, -1});
        }
    // Sorting by top lets the row loop admit each edge once with a single moving index. The vector
    // must not grow after this, because active holds pointers into it.
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.y0 < r.y0; });

    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::vector<float> row(static_cast<std::size_t>(w));
    std::size_t next = 0;
    for (int y = 0; y < h; ++y) {
        while (next < edges.size() && edges[next].y0 < y + 1)
            active.push_back(&edges[next++]);
        // Edges that end at or above this row's top can't meet it or any later row.
        active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->y1 <= y; }),
                     active.end());
        // Coverage starts out zeroed, so a row without edges is already right.
        if (active.empty()) continue;
        std::fill(row.begin(), row.end(), 0.0f);
        for (int s = 0; s < kSubRows; ++s) {
            // Sample lines sit at the centres of the sub-rows: row 3 is sampled from 3.03125 to
            // 3.96875.
            const double sy = y + (s + 0.5) / kSubRows;
            crossings.clear();
            // The half-open test counts a vertex shared by two stacked edges once. Counting it
            // twice or not at all would leave the winding unbalanced and spill or lose a span.
            for (const Edge* e : active)
                if (e->y0 <= sy && sy < e->y1)
                    crossings.push_back(
                        {e->x0 + (sy - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->winding});
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            // A span opens when the winding leaves zero and closes when it returns. Crossings at
            // 2, 4, 6, 8 with windings 1, 1, -1, -1 give one span 2 to 8; with 1, -1, 1, -1 they
            // give 2 to 4 and 6 to 8.
            int winding = 0;
            double spanStart = 0;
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
    // Adding up many float weights can end slightly above 1.
    for (float& c : coverage)
        c = std::min(c, 1.0f);
    return coverage;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void Canvas::Fill(const Path& path, const Paint& paint, float opacity, double paintScale) {
    // The bounds start inverted, so a path with no points ends up with x1 <= x0 and returns before
    // any coverage is computed.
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
            // Paint is looked up at the pixel's centre in its own units: at paintScale 4, pixel 10
            // reads 2.625.
            const Rgba colour = paint.At((x + 0.5) / paintScale, (y + 0.5) / paintScale);
            const float a = colour.a * c;
            float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
            // Paint colour is straight, so it is multiplied by a here, while the stored pixel
            // already carries its alpha. Red at a = 0.5 over opaque white gives (1, 0.5, 0.5) with
            // alpha 1.
            p[0] = colour.r * a + p[0] * (1 - a);
            p[1] = colour.g * a + p[1] * (1 - a);
            p[2] = colour.b * a + p[2] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
}

// Pixels that land outside this canvas are skipped, so offsets may be negative or hang over an
// edge. The source is premultiplied already and is added without another alpha factor.
void Canvas::Draw(const Canvas& other, int x, int y) {
    for (int sy = 0; sy < other.height_; ++sy)
        for (int sx = 0; sx < other.width_; ++sx) {
            const int dx = x + sx, dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            const float* s = &other.pixels_[(static_cast<std::size_t>(sy) * other.width_ + sx) * 4];
            float* d = &pixels_[(static_cast<std::size_t>(dy) * width_ + dx) * 4];
            for (int k = 0; k < 4; ++k)
                d[k] = s[k] + d[k] * (1 - s[3]);
        }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> out(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        const float a = std::clamp(pixels_[i + 3], 0.0f, 1.0f);
        for (int k = 0; k < 3; ++k) {
            // Zero alpha has no recoverable colour and would divide by zero, so such pixels become
            // transparent black.
            const float straight = a > 0 ? pixels_[i + k] / a : 0.0f;
            out[i + k] = static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
        }
        out[i + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    }
    return out;
}

// Does no bounds check: x and y must lie inside the canvas. Unlike ToRgba8, it returns the values
// unclamped.
Rgba Canvas::PixelAt(int x, int y) const {
    const float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    const float a = p[3];
    return a > 0 ? Rgba{p[0] / a, p[1] / a, p[2] / a, a} : Rgba{0, 0, 0, 0};
}

} // namespace media
