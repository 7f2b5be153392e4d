// Shadow, outline and body in the order a cartoon inker would lay them.
#include "tools/media/image/Ink.h"

#include <algorithm>
#include <cmath>

namespace media {

// Paints cartoon shapes in layers, each call blending over the last, so the order of calls decides
// what is visible. Shape lays a shadow offset down and to the right, widened by the outline to
// match the inked silhouette, then passes to Detail for ink and body; Flat fills without ink, and
// the remaining painters build on these two. Paths go through ToPixels, while scale_ lets Fill
// look paints up in unscaled units.
void Ink::Shape(const Path& path, const Paint& body, bool shadow) {
    if (shadow) {
        const double offset = std::max(1.2, outline_ * 0.9);
        Path drop = path.Translated(offset * 0.35, offset);
        drop.Add(drop.Outline(outline_ * 2));
        canvas_.Fill(ToPixels(drop), Rgba::Hex(0x1A0F2A, 0.28f), 1.0f, scale_);
    }
    Detail(path, body);
}

// A negative outline means the default width, and 0 means no ink. The stroke is doubled because
// the body then covers its inner half: width 3 strokes 6 and leaves 3 showing.
void Ink::Detail(const Path& path, const Paint& body, double outline) {
    const double width = outline < 0 ? outline_ : outline;
    if (width > 0) canvas_.Fill(ToPixels(path.Outline(width * 2)), kInk, 1.0f, scale_);
    canvas_.Fill(ToPixels(path), body, 1.0f, scale_);
}

void Ink::Flat(const Path& path, const Paint& paint, float opacity) {
    canvas_.Fill(ToPixels(path), paint, opacity, scale_);
}

// The gradient is circular with the longer radius, so the fade reaches zero only at the ellipse's
// long ends.
void Ink::Gloss(double cx, double cy, double rx, double ry, float strength, double rotation) {
    Flat(Path::Ellipse(cx, cy, rx, ry, rotation),
         Paint::Radial({cx, cy}, std::max(rx, ry),
                       {{0.0f, kWhite.WithAlpha(strength)}, {1.0f, kWhite.WithAlpha(0.0f)}}));
}

void Ink::Line(const std::vector<Point>& points, double width, const Rgba& colour) {
    Flat(Path::Stroke(points, width, false), colour);
}

void Ink::Eye(double cx, double cy, double r, double dx, double dy) {
    Detail(Path::Ellipse(cx, cy, r * 0.85, r), kWhite, std::max(0.8, outline_ * 0.6));
    const double pr = r * 0.62;
    // dx and dy steer the gaze, with 1 as a full look aside. For r = 10 that shifts the pupil by
    // 2.5, and its 5.58 half-width still ends inside the white's 8.5.
    const double px = cx + dx * r * 0.25, py = cy + dy * r * 0.25 + r * 0.1;
    Flat(Path::Ellipse(px, py, pr * 0.9, pr),
         Paint::Vertical(py - pr, py + pr, Rgba::Hex(0x3B2A55), Rgba::Hex(0x120A1E)));
    Flat(Path::Circle(px - pr * 0.35, py - pr * 0.4, pr * 0.36), kWhite);
    Flat(Path::Circle(px + pr * 0.35, py + pr * 0.35, pr * 0.16), kWhite.WithAlpha(0.85f));
}

Paint Ink::Shaded(const Rgba& base, double top, double bottom, float light, float dark) {
    return Paint::Vertical(top, bottom, base.Shade(light), base.Shade(-dark));
}

} // namespace media
