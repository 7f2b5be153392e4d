// Changing the world while it runs: fast bodies with continuous detection, frozen rotation under uneven
// hits, colliders and bodies coming and going, and collider shapes that follow their object's scale.
#include "PhysicsTestSupport.h"

#include <cmath>

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, ContinuousDetectionStopsAFastBoxAtACapsule) {
    struct Case {
        const char* name;
        CollisionDetectionMode mode;
        bool targetMoves;
        bool passesThrough;
    };
    const Case cases[] = {
        {"discrete, static capsule", CollisionDetectionMode::Discrete, false, true},
        {"continuous, static capsule", CollisionDetectionMode::Continuous, false, false},
        {"continuous, capsule body", CollisionDetectionMode::Continuous, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* target = Object("Kart", {0, 0, 0});
        target->AddComponent<CapsuleCollider>();
        if (c.targetMoves) {
            auto* body = target->AddComponent<Rigidbody>();
            body->setUseGravity(false);
            body->setMass(50.0f);
        }
        GameObject* crate = Object("Crate", {0, 0, -10});
        crate->AddComponent<BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
        auto* box = crate->AddComponent<Rigidbody>();
        box->setUseGravity(false);
        box->setCollisionDetectionMode(c.mode);
        box->setVelocity({0, 0, 300}); // 6 units a step against a capsule 1 unit thick
        Frames(10);
        float boxZ = box->position().z;
        float targetZ = target->transform()->position().z;
        if (c.passesThrough) {
            EXPECT_GT(boxZ, targetZ + 5.0f);
        } else {
            EXPECT_LT(boxZ, targetZ) << "the box went through";
            if (c.targetMoves) {
                EXPECT_GT(targetZ, 0.5f) << "the kart was pushed";
            }
        }
        Object::Destroy(target);
        Object::Destroy(crate);
        Frames(1);
    }
}

// A kart's sphere sits on its object's origin, above the road; thrown high, it comes down faster than its
// own size a step. Swept from the sphere's centre it lands on the road, alone or touching another falling
// kart.
TEST_F(PhysicsTest, ContinuousDetectionLandsAFastFallOnAThinFloor) {
    MeshFloor(40.0f, 4);
    struct Case {
        const char* name;
        CollisionDetectionMode mode;
        bool besideAnother;
        bool landed;
    };
    const Case cases[] = {
        {"discrete", CollisionDetectionMode::Discrete, false, false},
        {"continuous", CollisionDetectionMode::Continuous, false, true},
        {"continuous, beside another", CollisionDetectionMode::Continuous, true, true},
    };
    auto faller = [&](const char* name, Vector3 at, CollisionDetectionMode mode) {
        GameObject* kart = Object(name, at);
        auto* sphere = kart->AddComponent<SphereCollider>();
        sphere->setRadius(0.9f);
        sphere->setCenter({0, 0.9f, 0});
        auto* body = kart->AddComponent<Rigidbody>();
        body->setUseGravity(false);
        // A kart hit by a rocket goes straight up and down, and cannot be pushed aside on the way.
        body->setConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                             RigidbodyConstraints::FreezeRotation);
        body->setCollisionDetectionMode(mode);
        body->setVelocity({0, -100.0f, 0}); // 2 units a step: from 1 above the floor to 1 below
        return body;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* kart = faller("Kart", {0, 6.1f, 0}, c.mode);
        Rigidbody* other = c.besideAnother ? faller("Other", {1.2f, 6.1f, 0}, c.mode) : nullptr;
        Frames(12);
        if (c.landed) {
            EXPECT_NEAR(kart->position().y, 0.0f, 0.5f) << "the kart fell through or hung in the air";
            EXPECT_GT(kart->velocity().y, -1.0f);
            if (other) {
                EXPECT_NEAR(other->position().y, 0.0f, 0.5f);
            }
        } else {
            EXPECT_LT(kart->position().y, -10.0f);
        }
        Object::Destroy(kart->gameObject());
        if (other) Object::Destroy(other->gameObject());
        Frames(1);
    }
}

TEST_F(PhysicsTest, FrozenRotationStaysFrozenUnderOffCentreHits) {
    MeshFloor();
    for (bool frozen : {true, false}) {
        SCOPED_TRACE(frozen ? "frozen" : "free");
        // A long plank dropped across a step near one end, then hit hard near a corner.
        GameObject* step = StaticBox("Step", {1.8f, 0.5f, 0}, {1, 1, 4})->gameObject();
        GameObject* plank = Object("Plank", {0, 2, 0});
        plank->AddComponent<BoxCollider>()->setSize({4, 0.4f, 1});
        auto* body = plank->AddComponent<Rigidbody>();
        body->setFreezeRotation(frozen);
        Rigidbody* ball = Body<SphereCollider>("Ball", {-1.8f, 1.2f, -6});
        ball->setUseGravity(false);
        ball->setMass(5.0f);
        ball->setVelocity({0, 0, 15});
        Frames(100);
        float turned = Quaternion::Angle(body->rotation(), Quaternion::identity());
        if (frozen) {
            EXPECT_EQ(body->rotation(), Quaternion::identity());
            EXPECT_EQ(plank->transform()->rotation(), Quaternion::identity());
            EXPECT_EQ(body->angularVelocity(), Vector3::zero());
        } else {
            EXPECT_GT(turned, 5.0f) << "the hits turn a free plank";
        }
        Object::Destroy(step);
        Object::Destroy(plank);
        Object::Destroy(ball->gameObject());
        Frames(1);
    }
}

TEST_F(PhysicsTest, CollidersAndBodiesComeAndGoAtRunTime) {
    MeshFloor();
    // A crate of two child boxes, resting on the lower one.
    GameObject* crate = Object("Crate", {0, 3, 0});
    auto* body = crate->AddComponent<Rigidbody>();
    body->setFreezeRotation(true);
    for (float y : {0.0f, 1.0f}) {
        GameObject* part = Object("Part", {0, 3 + y, 0});
        part->transform()->SetParent(crate->transform());
        part->AddComponent<BoxCollider>();
    }
    Frames(80);
    EXPECT_NEAR(body->position().y, 0.5f, 0.03f);

    // Switching off every collider of the hierarchy lets it fall through the floor.
    for (Collider* collider : crate->GetComponentsInChildren<Collider>())
        collider->setEnabled(false);
    Frames(20);
    EXPECT_LT(body->position().y, 0.0f);
    EXPECT_FALSE(Physics::Raycast(body->position() + Vector3(0, 10, 0), Vector3::down(), 9.0f));

    // Back on, at a new place: it lands again; a new collider added below makes it rest higher.
    crate->transform()->setPosition({0, 2, 0});
    body->setVelocity(Vector3::zero());
    for (Collider* collider : crate->GetComponentsInChildren<Collider>())
        collider->setEnabled(true);
    GameObject* foot = Object("Foot", {0, 1, 0});
    foot->transform()->SetParent(crate->transform());
    foot->AddComponent<SphereCollider>();
    Frames(80);
    EXPECT_NEAR(body->position().y, 1.5f, 0.03f);

    // Without its Rigidbody the crate's colliders stay where they are, as static ones.
    Object::Destroy(body);
    Frames(1);
    EXPECT_EQ(foot->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 1.5f + 1.0f + 0.5f, 0.05f); // the upper part's top
    EXPECT_EQ(hit.rigidbody, nullptr);
    Rigidbody* ball = Body<SphereCollider>("Ball", {0, 6, 0});
    Frames(80);
    EXPECT_NEAR(ball->position().y, hit.point.y + 0.5f, 0.05f);

    // A Rigidbody added to a static object makes it move, and a deactivated object leaves the world.
    GameObject* barrel = StaticBox("Barrel", {5, 4, 0}, {1, 1, 1})->gameObject();
    barrel->AddComponent<Rigidbody>();
    Frames(80);
    EXPECT_NEAR(barrel->transform()->position().y, 0.5f, 0.03f);
    barrel->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({5, 10, 0}, Vector3::down(), 9.8f));
    barrel->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({5, 10, 0}, Vector3::down(), 9.8f));
}

TEST_F(PhysicsTest, ShapesFollowTheirParametersAndTheObjectsScale) {
    MeshFloor();
    auto* box = StaticBox("Box", {0, 1, 0}, {1, 1, 1});
    RaycastHit hit;
    auto topOf = [&](Vector3 above) {
        return Physics::Raycast(above, Vector3::down(), hit, 20.0f) ? hit.point.y : -1.0f;
    };
    EXPECT_NEAR(topOf({0, 10, 0}), 1.5f, 1e-4f);
    box->setSize({1, 3, 1});
    EXPECT_NEAR(topOf({0, 10, 0}), 2.5f, 1e-4f);
    box->setCenter({0, 1, 0});
    EXPECT_NEAR(topOf({0, 10, 0}), 3.5f, 1e-4f);
    box->transform()->setLocalScale({1, 2, 1});
    EXPECT_NEAR(topOf({0, 10, 0}), 1.0f + 2.0f * 2.5f, 1e-4f);

    auto* capsule = Object("Capsule", {5, 2, 0})->AddComponent<CapsuleCollider>();
    capsule->setDirection(0);
    capsule->setHeight(4.0f);
    // Cap centres at x = 3.5 and 6.5: over the cap the top is lower.
    EXPECT_NEAR(topOf({6.9f, 10, 0}), 2.0f + std::sqrt(0.25f - 0.4f * 0.4f), 1e-3f);
    EXPECT_NEAR(topOf({5, 10, 1.0f}), 0.0f, 1e-4f) << "lies along X, not Z";
    capsule->setRadius(1.0f);
    EXPECT_NEAR(topOf({5, 10, 0}), 3.0f, 1e-4f);

    // The floor's mesh, scaled, still reports its own triangles.
    GameObject* floor = GameObject::Find("Floor");
    floor->transform()->setLocalScale({0.5f, 1, 0.5f});
    EXPECT_NEAR(topOf({-4.9f, 10, -4.9f}), 0.0f, 1e-4f);
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_NEAR(hit.textureCoord.x, 0.01f, 1e-3f);
    EXPECT_EQ(topOf({-5.5f, 10, 0}), -1.0f);
}

} // namespace
} // namespace engine::testing
