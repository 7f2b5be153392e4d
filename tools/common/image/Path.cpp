// Curve flattening and shape construction. Contours are closed implicitly by the rasteriser.
#include "tools/common/image/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {

namespace {

// Builds outlines as lists of straight segments. The drawing calls append to the last contour
// while open_ is set, and curves are cut into short lines passed to LineTo. The shape functions
// make whole contours and turn them the same way with Orient; Stroke relies on this to lay many
// overlapping pieces that fill as one. MoveTo, LineTo and the curves keep the direction the caller
// draws in.
constexpr double kRadians = std::numbers::pi / 180.0;

// One step per 1.5 units of length, within 4 to 96: a length of 30 gives 20 steps. Callers pass
// the length of the control polygon, which is never shorter than the curve.
int CurveSteps(double length) {
    return std::clamp(static_cast<int>(length / 1.5), 4, 96);
}

double Distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Consistent winding (positive area in screen space), so overlapping pieces add up under non-zero.
void Orient(Path::Contour& contour) {
    double area = 0;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const Point& a = contour[i];
        const Point& b = contour[(i + 1) % contour.size()];
        // Shoelace sum, twice the signed area. With y down, a positive sum means clockwise on
        // screen.
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(contour.begin(), contour.end());
}

} // namespace

Path& Path::MoveTo(double x, double y) {
    contours_.push_back({{x, y}});
    open_ = true;
    return *this;
}

Path& Path::LineTo(double x, double y) {
    // After Close or Add, and on a new path, the point starts a contour of its own instead of
    // joining the last one.
    if (!open_)
        MoveTo(x, y);
    else
        contours_.back().push_back({x, y});
    return *this;
}

Path& Path::QuadTo(double cx, double cy, double x, double y) {
    // Needs a contour to start from, so MoveTo must come first. The point is copied because LineTo
    // may reallocate the contour it sits in.
    const Point from = contours_.back().back();
    const int steps = CurveSteps(Distance(from, {cx, cy}) + Distance({cx, cy}, {x, y}));
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps, u = 1 - t;
        LineTo(u * u * from.x + 2 * u * t * cx + t * t * x, u * u * from.y + 2 * u * t * cy + t * t * y);
    }
    return *this;
}

Path& Path::CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    const Point from = contours_.back().back();
    const int steps = CurveSteps(Distance(from, {c1x, c1y}) + Distance({c1x, c1y}, {c2x, c2y}) +
                                 Distance({c2x, c2y}, {x, y}));
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps, u = 1 - t;
        LineTo(u * u * u * from.x + 3 * u * u * t * c1x + 3 * u * t * t * c2x + t * t * t * x,
               u * u * u * from.y + 3 * u * u * t * c1y + 3 * u * t * t * c2y + t * t * t * y);
    }
    return *this;
}

Path& Path::Close() {
    open_ = false;
    return *this;
}

Path& Path::Add(const Path& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    open_ = false;
    return *this;
}

Path Path::Circle(double cx, double cy, double r) {
    return Ellipse(cx, cy, r, r);
}

Path Path::Ellipse(double cx, double cy, double rx, double ry, double rotation) {
    Path path;
    // A circle of radius 50 gets 120 points; small ones keep at least 24 and large ones stop at
    // 256.
    const int steps = std::clamp(static_cast<int>((rx + ry) * 1.2), 24, 256);
    const double c = std::cos(rotation * kRadians), s = std::sin(rotation * kRadians);
    Contour contour;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * std::numbers::pi * i / steps;
        const double x = rx * std::cos(a), y = ry * std::sin(a);
        contour.push_back({cx + x * c - y * s, cy + x * s + y * c});
    }
    Orient(contour);
    path.contours_.push_back(contour);
    return path;
}

Path Path::RoundedRect(double x, double y, double w, double h, double radius) {
    // At half the shorter side the corner arcs meet, so a larger radius would make them overlap.
    radius = std::clamp(radius, 0.0, std::min(w, h) / 2);
    Path path;
    Contour contour;
    const int steps = std::max(4, static_cast<int>(radius));
    // Clockwise from the top right, matching the arcs below: corner 0 sweeps from -90 (up) to 0
    // degrees (right), and each next corner starts 90 further on. The straight sides come from
    // joining one arc's end to the next one's start.
    const Point centres[4] = {{x + w - radius, y + radius},
                              {x + w - radius, y + h - radius},
                              {x + radius, y + h - radius},
                              {x + radius, y + radius}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= steps; ++i) {
            const double a = (-90.0 + 90.0 * corner + 90.0 * i / steps) * kRadians;
            contour.push_back(
                {centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
        }
    Orient(contour);
    path.contours_.push_back(contour);
    return path;
}

Path Path::Polygon(const std::vector<Point>& points) {
    Path path;
    Contour contour = points;
    Orient(contour);
    path.contours_.push_back(contour);
    return path;
}

Path Path::Star(double cx, double cy, double outer, double inner, int points, double rotation) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        // The -90 puts the first outer point at the top. Five points make 10 corners 36 degrees
        // apart, outer and inner in turn.
        const double a = (rotation - 90.0 + 180.0 * i / points) * kRadians;
        const double r = i % 2 == 0 ? outer : inner;
        corners.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Polygon(corners);
}

Path Path::Stroke(const std::vector<Point>& points, double width, bool closed) {
    Path path;
    const double half = width / 2;
    // For an open stroke without points this wraps to a huge number; the size check in the loop
    // condition stops it from running.
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments && points.size() > 1; ++i) {
        const Point a = points[i], b = points[(i + 1) % points.size()];
        const double length = Distance(a, b);
        // Repeated points have no direction to take a normal from; their discs still cover the
        // spot.
        if (length < 1e-9) continue;
        // Normal of the segment, scaled to half the width, to offset both ends to either side.
        const double nx = -(b.y - a.y) / length * half, ny = (b.x - a.x) / length * half;
        path.Add(Polygon(
            {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}));
    }
    // Round joins and caps.
    for (const Point& p : points)
        path.Add(Circle(p.x, p.y, half));
    return path;
}

Path Path::Outline(double width) const {
    Path out;
    for (const Contour& contour : contours_)
        out.Add(Stroke(contour, width, true));
    return out;
}

Path Path::Translated(double dx, double dy) const {
    Path out = *this;
    for (Contour& contour : out.contours_)
        for (Point& p : contour)
            p = {p.x + dx, p.y + dy};
    return out;
}

Path Path::Scaled(double sx, double sy, double cx, double cy) const {
    Path out = *this;
    for (Contour& contour : out.contours_) {
        for (Point& p : contour)
            p = {cx + (p.x - cx) * sx, cy + (p.y - cy) * sy};
        // Mirroring on one axis flips the direction; reversing restores it, so the contour still
        // adds up with others under non-zero winding.
        if (sx * sy < 0) std::reverse(contour.begin(), contour.end());
    }
    return out;
}

Path Path::Rotated(double degrees, double cx, double cy) const {
    Path out = *this;
    const double c = std::cos(degrees * kRadians), s = std::sin(degrees * kRadians);
    for (Contour& contour : out.contours_)
        for (Point& p : contour) {
            const double x = p.x - cx, y = p.y - cy;
            // With y down, positive degrees turn clockwise on screen: at 90, a point to the right
            // of the centre moves below it.
            p = {cx + x * c - y * s, cy + x * s + y * c};
        }
    return out;
}

} // namespace tools
