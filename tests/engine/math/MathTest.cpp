// Math conventions checked against hand-derived values: left-handed, Y up, Z forward, degrees, Euler Z-X-Y.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Compares component by component, so a failure names the axis that is off. It reports a line in
// this helper, not the caller's.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Quaternion, SingleAxisTurnsFollowTheLeftHandedConvention) {
    // Yaw 90 turns forward to the right; pitch 90 turns forward down; roll 90 turns right to up.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

// A product of quaternions applies its rightmost factor first, so the 50 degrees about Z come
// first, then 30 about X, then 40 about Y.
TEST(Quaternion, EulerAppliesZThenXThenY) {
    Quaternion combined = Quaternion::Euler(30, 40, 50);
    Quaternion stepwise = Quaternion::AngleAxis(40, Vector3::up()) *
                          Quaternion::AngleAxis(30, Vector3::right()) *
                          Quaternion::AngleAxis(50, Vector3::forward());
    EXPECT_TRUE(combined == stepwise);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {350, 180, 5}, {45, 0, 0}, {0, 270, 0}, {80, 10, 300}};
    // Different Euler triples can describe one rotation, so the results are compared as rotations
    // and not angle by angle. The angles must still lie in [0, 360).
    for (Vector3 euler : cases) {
        Vector3 back = Quaternion::Euler(euler).eulerAngles();
        EXPECT_TRUE(Quaternion::Euler(back) == Quaternion::Euler(euler))
            << euler.x << " " << euler.y << " " << euler.z;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
    }
    // For plain angles such as these the same triple does come back. The tolerance is wider
    // because the trigonometry both ways adds rounding error.
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
    Quaternion look = Quaternion::LookRotation(Vector3::right());
    ExpectNear(look * Vector3::forward(), Vector3::right());
    ExpectNear(look * Vector3::up(), Vector3::up());
    ExpectNear(look.eulerAngles(), {0, 90, 0}, 1e-3f);

    // A direction with a vertical part, so up cannot stay exactly vertical. Only the sideways axis
    // is required to stay level.
    Vector3 direction = Vector3{1, 1, 1}.normalized();
    Quaternion tilted = Quaternion::LookRotation(direction);
    ExpectNear(tilted * Vector3::forward(), direction);
    EXPECT_NEAR(Vector3::Dot(tilted * Vector3::right(), Vector3::up()), 0.0f, 1e-5f); // no roll
}

TEST(Quaternion, AngleSlerpAndRotateTowards) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), a), 45.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b); // clamped
    // RotateTowards takes a limit in degrees, 30 of the 90 here, where Slerp takes a fraction of
    // the way.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30.0f), a), 30.0f, 1e-3f);
    // The short way round: 350 degrees of yaw is 10 away.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 350, 0)), 10.0f, 1e-3f);
}

TEST(Quaternion, FromToAndInverse) {
    Quaternion q = Quaternion::FromToRotation(Vector3::up(), Vector3::forward());
    ExpectNear(q * Vector3::up(), Vector3::forward());
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3});
    // Opposite vectors have a cross product of zero, which gives no axis to turn about. Many half
    // turns would do, so only the end result is checked.
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(), Vector3::down());
}

TEST(Vector3, AnglesProjectionsAndMoves) {
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
    ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // The part along the normal is removed: the y of 2 goes and x and z stay.
    ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::up()), {1, 0, 3});
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    // The target is 1 away and the step is 3, so the move stops at the target instead of passing
    // it.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    // The length is 5, so the vector is scaled by 1/5 and keeps its direction.
    ExpectNear(Vector3::ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0});
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
    // A vector this short has no dependable direction and normalizes to zero, with no division by
    // a tiny length.
    ExpectNear(Vector3{0, 0, 1e-6f}.normalized(), Vector3::zero());
}

TEST(Mathf, ClampsLerpsAndAngles) {
    struct Case {
        float actual, expected;
    };
    // DeltaAngle goes the short way through 0, so 350 to 10 is +20. LerpAngle adds half of that to
    // 350 and leaves 360 unwrapped. PingPong(3, 2) has gone 1 back from the top at 2. Round takes
    // halves to the even neighbour: 2.5 to 2, but 3.5 to 4. Sign counts 0 as positive.
    const Case cases[] = {
        {Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f},
        {Mathf::Clamp01(-2.0f), 0.0f},
        {Mathf::Lerp(0.0f, 10.0f, 0.25f), 2.5f},
        {Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f},
        {Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f},
        {Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f},
        {Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {Mathf::Repeat(-1.0f, 360.0f), 359.0f},
        {Mathf::PingPong(3.0f, 2.0f), 1.0f},
        {Mathf::MoveTowards(0.0f, 5.0f, 2.0f), 2.0f},
        {Mathf::Sign(0.0f), 1.0f},
        {Mathf::Round(2.5f), 2.0f},
        {Mathf::Round(3.5f), 4.0f},
        {Mathf::SmoothStep(0.0f, 1.0f, 0.5f), 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 1e-4f);
}

TEST(Matrix4x4, TrsAndInverseAgree) {
    // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), the yaw
    // turns it to (2, 0, 0), and the offset makes it (3, 2, 3). MultiplyVector leaves the offset
    // out.
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({4, 5, 6})), {4, 5, 6});
    ExpectNear(m.MultiplyVector(Vector3::forward()), {2, 0, 0});
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    // Two generators share a seed and must agree on each draw. The third has another seed and has
    // to differ at least once.
    RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int va = a.Range(0, 10);
        EXPECT_EQ(va, b.Range(0, 10));
        differs |= va != c.Range(0, 10);
        EXPECT_GE(va, 0);
        // The integer range leaves out its upper bound, while the float range below may reach it.
        EXPECT_LT(va, 10);
        float f = a.Range(-1.0f, 1.0f);
        // b and c draw here too, with the results unused, to stay level with a. Without this the
        // next integers would come from different places in the sequences.
        b.Range(-1.0f, 1.0f);
        c.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(differs);
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

} // namespace
} // namespace engine
