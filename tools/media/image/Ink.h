// The cartoon look in a few calls: shapes with a soft drop shadow, a plum ink outline, a gradient body
// and a glossy highlight. Painters draw in design units (a 100-unit icon box, say); the ink scales them
// to the canvas, so one painter serves a big and a small sprite alike.
#pragma once

#include "tools/media/image/Drawing.h"

#include <vector>

namespace media {

class Ink {
public:
    // scale: pixels per design unit; outline: ink width in design units.
    Ink(Image& canvas, double scale, double outline) : canvas_(canvas), scale_(scale), outline_(outline) {}

    double outline() const { return outline_; }

    // Shadow (offset down), ink outline, then the body.
    void Shape(const Path& path, const Paint& body, bool shadow = true);
    // Outline and body without a shadow (details on top of a body); outline < 0 uses the ink width.
    void Detail(const Path& path, const Paint& body, double outline = -1);
    void Flat(const Path& path, const Paint& paint, float opacity = 1.0f);
    // A white sheen: an ellipse fading to clear, for the glossy top of a shape.
    void Gloss(double cx, double cy, double rx, double ry, float strength = 0.55f, double rotation = 0);
    // A line of colour (mouths, whiskers, cracks), round-capped.
    void Line(const std::vector<Point>& points, double width, const Rgba& colour = kInk);
    // An eye: white, a big pupil looking (dx, dy), and two sparkles.
    void Eye(double cx, double cy, double r, double dx = 0, double dy = 0);
    // Body shaded from a lighter top to a darker bottom within [top, bottom].
    static Paint Shaded(const Rgba& base, double top, double bottom, float light = 0.3f, float dark = 0.18f);

private:
    Path ToPixels(const Path& path) const { return path.Scaled(scale_, scale_); }

    Image& canvas_;
    double scale_;
    double outline_;
};

} // namespace media
