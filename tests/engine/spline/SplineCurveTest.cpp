// The track path against a circle (length, arc-length spacing, nearest points) and the open/degenerate cases.
#include "engine/spline/SplineCurve.h"

#include "engine/spline/Spline.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kRadius = 100.0f;
constexpr float kTwoPi = 6.28318530718f;

// The last knot stops one step short of a full turn, because the curve's closed flag joins it back
// to knot 0. Knot 0 lies at (radius, height, 0) and the angle grows from +x towards +z. With 16
// knots the step is 0.3927 radians.
std::vector<Vector3> CircleKnots(int count, float radius, float height = 0.0f) {
    std::vector<Vector3> knots;
    for (int i = 0; i < count; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(count);
        knots.emplace_back(radius * std::cos(a), height, radius * std::sin(a));
    }
    return knots;
}

// atan2 answers from -pi to pi, so negative angles gain a full turn to match a lap that runs from
// 0 to 2 pi. A point on the -z axis gives -pi/2, which becomes 3 pi/2, or 0.75 of the lap.
float AngleOf(Vector3 p) {
    float a = std::atan2(p.z, p.x);
    return a < 0.0f ? a + kTwoPi : a;
}

class CircleSpline : public ::testing::TestWithParam<SplineInterpolation> {
protected:
    SplineCurve curve{CircleKnots(16, kRadius), true, GetParam()};
};

TEST_P(CircleSpline, LengthIsTheCircumference) {
    EXPECT_NEAR(curve.length(), kTwoPi * kRadius, kTwoPi * kRadius * 0.001f);
    EXPECT_EQ(curve.curveCount(), 16);
}

TEST_P(CircleSpline, NormalizedDistanceIsArcLength) {
    // The step of 0.037 is no multiple of the knot spacing of 0.0625, so the samples fall at
    // varied places inside the segments.
    for (float t = 0.0f; t < 1.0f; t += 0.037f) {
        const Vector3 p = curve.GetPointAtNormalizedDistance(t);
        EXPECT_NEAR(p.magnitude(), kRadius, 0.1f) << "t=" << t;
        float error = std::fabs(AngleOf(p) - kTwoPi * t);
        // Just before the seam an angle near 2 pi may be compared with one near 0. Taking the
        // shorter way round keeps that from counting as an error of almost a whole lap;
        // multiplying by the radius then turns radians into units along the road.
        error = std::min(error, kTwoPi - error);
        EXPECT_LT(error * kRadius, 0.5f) << "t=" << t;
    }
}

TEST_P(CircleSpline, StartsAtKnotZeroAndWraps) {
    EXPECT_EQ(curve.GetPointAtNormalizedDistance(0.0f), Vector3(kRadius, 0.0f, 0.0f));
    EXPECT_TRUE(Vector3::Distance(curve.GetPointAtNormalizedDistance(1.25f),
                                  curve.GetPointAtNormalizedDistance(0.25f)) < 1e-3f);
    EXPECT_TRUE(Vector3::Distance(curve.GetPointAtNormalizedDistance(-0.25f),
                                  curve.GetPointAtNormalizedDistance(0.75f)) < 1e-3f);
}

TEST_P(CircleSpline, TangentFollowsTheDirectionOfTravel) {
    for (float t : {0.0f, 0.1f, 0.5f, 0.9f}) {
        const Vector3 p = curve.GetPointAtNormalizedDistance(t);
        // Turning the radius vector a quarter turn gives the direction of growing angle: at (100,
        // 0, 0) it is (0, 0, 1). A tangent pointing backwards would give a dot product near -1 and
        // fail.
        const Vector3 expected = Vector3(-p.z, 0.0f, p.x).normalized();
        EXPECT_GT(Vector3::Dot(curve.GetTangentAtNormalizedDistance(t), expected), 0.9999f) << "t=" << t;
    }
}

TEST_P(CircleSpline, NearestPointOfPositionsAroundTheCircle) {
    // These angles keep more than the 0.002 tolerance away from the knots, the closest being 3.15
    // beside 3.1416, so the expected segment number is never in doubt.
    for (float angle = 0.05f; angle < kTwoPi; angle += 0.31f) {
        // Positions near the road; far inside, the curve's slight ripple moves the nearest point.
        for (float r : {92.0f, 100.0f, 115.0f}) {
            const Vector3 position(r * std::cos(angle), 3.0f, r * std::sin(angle));
            const SplineHit hit = curve.NearestPoint(position);
            EXPECT_NEAR(hit.point.magnitude(), kRadius, 0.1f);
            EXPECT_NEAR(AngleOf(hit.point), angle, 0.002f);
            EXPECT_NEAR(hit.normalizedDistance, angle / kTwoPi, 0.001f);
            // The hit names the knot that starts its segment: 0.98 / 0.3927 is 2.49, so knot 2.
            EXPECT_EQ(hit.knot, static_cast<int>(angle / (kTwoPi / 16.0f)));
            EXPECT_GT(Vector3::Dot(hit.tangent, Vector3(-std::sin(angle), 0.0f, std::cos(angle))), 0.999f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Interpolations, CircleSpline,
                         ::testing::Values(SplineInterpolation::Centripetal,
                                           SplineInterpolation::CatmullRom));

TEST(SplineCurve, NearestPointPrefersTheLevelThePositionIsOn) {
    // Two laps of a helix-like figure: a bridge 10 units above the lower road at the same x, z.
    std::vector<Vector3> knots = {{0, 0, 0},  {50, 0, 50},   {0, 10, 100}, {-50, 10, 50},
                                  {0, 10, 0}, {50, 10, -50}, {0, 0, -100}, {-50, 0, -50}};
    SplineCurve curve(knots, true);
    // Knots 0 and 4 share x and z, so height alone tells the two passes apart: this position is
    // 0.5 from the upper road and 10.5 from the lower.
    const SplineHit high = curve.NearestPoint({0, 10.5f, 0});
    const SplineHit low = curve.NearestPoint({0, 0.5f, 0});
    EXPECT_NEAR(high.point.y, 10.0f, 0.5f);
    EXPECT_LT(low.point.y, 1.0f);
}

TEST(SplineCurve, OpenCurveClampsAndEndsAtItsLastKnot) {
    SplineCurve line({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, false);
    EXPECT_NEAR(line.length(), 20.0f, 1e-3f);
    EXPECT_EQ(line.GetPointAtNormalizedDistance(1.5f), Vector3(20, 0, 0));
    EXPECT_EQ(line.GetPointAtNormalizedDistance(-1.0f), Vector3(0, 0, 0));
    EXPECT_NEAR(line.GetPointAtNormalizedDistance(0.25f).x, 5.0f, 1e-3f);
    const SplineHit beyond = line.NearestPoint({30, 5, 0});
    EXPECT_NEAR(beyond.normalizedDistance, 1.0f, 1e-3f);
    // Three knots of an open curve make two segments, so the far end belongs to segment 1 and not
    // to knot 2.
    EXPECT_EQ(beyond.knot, 1);
}

TEST(SplineCurve, TooFewKnotsAnswerWithoutACurve) {
    SplineCurve none;
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(none.length(), 0.0f);
    EXPECT_EQ(none.GetPointAtNormalizedDistance(0.5f), Vector3::zero());
    SplineCurve single({{1, 2, 3}}, true);
    EXPECT_EQ(single.NearestPoint({5, 5, 5}).point, Vector3(1, 2, 3));
    EXPECT_EQ(single.GetPointAtNormalizedDistance(0.3f), Vector3(1, 2, 3));
}

TEST(SplineCurve, CoincidentKnotsStayFinite) {
    // Equal neighbours make a segment of zero length, where a division by the knot distance would
    // yield NaN or infinity.
    SplineCurve curve({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, true);
    const Vector3 p = curve.GetPointAtNormalizedDistance(0.3f);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(curve.length()));
}

TEST(Spline, ComponentAnswersLikeItsCurve) {
    Spline spline;
    spline.SetKnots(CircleKnots(8, 10.0f, 2.0f), true);
    EXPECT_NEAR(spline.length(), kTwoPi * 10.0f, 0.3f);
    EXPECT_NEAR(spline.GetPointAtNormalizedDistance(0.5f).x, -10.0f, 0.05f);
    EXPECT_EQ(spline.NearestPoint({0, 2, 30}).knot, spline.curve().NearestPoint({0, 2, 30}).knot);
}

} // namespace
} // namespace engine
