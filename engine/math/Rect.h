// Axis-aligned rectangle: x, y is the lower-left corner (viewports, texture rectangles).
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Describes a rectangle by one corner and a size, from which the far edges and centre are computed
// on demand.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float ax, float ay, float aWidth, float aHeight)
        : x(ax), y(ay), width(aWidth), height(aHeight) {}

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Lower edges are inside and upper edges outside, so rectangles sharing an edge never both
    // claim a point: (0, 0, 10, 10) holds (0, 5) but not (10, 5).
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
    }
};

inline bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace engine
