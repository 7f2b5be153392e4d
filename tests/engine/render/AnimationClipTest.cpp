// Clip sampling: interpolation between keys, the wrap modes, targets by path and blended sampling.
#include "engine/render/AnimationClip.h"

#include "tests/engine/scene/SceneTestSupport.h"

namespace engine {
namespace {

// Samples a two-second clip on a small hierarchy: the root slides four units while its child
// "Wheel" turns and grows. Each curve set finds its target by a path relative to the sampled
// transform, and an empty path means that transform itself. The tests compare the resulting local
// values with ones worked out by hand.
class AnimationClipTest : public testing::SceneTest {
protected:
    AnimationClipTest() {
        root = GameObject::Create("Kart");
        wheel = GameObject::Create("Wheel");
        wheel->transform()->SetParent(root->transform());
        AnimationCurveSet rootCurve;
        rootCurve.position = {{0.0f, {0, 0, 0}}, {2.0f, {4, 0, 0}}};
        AnimationCurveSet wheelCurve;
        wheelCurve.path = "Wheel";
        wheelCurve.rotation = {{0.0f, Quaternion::identity()}, {2.0f, Quaternion::Euler(90, 0, 0)}};
        wheelCurve.scale = {{1.0f, {1, 1, 1}}, {2.0f, {3, 3, 3}}};
        clip.name = "Spin";
        clip.length = 2.0f;
        clip.curves = {rootCurve, wheelCurve};
    }
    GameObject* root;
    GameObject* wheel;
    AnimationClip clip;
};

TEST_F(AnimationClipTest, InterpolatesPositionsLinearlyAndRotationsBySlerp) {
    clip.Sample(0.5f, *root->transform());
    EXPECT_EQ(root->transform()->localPosition(), Vector3(1, 0, 0));
    // A quarter of the way through the clip gives a quarter of 90 degrees.
    EXPECT_NEAR(Quaternion::Angle(wheel->transform()->localRotation(), Quaternion::identity()), 22.5f, 1e-3f);
    // Before its first key a track holds the first value.
    EXPECT_EQ(wheel->transform()->localScale(), Vector3(1, 1, 1));
    clip.Sample(1.5f, *root->transform());
    EXPECT_EQ(wheel->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(AnimationClipTest, WrapModesMapPlaybackTimeIntoTheClip) {
    struct Case {
        WrapMode mode;
        float time;
        float expected;
    };
    // The clip is 2 long, so PingPong repeats every 4: time 2.5 is on the way back at 4 - 2.5 =
    // 1.5, and 4.5 has started over at 0.5.
    const Case cases[] = {
        {WrapMode::Once, 3.0f, 2.0f}, {WrapMode::ClampForever, -1.0f, 0.0f}, {WrapMode::Loop, 2.5f, 0.5f},
        {WrapMode::Loop, 4.0f, 0.0f}, {WrapMode::PingPong, 2.5f, 1.5f},      {WrapMode::PingPong, 4.5f, 0.5f},
    };
    for (const Case& c : cases) {
        clip.wrapMode = c.mode;
        EXPECT_NEAR(clip.WrapTime(c.time), c.expected, 1e-5f) << static_cast<int>(c.mode) << " at " << c.time;
    }
    // A clip without length has no period to wrap by, so every time must map to 0.
    clip.length = 0.0f;
    EXPECT_EQ(clip.WrapTime(5.0f), 0.0f);
}

TEST_F(AnimationClipTest, BlendedSampleMovesPartWayAndSkipsMissingTargets) {
    root->transform()->setLocalPosition({0, 2, 0});
    clip.curves.push_back({"Missing/Child", {{0.0f, {9, 9, 9}}}, {}, {}});
    // A weight of 0.25 moves a quarter of the way from (0, 2, 0) to the key's (4, 0, 0), giving
    // (1, 1.5, 0). The curve with the missing target is passed over.
    clip.Sample(2.0f, *root->transform(), 0.25f);
    EXPECT_EQ(root->transform()->localPosition(), Vector3(1, 1.5f, 0));
    EXPECT_NEAR(clip.curves[1].EndTime(), 2.0f, 1e-6f);
}

} // namespace
} // namespace engine
