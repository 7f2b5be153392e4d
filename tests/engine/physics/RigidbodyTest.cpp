// Bodies in motion: gravity and the one-step-per-fixed-step rule, forces, drag, constraints, kinematic moves,
// hand moves and interpolation.
#include "PhysicsTestSupport.h"

namespace engine::testing {
namespace {

constexpr float kStep = 0.02f;

TEST_F(PhysicsTest, FreeFallTakesExactlyOneStepPerFixedStep) {
    Rigidbody* body = Body<SphereCollider>("Ball", {0, 100, 0});
    body->setAngularDrag(0.0f);
    // Frames of every length: 50 fixed steps in each second of game time, each a semi-implicit Euler step.
    const float frames[] = {0.02f, 0.01f, 0.05f};
    int steps = 0;
    for (float frame : frames) {
        Frames(static_cast<int>(0.2f / frame + 0.5f), frame);
        steps += 10;
        float expectedVy = -9.81f * kStep * static_cast<float>(steps);
        float expectedY = 100.0f - 9.81f * kStep * kStep * static_cast<float>(steps * (steps + 1)) / 2.0f;
        EXPECT_NEAR(body->velocity().y, expectedVy, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(body->position().y, expectedY, 1e-3f) << "frame " << frame;
    }
}

TEST_F(PhysicsTest, TimeScaleZeroPausesTheWorld) {
    Rigidbody* body = Body<SphereCollider>("Ball", {0, 10, 0});
    Frames(5);
    Vector3 position = body->position();
    Vector3 velocity = body->velocity();
    Time::setTimeScale(0.0f);
    Frames(20);
    EXPECT_EQ(body->position(), position);
    EXPECT_EQ(body->velocity(), velocity);
    Time::setTimeScale(1.0f);
    Frames(1);
    EXPECT_LT(body->position().y, position.y);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirRules) {
    // A 2 kg unit cube without gravity or drag; its inertia about each axis is m/12 × (1 + 1) = 1/3.
    struct Case {
        ForceMode mode;
        float expectedLinear;  // after one step from a push of 10 along X
        float expectedAngular; // after one step from a twist of 1 about Y
    };
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kStep, 1.0f * 3.0f * kStep},
        {ForceMode::Acceleration, 10.0f * kStep, 1.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f, 1.0f * 3.0f},
        {ForceMode::VelocityChange, 10.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Rigidbody* body = Body<BoxCollider>("Cube", {0, 0, 0});
        body->setMass(2.0f);
        body->setUseGravity(false);
        body->setAngularDrag(0.0f);
        body->AddForce({10, 0, 0}, c.mode);
        body->AddTorque({0, 1, 0}, c.mode);
        Frames(1);
        EXPECT_NEAR(body->velocity().x, c.expectedLinear, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(body->angularVelocity().y, c.expectedAngular, 1e-3f) << static_cast<int>(c.mode);
        Object::Destroy(body->gameObject());
        Frames(1);
    }
}

TEST_F(PhysicsTest, DragDividesVelocityEveryStep) {
    Rigidbody* body = Body<SphereCollider>("Ball", {0, 0, 0});
    body->setUseGravity(false);
    body->setDrag(1.0f);
    body->setVelocity({10, 0, 0});
    Frames(50);
    EXPECT_NEAR(body->velocity().x, 10.0f / std::pow(1.0f + kStep, 50.0f), 1e-3f);
}

TEST_F(PhysicsTest, FrozenAxesIgnorePhysicsButNotHandMoves) {
    Rigidbody* body = Body<SphereCollider>("Ball", {0, 10, 0});
    body->setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionX);
    body->setVelocity({3, 5, 2});
    body->AddForce({100, 100, 0}, ForceMode::Impulse);
    Frames(25);
    EXPECT_FLOAT_EQ(body->position().y, 10.0f);
    EXPECT_FLOAT_EQ(body->position().x, 0.0f);
    EXPECT_NEAR(body->position().z, 2.0f * 0.5f, 1e-3f);
    body->transform()->setPosition({1, 4, 0});
    Frames(1);
    EXPECT_EQ(body->position(), Vector3(1, 4, 0.04f));
    // Freed again, gravity takes the body at once.
    body->setConstraints(RigidbodyConstraints::None);
    Frames(5);
    EXPECT_LT(body->position().y, 4.0f);
}

TEST_F(PhysicsTest, TeleportingTheTransformMovesTheBodyAndKeepsItsVelocity) {
    MeshFloor();
    Rigidbody* body = Body<BoxCollider>("Crate", {0, 0.5f, 0});
    Frames(10);
    body->setVelocity({2, 0, 0});
    body->transform()->setPosition({5, 3, -4});
    // Queries see the move before any step.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 10, -4}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject(), body->gameObject());
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(body->position().x, 5.0f + 2.0f * kStep, 1e-3f);
    EXPECT_NEAR(body->position().z, -4.0f, 1e-3f);
    EXPECT_LT(body->position().y, 3.0f);
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-3f);
    // Teleports through the parent, and resets through the rotation, count as hand moves too.
    GameObject* holder = Object("Holder", {0, 0, 0});
    body->transform()->SetParent(holder->transform());
    holder->transform()->setPosition({-20, 0, 0});
    Frames(1);
    EXPECT_NEAR(body->position().x, -15.0f, 0.1f);
    body->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    Frames(1);
    EXPECT_LT(Quaternion::Angle(body->rotation(), Quaternion::Euler(0, 90, 0)), 0.5f);
}

TEST_F(PhysicsTest, SettingTheBodysPoseMovesItAndItsTransformAtOnce) {
    Rigidbody* body = Body<SphereCollider>("Ball", {0, 10, 0});
    body->setVelocity({1, 0, 0});
    body->setPosition({3, 4, 5});
    body->setRotation(Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(body->transform()->position(), Vector3(3, 4, 5));
    EXPECT_EQ(body->transform()->rotation(), Quaternion::Euler(0, 45, 0));
    Frames(1);
    EXPECT_NEAR(body->position().x, 3.0f + kStep, 1e-3f);
}

// Notes how far the Transform is from the body's physics pose whenever FixedUpdate runs.
class PoseProbe : public Component {
public:
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        largestGap = Mathf::Max(largestGap, Vector3::Distance(transform()->position(), body->position()));
    }
    float largestGap = 0.0f;
};

TEST_F(PhysicsTest, InterpolationShowsInBetweenPosesWithoutDisturbingTheBody) {
    Rigidbody* plain = Body<SphereCollider>("Plain", {0, 50, 0});
    Rigidbody* smooth = Body<SphereCollider>("Smooth", {10, 50, 0});
    smooth->setInterpolation(RigidbodyInterpolation::Interpolate);
    auto* probe = smooth->gameObject()->AddComponent<PoseProbe>();
    float lastShown = smooth->transform()->position().y;
    for (int frame = 0; frame < 40; ++frame) {
        runtime.Tick(0.005f); // four frames per step
        float shown = smooth->transform()->position().y;
        // The physics pose is a staircase at 50 Hz; the shown one goes down every frame once falling.
        if (frame > 4) {
            EXPECT_LT(shown, lastShown) << frame;
        }
        EXPECT_GE(shown, smooth->position().y - 1e-4f) << frame;
        lastShown = shown;
        // Interpolated writes are not hand moves: both bodies follow the same physics.
        EXPECT_FLOAT_EQ(smooth->position().y, plain->position().y) << frame;
    }
    // FixedUpdate sees the physics pose, not the shown one.
    EXPECT_LT(probe->largestGap, 1e-5f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsMovesAndPushesDynamicOnes) {
    Rigidbody* pusher = Body<BoxCollider>("Pusher", {0, 0, 0});
    pusher->setIsKinematic(true);
    Rigidbody* ball = Body<SphereCollider>("Ball", {1.2f, 0, 0});
    ball->setUseGravity(false);
    for (int step = 1; step <= 30; ++step) {
        pusher->MovePosition({0.05f * static_cast<float>(step), 0, 0});
        Frames(1);
        EXPECT_NEAR(pusher->position().x, 0.05f * static_cast<float>(step), 1e-5f);
    }
    EXPECT_NEAR(pusher->velocity().x, 0.05f / kStep, 1e-3f);
    EXPECT_GT(ball->position().x, 1.2f + 0.5f);
    // A kinematic body ignores gravity and forces until it is made dynamic.
    pusher->AddForce({0, 1000, 0}, ForceMode::Impulse);
    Frames(5);
    EXPECT_NEAR(pusher->position().y, 0.0f, 1e-5f);
    pusher->setIsKinematic(false);
    Frames(10);
    EXPECT_LT(pusher->position().y, -0.05f);
}

TEST_F(PhysicsTest, MoveRotationTurnsABodyDuringTheNextStep) {
    Rigidbody* body = Body<BoxCollider>("Door", {0, 0, 0});
    body->setIsKinematic(true);
    body->MoveRotation(Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(body->rotation(), Quaternion::identity());
    Frames(1);
    EXPECT_LT(Quaternion::Angle(body->transform()->rotation(), Quaternion::Euler(0, 30, 0)), 1e-3f);
    EXPECT_NEAR(body->angularVelocity().y, 30.0f * Mathf::Deg2Rad / kStep, 1e-2f);
}

} // namespace
} // namespace engine::testing
