// The track path component: a spline curve carried by a scene object, queried in the object's local space.
#pragma once

#include "engine/scene/Component.h"
#include "engine/spline/SplineCurve.h"

namespace engine {

class Spline : public Component {
public:
    Spline();

    void SetKnots(std::vector<Vector3> knots, bool closed,
                  SplineInterpolation interpolation = SplineInterpolation::Centripetal) {
        curve_.SetKnots(std::move(knots), closed, interpolation);
    }
    const SplineCurve& curve() const { return curve_; }

    // Length of the whole path; for a closed track path this is curve 0's lap from the start line round.
    float length() const { return curve_.length(); }
    Vector3 GetPointAtNormalizedDistance(float t) const { return curve_.GetPointAtNormalizedDistance(t); }
    Vector3 GetTangentAtNormalizedDistance(float t) const { return curve_.GetTangentAtNormalizedDistance(t); }
    SplineHit NearestPoint(Vector3 position, int iterations = 10, int nearSample = -1) const {
        return curve_.NearestPoint(position, iterations, nearSample);
    }

private:
    SplineCurve curve_;
};

} // namespace engine
