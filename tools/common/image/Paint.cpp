// Gradient evaluation.
#include "tools/common/image/Paint.h"

#include <algorithm>
#include <cmath>

namespace tools {

// Builds gradients and finds their colour at a point. At turns the point into a position from 0 to
// 1, along the line a_ to b_ or as distance from a_ over radius_, and Stop mixes the two stops
// around it. Stops must be non-empty and in ascending order, as Stop takes the first one at or
// past t.
Paint Paint::Linear(Point from, Point to, std::vector<std::pair<float, Rgba>> stops) {
    Paint paint;
    paint.kind_ = Kind::Linear;
    paint.a_ = from;
    paint.b_ = to;
    paint.stops_ = std::move(stops);
    return paint;
}

Paint Paint::Radial(Point centre, double radius, std::vector<std::pair<float, Rgba>> stops) {
    Paint paint;
    paint.kind_ = Kind::Radial;
    paint.a_ = centre;
    paint.radius_ = radius;
    paint.stops_ = std::move(stops);
    return paint;
}

Paint Paint::Vertical(double top, double bottom, const Rgba& topColour, const Rgba& bottomColour) {
    return Linear({0, top}, {0, bottom}, {{0.0f, topColour}, {1.0f, bottomColour}});
}

Rgba Paint::Stop(float t) const {
    if (stops_.size() == 1 || t <= stops_.front().first) return stops_.front().second;
    for (std::size_t i = 1; i < stops_.size(); ++i)
        if (t <= stops_[i].first) {
            // With stops at 0.2 and 0.6, t = 0.3 mixes a quarter of the second colour into the
            // first.
            const auto& [t0, c0] = stops_[i - 1];
            const auto& [t1, c1] = stops_[i];
            return Rgba::Mix(c0, c1, t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f);
        }
    return stops_.back().second;
}

Rgba Paint::At(double x, double y) const {
    switch (kind_) {
    case Kind::Solid:
        return stops_.front().second;
    case Kind::Linear: {
        const double dx = b_.x - a_.x, dy = b_.y - a_.y;
        const double length2 = dx * dx + dy * dy;
        // Equal end points give the first stop's colour everywhere.
        const double t = length2 > 0 ? ((x - a_.x) * dx + (y - a_.y) * dy) / length2 : 0;
        return Stop(static_cast<float>(std::clamp(t, 0.0, 1.0)));
    }
    case Kind::Radial:
        return Stop(static_cast<float>(std::clamp(std::hypot(x - a_.x, y - a_.y) / radius_, 0.0, 1.0)));
    }
    return stops_.front().second;
}

} // namespace tools
