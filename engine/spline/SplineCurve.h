// A closed (or open) Catmull-Rom curve through knots, parametrised by arc length through a lookup table.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/spline/SampleGrid.h"

#include <vector>

namespace engine {

enum class SplineInterpolation { CatmullRom, Centripetal };

// Where a position meets the curve: the closest curve point, how far along the curve it lies (0 at knot 0,
// 1 back at knot 0 for a closed curve), the curve (knot) index it lies on and the unit tangent there.
struct SplineHit {
    Vector3 point;
    float normalizedDistance = 0.0f;
    int knot = 0;
    Vector3 tangent;
    // The lookup sample the search started from; handed back as the next search's hint.
    int sample = -1;
};

class SplineCurve {
public:
    // Lookup-table samples per curve; enough that the chord error of a track corner stays below a centimetre.
    static constexpr int kSamplesPerCurve = 32;

    SplineCurve() = default;
    SplineCurve(std::vector<Vector3> knots, bool closed,
                SplineInterpolation interpolation = SplineInterpolation::Centripetal);

    void SetKnots(std::vector<Vector3> knots, bool closed,
                  SplineInterpolation interpolation = SplineInterpolation::Centripetal);
    const std::vector<Vector3>& knots() const { return knots_; }
    bool closed() const { return closed_; }
    SplineInterpolation interpolation() const { return interpolation_; }
    // Curve k runs from knot k to knot k + 1 (to knot 0 for the last curve of a closed spline).
    int curveCount() const;
    bool valid() const { return curveCount() > 0; }

    // Whole length in world units.
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    // Distance along the curve from knot 0 to the start of curve k.
    float curveStartDistance(int curve) const;

    // Point on curve k at the curve's own parameter u in [0, 1] (not arc length).
    Vector3 Evaluate(int curve, float u) const;
    Vector3 EvaluateTangent(int curve, float u) const;

    // t in [0, 1] is the fraction of the whole length; a closed curve wraps t, an open one clamps it.
    Vector3 GetPointAtNormalizedDistance(float t) const;
    Vector3 GetTangentAtNormalizedDistance(float t) const;
    // Curve index and parameter at a distance along the curve.
    void Locate(float distance, int& curve, float& u) const;

    // Closest curve point to a position. A coarse pass over the lookup table (through its grid) finds the
    // sample, `iterations` bisection steps refine it between its neighbours. nearSample, the last answer's
    // sample for a position that moved on a little, shortens the coarse pass without changing its answer.
    SplineHit NearestPoint(Vector3 position, int iterations = 10, int nearSample = -1) const;

private:
    // A curve's point as a polynomial in u: c[0] + c[1] u + c[2] u^2 + c[3] u^3, per axis.
    struct Cubic {
        double c[4][3] = {};
    };

    Vector3 Knot(int index) const;
    // The Barry-Goldman pyramid itself; evaluated only to build the cubics.
    Vector3 EvaluatePyramid(int curve, float u) const;
    void BuildCubics();
    float WrapDistance(float distance) const;
    float DistanceAt(int curve, float u) const;
    void BuildLookUpTable();

    std::vector<Vector3> knots_;
    bool closed_ = true;
    SplineInterpolation interpolation_ = SplineInterpolation::Centripetal;
    // Per sample (curveCount × kSamplesPerCurve + 1): position and distance from knot 0.
    std::vector<Cubic> cubics_;
    std::vector<Vector3> samples_;
    std::vector<float> cumulative_;
    SampleGrid grid_;
};

} // namespace engine
