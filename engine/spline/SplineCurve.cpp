// Catmull-Rom evaluation (Barry-Goldman form, uniform or centripetal knots), arc-length table and queries.
#include "engine/spline/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Parameter spacing between two neighbouring knots. Uniform curves use 1 whatever the chord; for
// centripetal ones, knots 9 units apart get an interval of 3. The result must stay above zero,
// because Blend divides by sums of these intervals.
float KnotInterval(Vector3 a, Vector3 b, SplineInterpolation interpolation) {
    if (interpolation == SplineInterpolation::CatmullRom) return 1.0f;
    // Centripetal: the square root of the chord length, with a floor so coincident knots stay finite.
    return std::max(std::sqrt(Vector3::Distance(a, b)), 1e-4f);
}

// Straight line through a at ta and b at tb, read at t. Outside ta..tb it extrapolates with one
// negative weight, which EvaluatePyramid relies on for its outer pairs. ta and tb must differ.
Vector3 Blend(Vector3 a, Vector3 b, float ta, float tb, float t) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

// fmod(x, period) without its cost in the nearest-point search, where x stays below three periods: there
// each subtraction is exact, so the answer is the very same number.
float WrapSample(float x, float period) {
    // fmod keeps the sign of x, so a negative input stays negative; callers add one period
    // beforehand and clamp afterwards.
    if (x < 0.0f || x >= 3.0f * period) return std::fmod(x, period);
    if (x >= 2.0f * period) return x - 2.0f * period;
    if (x >= period) return x - period;
    return x;
}

} // namespace

SplineCurve::SplineCurve(std::vector<Vector3> knots, bool closed, SplineInterpolation interpolation) {
    SetKnots(std::move(knots), closed, interpolation);
}

// The cubics, samples, distances and grid all derive from these three fields, so the rebuild comes
// last, once all of them hold their new values.
void SplineCurve::SetKnots(std::vector<Vector3> knots, bool closed, SplineInterpolation interpolation) {
    knots_ = std::move(knots);
    closed_ = closed;
    interpolation_ = interpolation;
    BuildLookUpTable();
}

int SplineCurve::curveCount() const {
    const int n = static_cast<int>(knots_.size());
    // A closed path has one more curve, from the last knot back to the first: 4 knots make 4
    // curves closed, 3 open.
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

// Gives the neighbours a curve needs beyond the ends of the list. A closed path wraps round; the
// second modulo is there because % keeps the sign, so with 4 knots index -1 becomes 3. An open
// path mirrors the inner neighbour through the end knot: knots at 0 and 10 give -10 before the
// start. That needs at least two knots.
Vector3 SplineCurve::Knot(int index) const {
    const int n = static_cast<int>(knots_.size());
    if (closed_) return knots_[static_cast<std::size_t>(((index % n) + n) % n)];
    if (index < 0) return knots_[0] * 2.0f - knots_[1];
    if (index >= n)
        return knots_[static_cast<std::size_t>(n - 1)] * 2.0f - knots_[static_cast<std::size_t>(n - 2)];
    return knots_[static_cast<std::size_t>(index)];
}

// Curve number `curve` runs from p1 at u = 0 to p2 at u = 1, with p0 and p3 only shaping it. Three
// rounds of blending narrow four knots to three points, then two, then one.
Vector3 SplineCurve::EvaluatePyramid(int curve, float u) const {
    const Vector3 p0 = Knot(curve - 1), p1 = Knot(curve), p2 = Knot(curve + 1), p3 = Knot(curve + 2);
    const float t0 = 0.0f;
    const float t1 = t0 + KnotInterval(p0, p1, interpolation_);
    const float t2 = t1 + KnotInterval(p1, p2, interpolation_);
    const float t3 = t2 + KnotInterval(p2, p3, interpolation_);
    const float t = t1 + (t2 - t1) * u;
    const Vector3 a1 = Blend(p0, p1, t0, t1, t);
    const Vector3 a2 = Blend(p1, p2, t1, t2, t);
    const Vector3 a3 = Blend(p2, p3, t2, t3, t);
    const Vector3 b1 = Blend(a1, a2, t0, t2, t);
    const Vector3 b2 = Blend(a2, a3, t1, t3, t);
    return Blend(b1, b2, t1, t2, t);
}

void SplineCurve::BuildCubics() {
    // Each curve is a cubic in u; read it off at u = 0, 1/3, 2/3, 1 (Newton's forward differences),
    // in double precision so a straight road stays exactly as long as it is.
    cubics_.clear();
    for (int c = 0; c < curveCount(); ++c) {
        const Vector3 p[4] = {EvaluatePyramid(c, 0.0f), EvaluatePyramid(c, 1.0f / 3.0f),
                              EvaluatePyramid(c, 2.0f / 3.0f), EvaluatePyramid(c, 1.0f)};
        Cubic cubic;
        for (int axis = 0; axis < 3; ++axis) {
            const double y0 = p[0][axis], y1 = p[1][axis], y2 = p[2][axis], y3 = p[3][axis];
            // Evenly spaced values 0, 1, 2, 3 give d1 = 1 and d2 = d3 = 0, so the cubic reduces to
            // 3u.
            const double d1 = y1 - y0, d2 = y2 - 2.0 * y1 + y0, d3 = y3 - 3.0 * y2 + 3.0 * y1 - y0;
            // p(u) = y0 + d1 s + d2 s(s-1)/2 + d3 s(s-1)(s-2)/6 with s = 3u, expanded in powers of u.
            cubic.c[0][axis] = y0;
            cubic.c[1][axis] = 3.0 * d1 - 1.5 * d2 + d3;
            cubic.c[2][axis] = 4.5 * d2 - 4.5 * d3;
            cubic.c[3][axis] = 4.5 * d3;
        }
        cubics_.push_back(cubic);
    }
}

// Reads the stored cubic instead of blending knots again, so BuildCubics must have run for the
// current knots. The curve index is not checked.
Vector3 SplineCurve::Evaluate(int curve, float u) const {
    const Cubic& k = cubics_[static_cast<std::size_t>(curve)];
    const double v = u;
    Vector3 point;
    for (int axis = 0; axis < 3; ++axis)
        point[axis] =
            static_cast<float>(k.c[0][axis] + (k.c[1][axis] + (k.c[2][axis] + k.c[3][axis] * v) * v) * v);
    return point;
}

// Derivative of the same cubic, c1 + 2 c2 u + 3 c3 u², normalized so that only the direction
// remains and not the speed in u.
Vector3 SplineCurve::EvaluateTangent(int curve, float u) const {
    const Cubic& k = cubics_[static_cast<std::size_t>(curve)];
    const double v = u;
    Vector3 slope;
    for (int axis = 0; axis < 3; ++axis)
        slope[axis] = static_cast<float>(k.c[1][axis] + (2.0 * k.c[2][axis] + 3.0 * k.c[3][axis] * v) * v);
    return slope.normalized();
}

void SplineCurve::BuildLookUpTable() {
    samples_.clear();
    cumulative_.clear();
    // The samples are empty here, so this empties the grid too; the early return below then leaves
    // no indices from earlier knots.
    grid_.Build(samples_);
    // Must come before the sampling loop, since Evaluate reads the cubics.
    BuildCubics();
    const int curves = curveCount();
    if (curves == 0) return;
    samples_.reserve(static_cast<std::size_t>(curves * kSamplesPerCurve + 1));
    cumulative_.reserve(samples_.capacity());
    float total = 0.0f;
    for (int c = 0; c < curves; ++c) {
        for (int s = 0; s < kSamplesPerCurve; ++s) {
            const Vector3 p = Evaluate(c, static_cast<float>(s) / kSamplesPerCurve);
            if (!samples_.empty()) total += Vector3::Distance(samples_.back(), p);
            samples_.push_back(p);
            cumulative_.push_back(total);
        }
    }
    // The loop stops short of u = 1 on the last curve, so the end point is added here. On a closed
    // path it coincides with sample 0 but carries the full lap distance.
    const Vector3 end = Evaluate(curves - 1, 1.0f);
    total += Vector3::Distance(samples_.back(), end);
    samples_.push_back(end);
    cumulative_.push_back(total);
    grid_.Build(samples_);
}

float SplineCurve::curveStartDistance(int curve) const {
    if (cumulative_.empty()) return 0.0f;
    // The upper limit is curveCount() itself, not one less: that index lands on the closing sample
    // and gives the whole path's distance.
    const int clamped = std::clamp(curve, 0, curveCount());
    return cumulative_[static_cast<std::size_t>(clamped * kSamplesPerCurve)];
}

float SplineCurve::WrapDistance(float distance) const {
    const float total = length();
    if (total <= 0.0f) return 0.0f;
    if (!closed_) return std::clamp(distance, 0.0f, total);
    // fmod keeps the sign, hence the correction: on a lap of 100, -30 becomes 70 and 250 becomes
    // 50.
    float d = std::fmod(distance, total);
    if (d < 0.0f) d += total;
    return d;
}

void SplineCurve::Locate(float distance, int& curve, float& u) const {
    curve = 0;
    u = 0.0f;
    if (cumulative_.size() < 2) return;
    const float d = WrapDistance(distance);
    // First sample whose distance is beyond d; the answer lies between it and its predecessor.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    std::size_t hi = static_cast<std::size_t>(it - cumulative_.begin());
    // Keeps a predecessor available, and a distance at the very end, where upper_bound finds
    // nothing, falls in the last interval. With distances 0, 2, 5 and d = 3, hi is 2, lo is 1 and
    // f is 1/3.
    hi = std::clamp<std::size_t>(hi, 1, cumulative_.size() - 1);
    const std::size_t lo = hi - 1;
    const float span = cumulative_[hi] - cumulative_[lo];
    const float f = span > 0.0f ? std::clamp((d - cumulative_[lo]) / span, 0.0f, 1.0f) : 0.0f;
    const float sample = static_cast<float>(lo) + f;
    curve = std::min(static_cast<int>(lo) / kSamplesPerCurve, curveCount() - 1);
    u = std::clamp(sample / kSamplesPerCurve - static_cast<float>(curve), 0.0f, 1.0f);
}

// The reverse of Locate: interpolates the distance table at a curve position. Capping lo at the
// second-to-last sample lets the path's end read the last pair with f = 1. The table must hold at
// least two samples.
float SplineCurve::DistanceAt(int curve, float u) const {
    const float sample = (static_cast<float>(curve) + u) * kSamplesPerCurve;
    const std::size_t lo = std::min(static_cast<std::size_t>(sample), cumulative_.size() - 2);
    const float f = sample - static_cast<float>(lo);
    return cumulative_[lo] + (cumulative_[lo + 1] - cumulative_[lo]) * f;
}

// Goes through the distance table, so equal steps in t cover about equal lengths of path, however
// unevenly the knots lie. Beyond 0..1 a closed path wraps and an open one stops at its ends.
Vector3 SplineCurve::GetPointAtNormalizedDistance(float t) const {
    if (!valid()) return knots_.empty() ? Vector3::zero() : knots_.front();
    int curve;
    float u;
    Locate(t * length(), curve, u);
    return Evaluate(curve, u);
}

Vector3 SplineCurve::GetTangentAtNormalizedDistance(float t) const {
    if (!valid()) return Vector3::forward();
    int curve;
    float u;
    Locate(t * length(), curve, u);
    return EvaluateTangent(curve, u);
}

// Finds the nearest lookup sample, then narrows the interval around it by ternary search. The
// returned sample index is the coarse one, fit to pass back as nearSample on the next query.
SplineHit SplineCurve::NearestPoint(Vector3 position, int iterations, int nearSample) const {
    SplineHit hit;
    if (!valid()) {
        if (!knots_.empty()) hit.point = knots_.front();
        hit.tangent = Vector3::forward();
        return hit;
    }
    // Coarse pass: the nearest lookup sample.
    const std::size_t best = grid_.Nearest(
        samples_, position, nearSample < 0 ? SampleGrid::kNoHint : static_cast<std::size_t>(nearSample));
    hit.sample = static_cast<int>(best);
    // Refine in global sample coordinates between the neighbouring samples.
    const float last = static_cast<float>(samples_.size() - 1);
    // On a closed path the bracket may reach past the seam. With last = 100, s = -0.5 becomes 99.5
    // and 100.5 becomes 0.5.
    auto pointAt = [&](float s) {
        if (closed_) s = WrapSample(s + last, last);
        s = std::clamp(s, 0.0f, last);
        const int curve = std::min(static_cast<int>(s) / kSamplesPerCurve, curveCount() - 1);
        const float u = std::clamp(s / kSamplesPerCurve - static_cast<float>(curve), 0.0f, 1.0f);
        return Evaluate(curve, u);
    };
    float lo = static_cast<float>(best) - 1.0f, hi = static_cast<float>(best) + 1.0f;
    if (!closed_) lo = std::max(lo, 0.0f), hi = std::min(hi, last);
    // Each pass drops the outer third beside the farther probe, which presumes a single minimum in
    // the bracket. Ten passes shrink a width of 2 samples to about 0.035.
    for (int i = 0; i < iterations; ++i) {
        const float third = (hi - lo) / 3.0f;
        const float m1 = lo + third, m2 = hi - third;
        if ((pointAt(m1) - position).sqrMagnitude() < (pointAt(m2) - position).sqrMagnitude())
            hi = m2;
        else
            lo = m1;
    }
    // lo and hi were never wrapped themselves, so the midpoint needs the same mapping as in
    // pointAt before it is split into curve and u.
    float s = 0.5f * (lo + hi);
    if (closed_) s = WrapSample(s + last, last);
    s = std::clamp(s, 0.0f, last);
    hit.knot = std::min(static_cast<int>(s) / kSamplesPerCurve, curveCount() - 1);
    const float u = std::clamp(s / kSamplesPerCurve - static_cast<float>(hit.knot), 0.0f, 1.0f);
    hit.point = Evaluate(hit.knot, u);
    hit.tangent = EvaluateTangent(hit.knot, u);
    // A path whose knots all coincide has no length to divide by, and reports 0.
    hit.normalizedDistance = length() > 0.0f ? DistanceAt(hit.knot, u) / length() : 0.0f;
    return hit;
}

} // namespace engine
