// Vector outlines: closed contours of points in pixels (y down), built from lines and curves and the
// common shapes, flattened finely enough for anti-aliased fills at the sizes the atlas uses.
#pragma once

#include <vector>

namespace tools {

struct Point {
    double x = 0, y = 0;
};

class Path {
public:
    using Contour = std::vector<Point>;

    Path& MoveTo(double x, double y);
    Path& LineTo(double x, double y);
    Path& QuadTo(double cx, double cy, double x, double y);
    Path& CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    Path& Close();
    Path& Add(const Path& other);

    static Path Circle(double cx, double cy, double r);
    // rotation in degrees, clockwise on screen.
    static Path Ellipse(double cx, double cy, double rx, double ry, double rotation = 0);
    static Path RoundedRect(double x, double y, double w, double h, double radius);
    static Path Polygon(const std::vector<Point>& points);
    static Path Star(double cx, double cy, double outer, double inner, int points, double rotation = 0);
    // A closed ring of round-capped segments along the points: strokes and outlines.
    static Path Stroke(const std::vector<Point>& points, double width, bool closed);

    // The path's own contours as outlines of the given width (what an ink line around it covers).
    Path Outline(double width) const;
    Path Translated(double dx, double dy) const;
    Path Scaled(double sx, double sy, double cx = 0, double cy = 0) const;
    Path Rotated(double degrees, double cx, double cy) const;

    const std::vector<Contour>& contours() const { return contours_; }

private:
    std::vector<Contour> contours_;
    bool open_ = false;
};

} // namespace tools
