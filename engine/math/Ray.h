// A half-line from an origin along a unit direction (picking, camera rays, physics queries).
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction; // unit length

    constexpr Ray() = default;
    Ray(Vector3 anOrigin, Vector3 aDirection) : origin(anOrigin), direction(aDirection.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
