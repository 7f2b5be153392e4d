// Playback of clips on the Animation component: wrap modes, cross-fade blending against hand-computed
// poses, the end of Once clips, and game time.
#include "engine/animation/Animation.h"

#include "engine/scene/Runtime.h"
#include "tests/engine/platform/LogCapture.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Compares each component by itself, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// x runs 0 to 20 over 2 s, so x = 10 × clip time.
std::shared_ptr<AnimationClip> Slide(WrapMode mode = WrapMode::Once) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Slide";
    clip->length = 2.0f;
    clip->wrapMode = mode;
    // The empty path means the object that carries the Animation. The lists after it are position
    // keys, then rotation keys; an empty list leaves that part of the pose alone.
    clip->curves.push_back({"", {{0.0f, {0, 0, 0}}, {2.0f, {20, 0, 0}}}, {}, {}});
    return clip;
}

// A constant pose, to blend against.
std::shared_ptr<AnimationClip> Pose(std::string name, Vector3 position, float yawDegrees) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = 1.0f;
    // Loops so that the pose never runs out during a fade, which would change the weights for
    // another reason than the one tested.
    clip->wrapMode = WrapMode::Loop;
    // A single key holds its value for the whole clip, so the blended result depends on the
    // weights alone and not on clip time.
    clip->curves.push_back({"", {{0.0f, position}}, {{0.0f, Quaternion::Euler(0, yawDegrees, 0)}}, {}});
    return clip;
}

class AnimationTest : public ::testing::Test {
protected:
    // The scene is requested and then processed by hand, since no frame has run yet, and the
    // character is created only once that is done.
    AnimationTest() {
        runtime.sceneManager().Register("Main", 0, nullptr);
        runtime.sceneManager().LoadScene("Main");
        runtime.sceneManager().ProcessRequests();
        character = GameObject::Create("Character");
        animation = character->AddComponent<Animation>();
    }
    // Frames of 0.25 s: exact in binary, so clip times land on the keys.
    void Seconds(float seconds) {
        // Counts whole frames and rounds a partial one up: 1.75 gives 7 frames, 0.3 would give 2.
        // The small slack keeps a rounding error from adding a frame.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.25f)
            runtime.Tick(0.25f);
    }
    Vector3 position() const { return character->transform()->localPosition(); }
    float yaw() const { return character->transform()->localEulerAngles().y; }

    // Declared before the two pointers below, which own nothing.
    Runtime runtime;
    GameObject* character = nullptr;
    Animation* animation = nullptr;
};

// A Loop clip played as Once must still end on its last pose, not wrap back to its first.
TEST_F(AnimationTest, TheStateWrapModeRulesOverTheClips) {
    animation->AddClip(Slide(WrapMode::Loop), "Slide");
    (*animation)["Slide"]->wrapMode = WrapMode::Once;
    animation->Play("Slide");
    Seconds(2.0f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(position().x, 20.0f, 1e-4f);
}

TEST_F(AnimationTest, CurvesPoseChildrenByPath) {
    GameObject* body = GameObject::Create("Body");
    GameObject* head = GameObject::Create("Head");
    body->transform()->SetParent(character->transform(), false);
    head->transform()->SetParent(body->transform(), false);
    auto nod = std::make_shared<AnimationClip>();
    nod->name = "Nod";
    nod->length = 1.0f;
    // Paths start below the animated object, so this reaches the character's grandchild.
    nod->curves.push_back(
        {"Body/Head", {}, {{0.0f, Quaternion::identity()}, {1.0f, Quaternion::Euler(0, 90, 0)}}, {}});
    // No such child exists. The curve must be skipped without stopping the others and without
    // landing on Body, which is why Body's position is checked at the end.
    nod->curves.push_back({"Body/Missing", {{0.0f, {1, 1, 1}}}, {}, {}});
    animation->AddClip(nod, "Nod");
    animation->Play("Nod");
    Seconds(0.5f);
    // Halfway through the 1 s clip, so half of the 90 degree turn.
    EXPECT_NEAR(head->transform()->localEulerAngles().y, 45.0f, 1e-3f);
    ExpectNear(body->transform()->localPosition(), {0, 0, 0});
}

TEST_F(AnimationTest, WrapModesPastTheEnd) {
    struct Case {
        WrapMode mode;
        // Expected x, ten times the clip time each mode maps 2.5 s to: Once and ClampForever stay
        // at 2.0 s for 20, Loop wraps to 0.5 s for 5, and PingPong runs back to 4 - 2.5 = 1.5 s
        // for 15.
        float x;
        // Tells Once from ClampForever, which end on the same pose: only the clamped clip still
        // counts as playing.
        bool stillPlaying;
    };
    // 2.5 s into a 2 s clip.
    for (const Case& c : {Case{WrapMode::Once, 20, false}, Case{WrapMode::Loop, 5, true},
                          Case{WrapMode::PingPong, 15, true}, Case{WrapMode::ClampForever, 20, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each round adds its clip under the same name, so the new clip has to take the place of
        // the last one.
        animation->AddClip(Slide(c.mode), "Slide");
        ASSERT_TRUE(animation->Play("Slide"));
        Seconds(2.5f);
        EXPECT_NEAR(position().x, c.x, 1e-4f);
        EXPECT_EQ(animation->isPlaying(), c.stillPlaying);
        // Three of the four modes are still playing here; stopping makes the next round start from
        // nothing.
        animation->Stop();
    }
}

TEST_F(AnimationTest, OnceClipStopsAndRewindsAtItsEnd) {
    animation->AddClip(Slide(), "Slide");
    animation->Play("Slide");
    Seconds(1.75f);
    EXPECT_TRUE(animation->IsPlaying("Slide"));
    // 1.75 s of a 2 s clip.
    EXPECT_NEAR((*animation)["Slide"]->normalizedTime(), 0.875f, 1e-5f);
    Seconds(0.25f); // exactly at the end: the last pose, then stopped
    EXPECT_FALSE(animation->IsPlaying("Slide"));
    EXPECT_FALSE(animation->isPlaying());
    // The clock goes back to zero while the object keeps the last pose, so time no longer tells
    // where the object stands.
    EXPECT_EQ((*animation)["Slide"]->time, 0.0f);
    ExpectNear(position(), {20, 0, 0});
    // Moved by hand to a place the clip never reaches, so any further posing would show.
    character->transform()->setLocalPosition({-1, 0, 0});
    Seconds(0.5f); // a stopped clip no longer poses
    ExpectNear(position(), {-1, 0, 0});
}

TEST_F(AnimationTest, CrossFadeBlendsLinearlyAndFadesTheOldClipOut) {
    animation->AddClip(Pose("Idle", {0, 0, 0}, 0), "Idle");
    animation->AddClip(Pose("Left", {10, 0, 0}, 90), "Left");
    animation->Play("Idle");
    Seconds(0.25f);
    // The weights move linearly over 1 s from here: Left has 0.5 after half a second and 0.75
    // after three quarters, which puts x at 5 and then 7.5.
    animation->CrossFade("Left", 1.0f);

    Seconds(0.5f);
    EXPECT_NEAR((*animation)["Idle"]->weight, 0.5f, 1e-5f);
    EXPECT_NEAR((*animation)["Left"]->weight, 0.5f, 1e-5f);
    ExpectNear(position(), {5, 0, 0});
    EXPECT_NEAR(yaw(), 45.0f, 1e-3f);

    Seconds(0.25f);
    ExpectNear(position(), {7.5f, 0, 0});
    Seconds(0.25f);
    // Once its weight reaches zero the old clip is stopped, not left running unseen.
    EXPECT_FALSE(animation->IsPlaying("Idle"));
    EXPECT_TRUE(animation->IsPlaying("Left"));
    ExpectNear(position(), {10, 0, 0});
}

TEST_F(AnimationTest, CrossFadeToThePlayingClipDoesNotRestartIt) {
    animation->AddClip(Slide(WrapMode::Loop), "Slide");
    animation->CrossFade("Slide", 0.25f);
    Seconds(0.5f);
    animation->CrossFade("Slide", 0.25f); // as a kart does every frame
    Seconds(0.25f);
    // 0.5 + 0.25 s. A restart would show 0.25 s here and x = 2.5.
    EXPECT_NEAR((*animation)["Slide"]->time, 0.75f, 1e-5f);
    EXPECT_NEAR(position().x, 7.5f, 1e-4f);
}

TEST_F(AnimationTest, ThreeWayFadeKeepsTheWeightsSummingToOne) {
    animation->AddClip(Pose("Idle", {0, 0, 0}, 0), "Idle");
    animation->AddClip(Pose("Left", {10, 0, 0}, 0), "Left");
    animation->AddClip(Pose("Hit", {0, 10, 0}, 0), "Hit");
    animation->Play("Idle");
    animation->CrossFade("Left", 1.0f);
    Seconds(0.5f);
    // Halfway through this fade Hit has 0.5 while Idle and Left have each dropped from 0.5 to
    // 0.25, so x = 0.25 × 10 = 2.5 and y = 0.5 × 10 = 5.
    animation->CrossFade("Hit", 0.5f); // Idle 0.5 and Left 0.5 both fade out over 0.5 s
    Seconds(0.25f);
    EXPECT_NEAR((*animation)["Idle"]->weight + (*animation)["Left"]->weight + (*animation)["Hit"]->weight,
                1.0f, 1e-5f);
    ExpectNear(position(), {2.5f, 5, 0});
}

TEST_F(AnimationTest, DefaultClipPlaysAutomaticallyOnGameTime) {
    // Only the default clip is assigned, with no AddClip; it is then found under the clip's own
    // name.
    animation->clip = Slide(WrapMode::Loop);
    runtime.Tick(0.25f); // Start plays it; this frame already advances it
    EXPECT_TRUE(animation->IsPlaying("Slide"));
    ExpectNear(position(), {2.5f, 0, 0});
    Time::setTimeScale(0.0f);
    Seconds(1.0f);
    ExpectNear(position(), {2.5f, 0, 0});
    // The time scale is global, so it has to be back at 1 before the test ends as well as for the
    // check below.
    Time::setTimeScale(1.0f);
    (*animation)["Slide"]->speed = 2.0f;
    // At double speed a quarter second adds 0.5 s of clip time: 0.25 + 0.5 = 0.75 s, so x = 7.5.
    Seconds(0.25f);
    ExpectNear(position(), {7.5f, 0, 0});
}

TEST_F(AnimationTest, UnknownClipIsReportedOnceAndChangesNothing) {
    LogCapture log;
    animation->AddClip(Slide(), "Slide");
    animation->Play("Slide");
    // The name is asked for twice, here and in the cross-fade, but only one error may be logged: a
    // game calling every frame would otherwise flood the log.
    EXPECT_FALSE(animation->Play("Dance"));
    animation->CrossFade("Dance");
    EXPECT_TRUE(animation->IsPlaying("Slide"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "Animation on \"Character\" has no clip named \"Dance\"");
    EXPECT_EQ(animation->GetClipCount(), 1);
    // Looking up an unknown name gives null and adds no state, so callers have to check before
    // using the result.
    EXPECT_EQ((*animation)["Dance"], nullptr);
}

TEST_F(AnimationTest, DestroyedAnimationLeavesTheFrameLoop) {
    animation->AddClip(Slide(WrapMode::Loop), "Slide");
    animation->Play("Slide");
    // After the frames below, the fixture's character and animation pointers must not be used, so
    // the check goes by name.
    Object::Destroy(character);
    Seconds(0.5f); // would touch freed memory if the system still held it
    EXPECT_EQ(GameObject::Find("Character"), nullptr);
}

} // namespace
} // namespace engine::testing
