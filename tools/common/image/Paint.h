// What a fill is painted with: a flat colour, or a linear or radial gradient through colour stops.
#pragma once

#include "tools/common/image/Color.h"
#include "tools/common/image/Path.h"

#include <utility>
#include <vector>

namespace tools {

class Paint {
public:
    Paint(const Rgba& colour) : stops_{{0.0f, colour}} {} // NOLINT: a colour is a paint
    static Paint Linear(Point from, Point to, std::vector<std::pair<float, Rgba>> stops);
    static Paint Radial(Point centre, double radius, std::vector<std::pair<float, Rgba>> stops);
    // A vertical gradient from top to bottom colour between two heights: the everyday cartoon shading.
    static Paint Vertical(double top, double bottom, const Rgba& topColour, const Rgba& bottomColour);

    Rgba At(double x, double y) const;

private:
    enum class Kind { Solid, Linear, Radial };
    Paint() = default;
    Rgba Stop(float t) const;

    Kind kind_ = Kind::Solid;
    Point a_{}, b_{};
    double radius_ = 1;
    std::vector<std::pair<float, Rgba>> stops_;
};

} // namespace tools
