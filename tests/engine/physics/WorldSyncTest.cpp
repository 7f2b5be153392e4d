// The world sees every change the scene makes to a collider by the next query or step, however it came:
// through the collider's own object, an ancestor, reparenting, scale or layer, and while bodies move.
#include "PhysicsTestSupport.h"

#include <optional>

namespace engine::testing {
namespace {

constexpr int kIgnoreRaycast = 2;

// The top of whatever a ray straight down at (x, z) hits first, or nothing.
std::optional<float> TopAt(float x, float z) {
    RaycastHit hit;
    if (!Physics::Raycast({x, 20, z}, Vector3::down(), hit, 40.0f)) return std::nullopt;
    return hit.point.y;
}

TEST_F(PhysicsTest, AStaticColliderIsSeenWhereverItsHierarchyPutsIt) {
    struct Case {
        const char* name;
        void (*change)(GameObject& grand, GameObject& parent, GameObject& child, GameObject& other);
        float x;                  // where the box is afterwards
        std::optional<float> top; // its top there, or nothing when rays no longer see it
    };
    const Case cases[] = {
        {"its own object moved",
         [](auto&, auto&, auto& child, auto&) {
             child.transform()->setPosition({3, 1, 0});
         },
         3.0f, 1.5f},
        {"its grandparent moved",
         [](auto& grand, auto&, auto&, auto&) {
             grand.transform()->setPosition({4, 0, 0});
         },
         4.0f, 1.5f},
        {"its grandparent turned",
         [](auto& grand, auto&, auto&, auto&) {
             grand.transform()->setRotation(Quaternion::Euler({0, 0, 90}));
         },
         -1.0f, 0.5f},
        {"its grandparent scaled",
         [](auto& grand, auto&, auto&, auto&) {
             grand.transform()->setLocalScale({1, 3, 1});
         },
         0.0f, 4.5f},
        {"its parent reparented",
         [](auto&, auto& parent, auto&, auto& other) {
             parent.transform()->SetParent(other.transform(), false);
         },
         10.0f, 1.5f},
        {"its object's layer changed",
         [](auto&, auto&, auto& child, auto&) { child.setLayer(kIgnoreRaycast); }, 0.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* grand = Object("Grand", Vector3::zero());
        GameObject* parent = Object("Parent", Vector3::zero());
        parent->transform()->SetParent(grand->transform());
        GameObject* child = StaticBox("Child", {0, 1, 0}, {1, 1, 1})->gameObject();
        child->transform()->SetParent(parent->transform());
        GameObject* other = Object("Other", {10, 0, 0});
        StaticBox("Bystander", {-6, 2, 0}, {1, 1, 1});
        Frames(2);
        ASSERT_NEAR(TopAt(0, 0).value_or(0.0f), 1.5f, 1e-4f);

        c.change(*grand, *parent, *child, *other);
        std::optional<float> top = TopAt(c.x, 0);
        ASSERT_EQ(top.has_value(), c.top.has_value()) << "by the next query";
        if (top) {
            EXPECT_NEAR(*top, *c.top, 1e-4f);
        }
        if (c.x != 0.0f) {
            EXPECT_EQ(TopAt(0, 0), std::nullopt) << "gone from where it was";
        }
        Frames(1);
        EXPECT_EQ(TopAt(c.x, 0).has_value(), c.top.has_value()) << "after a step";
        EXPECT_NEAR(TopAt(-6, 0).value_or(0.0f), 2.5f, 1e-4f) << "what did not change stays";

        for (GameObject* root : {grand, other, GameObject::Find("Bystander")})
            Object::Destroy(root);
        Frames(1);
    }
}

// Moves its object's child collider by hand every frame, after the body has been written back.
class ChildMover : public Component {
public:
    Transform* child = nullptr;
    float offset = 0.0f;
    void Update() override {
        offset += 0.5f;
        child->setLocalPosition({6.0f + offset, 0, 0});
    }
};

TEST_F(PhysicsTest, CollidersFollowBodiesTheyJoinAndHandMovesUnderMovingBodies) {
    // A loose box two levels below a plain holder; the holder goes under a moving cart.
    GameObject* cart = Object("Cart", {0, 5, 0});
    auto* body = cart->AddComponent<Rigidbody>();
    body->setUseGravity(false);
    body->setFreezeRotation(true);
    body->setInterpolation(RigidbodyInterpolation::Interpolate);
    cart->AddComponent<SphereCollider>();
    GameObject* holder = Object("Holder", {6, 5, 0});
    GameObject* loose = StaticBox("Loose", {6, 5, 0}, {1, 1, 1})->gameObject();
    loose->transform()->SetParent(holder->transform());
    Frames(2);
    EXPECT_EQ(loose->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);

    holder->transform()->SetParent(cart->transform());
    body->setVelocity({0, 0, 5});
    Frames(10);
    EXPECT_EQ(loose->GetComponent<BoxCollider>()->attachedRigidbody(), body);
    float z = body->position().z;
    ASSERT_GT(z, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({6, 20, z}, Vector3::down(), hit, 40.0f));
    EXPECT_EQ(hit.collider->gameObject(), loose);
    EXPECT_EQ(hit.rigidbody.get(), body);

    // Moved by hand each frame while the world writes (and interpolates) the cart's pose around it.
    auto* mover = cart->AddComponent<ChildMover>();
    mover->child = holder->transform();
    Frames(4);
    z = body->position().z;
    ASSERT_TRUE(Physics::Raycast({6 + mover->offset, 20, z}, Vector3::down(), hit, 40.0f));
    EXPECT_EQ(hit.collider->gameObject(), loose);
    EXPECT_FALSE(Physics::Raycast({6, 20, z}, Vector3::down(), 40.0f));
}

TEST_F(PhysicsTest, CollidersMovedThenRemovedOrDestroyedLeaveCleanly) {
    BoxCollider* disabled = StaticBox("Disabled", {0, 1, 0}, {1, 1, 1});
    BoxCollider* destroyed = StaticBox("Destroyed", {3, 1, 0}, {1, 1, 1});
    Frames(1);
    disabled->transform()->setPosition({0, 2, 0});
    disabled->setEnabled(false);
    destroyed->transform()->setPosition({3, 2, 0});
    Object::Destroy(destroyed->gameObject());
    Frames(2);
    EXPECT_EQ(TopAt(0, 0), std::nullopt);
    EXPECT_EQ(TopAt(3, 0), std::nullopt);
    disabled->setEnabled(true);
    disabled->transform()->setPosition({0, 3, 0});
    EXPECT_NEAR(TopAt(0, 0).value_or(0.0f), 3.5f, 1e-4f);
}

} // namespace
} // namespace engine::testing
