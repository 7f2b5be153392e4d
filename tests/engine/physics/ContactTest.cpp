// Contact hooks: enter, stay and exit with their points and normals, triggers, compound bodies, the layer
// matrix, and hooks that destroy or change what they touch.
#include "PhysicsTestSupport.h"

#include <cmath>

namespace engine::testing {
namespace {

// Drives a body into the wall on its right (+X) while sliding along Z, then away from it.
class WallSlider : public Component {
public:
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        // The velocity is set anew on each step, so the wall can stop the body for one step but
        // not for good. Steps 1 to 60 push right, and from step 61 on it pulls away. The speed
        // along Z stays 5 throughout.
        body->setVelocity({++steps <= 60 ? 3.0f : -3.0f, 0.0f, 5.0f});
    }
    int steps = 0;
};

TEST_F(PhysicsTest, ACapsuleSlidingAlongAWallEntersStaysAndExitsInOrder) {
    struct Case {
        const char* wall;
        std::function<void()> build; // a wall whose face is the plane x = 2
    };
    const Case cases[] = {
        {"box",
         [] {
             // Centred at 2.5 and 1 wide, the box has its near face at x = 2, like the two meshes.
             StaticBox("Wall", {2.5f, 0, 0}, {1, 10, 200});
         }},
        {"mesh facing the capsule",
         [] {
             GameObject* wall = Object("Wall", {2, 0, 0});
             wall->transform()->setRotation(Quaternion::Euler(0, 0, 90)); // the grid's up now faces -X
             wall->AddComponent<MeshCollider>()->SetMesh(
                 std::make_shared<CollisionMesh>(CollisionMesh::Grid(10, 200, 10, 200)));
         }},
        {"mesh facing away",
         [] {
             GameObject* wall = Object("Wall", {2, 0, 0});
             // The grid's up now points to +X, away from the kart. A mesh has to stop bodies from
             // behind as well, and the normal must still point to the kart's side.
             wall->transform()->setRotation(Quaternion::Euler(0, 0, -90));
             wall->AddComponent<MeshCollider>()->SetMesh(
                 std::make_shared<CollisionMesh>(CollisionMesh::Grid(10, 200, 10, 200)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        c.build();
        // The builders return nothing, so the wall is found by name. That works only while a
        // single object called "Wall" exists.
        GameObject* wall = GameObject::Find("Wall");
        auto* wallLog = wall->AddComponent<ContactLog>();
        Rigidbody* kart = Body<CapsuleCollider>("Kart", {0, 0, -50});
        // There is no floor here, so gravity would pull the kart down along the wall.
        kart->setUseGravity(false);
        kart->setFreezeRotation(true);
        PhysicMaterial slippery;
        slippery.friction = 0.0f;
        // Taking the minimum makes the pair's friction 0, whatever the wall's own material says.
        slippery.frictionCombine = PhysicMaterialCombine::Minimum;
        kart->GetComponent<CapsuleCollider>()->setMaterial(slippery);
        kart->gameObject()->AddComponent<WallSlider>();
        auto* log = kart->gameObject()->AddComponent<ContactLog>();
        Frames(100);

        // Sequence() runs repeated hooks together: the many stays show as a single word, and
        // Count() gives their real number.
        EXPECT_EQ(log->Sequence(), "CollisionEnter CollisionStay CollisionExit");
        EXPECT_EQ(wallLog->Sequence(), "CollisionEnter CollisionStay CollisionExit");
        ASSERT_GE(log->entries.size(), 3u);
        long enter = log->entries.front().frame;
        long exit = log->entries.back().frame;
        // With an enter in frame 25 and an exit in frame 62, for example, there must be 62 - 25 -
        // 1 = 36 stays.
        EXPECT_EQ(log->Count("CollisionStay"), exit - enter - 1) << "a stay every step in between";
        EXPECT_GT(exit, 61);
        for (const auto& entry : log->entries) {
            EXPECT_EQ(entry.other, "Wall");
            if (entry.hook == "CollisionExit") {
                // At the exit the shapes no longer touch, so there are no points to report, and
                // the checks below would have nothing to read.
                EXPECT_EQ(entry.collision.contactCount(), 0);
                continue;
            }
            ASSERT_GT(entry.collision.contactCount(), 0);
            for (const ContactPoint& point : entry.collision.contacts) {
                // A normal points from the other collider towards the one whose object hears the
                // hook. The wall's log therefore shows the same contact with the normal reversed.
                EXPECT_GT(Vector3::Dot(point.normal, Vector3::left()), 0.99f)
                    << "from the wall towards the kart";
                EXPECT_NEAR(point.point.x, 2.0f, 0.05f);
                EXPECT_LE(point.separation, 0.05f);
                EXPECT_EQ(point.thisCollider->gameObject(), kart->gameObject());
                EXPECT_EQ(point.otherCollider->gameObject(), wall);
            }
        }
        for (const auto& entry : wallLog->entries)
            for (const ContactPoint& point : entry.collision.contacts)
                EXPECT_GT(Vector3::Dot(point.normal, Vector3::right()), 0.99f);
        // Without friction the kart slid along the wall at full speed: nothing caught it.
        EXPECT_NEAR(kart->position().z, -50.0f + 5.0f * 2.0f, 0.1f);
        // Destroy takes effect at the end of a frame, so one more frame has to run. Otherwise the
        // next case could find the old wall by its name.
        Object::Destroy(wall);
        Object::Destroy(kart->gameObject());
        Frames(1);
    }
}

TEST_F(PhysicsTest, AnImpactReportsItsSpeedAndStopsAtTimeScaleZero) {
    MeshFloor();
    auto* floorLog = GameObject::Find("Floor")->AddComponent<ContactLog>();
    // The ball's radius is 0.5, so from a height of 5.5 it falls 5 units before it touches.
    Rigidbody* ball = Body<SphereCollider>("Ball", {0, 5.5f, 0});
    auto* log = ball->gameObject()->AddComponent<ContactLog>();
    Frames(60);
    ASSERT_FALSE(log->entries.empty());
    // This refers to an entry inside the log, which grows as frames run, so it is read before the
    // next Frames call.
    const Collision& impact = log->entries.front().collision;
    // Falling 5 units: about √(2 g h) = 9.9 units/s, give or take a step of gravity.
    EXPECT_NEAR(impact.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 5.0f), 0.3f);
    // The relative velocity is the other side's minus one's own. The ball falls at about -9.9 and
    // the floor stands still, so the ball hears +9.9 and the floor -9.9.
    EXPECT_NEAR(floorLog->entries.front().collision.relativeVelocity.y, -impact.relativeVelocity.y, 1e-4f);
    EXPECT_GT(impact.impulse.y, 0.0f);
    EXPECT_EQ(floorLog->entries.front().collision.rigidbody.get(), ball);
    // The floor has no Rigidbody, so the ball's side of the collision names none.
    EXPECT_EQ(log->entries.front().collision.rigidbody, nullptr);

    std::size_t logged = log->entries.size();
    Time::setTimeScale(0.0f);
    // At time scale 0 the frames run no physics steps, so not even a stay is sent.
    Frames(10);
    EXPECT_EQ(log->entries.size(), logged);
    Time::setTimeScale(1.0f);
    Frames(1);
    // The contact outlives the pause: it goes on with a stay and does not begin again with an
    // enter.
    EXPECT_EQ(log->entries.back().hook, "CollisionStay");
}

TEST_F(PhysicsTest, TriggersReportOverlapsAndLetThingsThrough) {
    auto* zone = StaticBox("Zone", {0, 5, 0}, {4, 2, 4});
    zone->setIsTrigger(true);
    auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    Rigidbody* ball = Body<SphereCollider>("Ball", {0, 8, 0});
    auto* log = ball->gameObject()->AddComponent<ContactLog>();
    // 70 steps of 0.02 s are 1.4 s, a free fall of about 9.6 units. From 8 the ball ends near
    // -1.6, well below the zone, which spans 4 to 6. Had the zone slowed it, it would not get that
    // far.
    Frames(70);
    EXPECT_EQ(log->Sequence(), "TriggerEnter TriggerStay TriggerExit");
    EXPECT_EQ(zoneLog->Sequence(), "TriggerEnter TriggerStay TriggerExit");
    EXPECT_EQ(zoneLog->entries.front().other, "Ball");
    EXPECT_LT(ball->position().y, 0.0f);

    // A trigger on a kinematic body's child finds static colliders, and tells the body's object too.
    StaticBox("Crate", {5, 0, 0}, {1, 1, 1});
    GameObject* rocket = Object("Rocket", {0, 0, 0});
    auto* rocketBody = rocket->AddComponent<Rigidbody>();
    rocketBody->setIsKinematic(true);
    auto* rocketLog = rocket->AddComponent<ContactLog>();
    GameObject* fuse = Object("Fuse", {0, 0, 0});
    fuse->transform()->SetParent(rocket->transform());
    // The rocket has no collider of its own. This one belongs to the parent's body, which is why a
    // log on the parent hears its triggers.
    fuse->AddComponent<SphereCollider>()->setIsTrigger(true);
    for (int step = 1; step <= 50; ++step) {
        // The rocket moves 0.2 a step, so the sphere of radius 0.5 overlaps the crate for about
        // ten steps, from x = 4 to 6. A much longer step could jump over the crate and give no
        // hooks.
        rocketBody->MovePosition({0.2f * static_cast<float>(step), 0, 0});
        Frames(1);
    }
    EXPECT_EQ(rocketLog->Sequence(), "TriggerEnter TriggerStay TriggerExit");
    EXPECT_EQ(rocketLog->entries.front().other, "Crate");
}

TEST_F(PhysicsTest, ChildCollidersMakeOneBodyThatHearsItsContacts) {
    MeshFloor();
    auto* floorLog = GameObject::Find("Floor")->AddComponent<ContactLog>();
    GameObject* cart = Object("Cart", {0, 3, 0});
    auto* body = cart->AddComponent<Rigidbody>();
    auto* cartLog = cart->AddComponent<ContactLog>();
    GameObject* leftWheel = Object("LeftWheel", {-1, 2.5f, 0});
    GameObject* rightWheel = Object("RightWheel", {1, 2.5f, 0});
    for (GameObject* wheel : {leftWheel, rightWheel}) {
        // Parenting keeps the wheels where they are in the world, half a unit below the cart and 1
        // to either side.
        wheel->transform()->SetParent(cart->transform());
        wheel->AddComponent<SphereCollider>();
    }
    auto* wheelLog = leftWheel->AddComponent<ContactLog>();
    Frames(100);
    // Resting on both wheels: the cart's origin sits half a unit above them.
    EXPECT_NEAR(body->position().y, 1.0f, 0.03f);
    EXPECT_LT(Quaternion::Angle(body->rotation(), Quaternion::identity()), 1.0f);
    // Enters are counted per pair of colliders, so the body's object hears both wheels, while a
    // wheel's own log hears just its own.
    EXPECT_EQ(cartLog->Count("CollisionEnter"), 2);
    EXPECT_EQ(wheelLog->Count("CollisionEnter"), 1);
    ASSERT_FALSE(floorLog->entries.empty());
    // For a collider on a body, the collision names the body's object, not the wheel that was hit.
    EXPECT_EQ(floorLog->entries.front().collision.gameObject.get(), cart);
    EXPECT_EQ(floorLog->entries.front().collision.transform.get(), cart->transform());
    EXPECT_EQ(floorLog->entries.front().collision.rigidbody.get(), body);
    EXPECT_EQ(leftWheel->GetComponent<SphereCollider>()->attachedRigidbody(), body);
}

TEST_F(PhysicsTest, TheLayerMatrixKeepsLayersApartColliderByCollider) {
    constexpr int kKarts = 10;
    constexpr int kRoad = 12;
    constexpr int kItems = 13;
    MeshFloor(20.0f, 10, kRoad);
    Physics::IgnoreLayerCollision(kKarts, kRoad);
    // The matrix is symmetric: the pair was set as karts and road and is read back as road and
    // karts.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kRoad, kKarts));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kRoad, kItems));
    Rigidbody* ghost = Body<SphereCollider>("Ghost", {-5, 1, 0}, kKarts);
    Rigidbody* ball = Body<SphereCollider>("Ball", {5, 1, 0}, kItems);
    // A body whose lower child is on an ignored layer rests on its upper child.
    GameObject* cart = Object("Cart", {0, 3, 0});
    auto* cartBody = cart->AddComponent<Rigidbody>();
    // Without this the cart could tip over while it rests on a single box.
    cartBody->setFreezeRotation(true);
    cart->AddComponent<BoxCollider>();
    GameObject* keel = Object("Keel", {0, 2, 0}, kKarts);
    keel->transform()->SetParent(cart->transform());
    keel->AddComponent<BoxCollider>();
    Frames(60);
    EXPECT_LT(ghost->position().y, -1.0f);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.03f);
    // The keel hangs 1 below the cart's box and sinks through the floor to about -0.5, while the
    // box, half a unit from centre to face, stops at 0.5.
    EXPECT_NEAR(cartBody->position().y, 0.5f, 0.03f);

    // Changing a layer, or the matrix, applies to what already touches.
    ball->gameObject()->setLayer(kKarts);
    // 0.6 s of falling is about 1.8 units, so a ball no longer held at 0.5 passes -0.5 with room
    // to spare.
    Frames(30);
    EXPECT_LT(ball->position().y, -0.5f);
    // The last argument false lets the two layers collide again. The ghost has long fallen past
    // the floor, so it is put back above it.
    Physics::IgnoreLayerCollision(kKarts, kRoad, false);
    ghost->transform()->setPosition({-5, 1, 0});
    Frames(60);
    EXPECT_NEAR(ghost->position().y, 0.5f, 0.03f);
}

// Destroys whatever it touches, at the end of the frame or at once.
class Destroyer : public Component {
public:
    explicit Destroyer(bool now) : immediately(now) {}
    // Runs while contacts are still being reported. With DestroyImmediate the other object is gone
    // before its own hooks for this contact had their turn, and with Destroy it lives on to the
    // end of the frame.
    void OnCollisionEnter(const Collision& collision) override {
        if (immediately)
            Runtime::Current().DestroyImmediate(collision.gameObject.get());
        else
            Object::Destroy(collision.gameObject.get());
    }
    bool immediately;
};

class Counter : public Component {
public:
    explicit Counter(int& aCount) : count(aCount) {}
    void OnCollisionEnter(const Collision&) override { ++count; }
    // A reference to a variable of the test, because the component is destroyed with the ball and
    // its own fields could not be read afterwards.
    int& count;
};

TEST_F(PhysicsTest, AContactHookMayDestroyWhatItTouches) {
    for (bool immediately : {false, true}) {
        SCOPED_TRACE(immediately ? "destroyed at once" : "destroyed at the end of the frame");
        GameObject* crate = StaticBox("Crate", {0, 0, 0}, {2, 1, 2})->gameObject();
        crate->AddComponent<Destroyer>(immediately);
        auto* crateLog = crate->AddComponent<ContactLog>();
        int ballHeard = 0;
        Rigidbody* ball = Body<SphereCollider>("Ball", {0, 2, 0});
        ball->gameObject()->AddComponent<Counter>(ballHeard);
        // A Ref compares equal to null once its object is destroyed, where the plain pointer would
        // be left dangling.
        Ref<GameObject> ballRef = ball->gameObject();
        Frames(60);
        EXPECT_EQ(ballRef, nullptr);
        // The crate's hooks ran first; a target destroyed by then hears nothing.
        EXPECT_EQ(ballHeard, immediately ? 0 : 1);
        // The contact ends with the ball, which the exit names as gone.
        EXPECT_EQ(crateLog->Sequence(), "CollisionEnter CollisionExit");
        EXPECT_EQ(crateLog->entries.back().other, "(destroyed)");
        // Removes the crate, and with it the hook, before the second round builds its own in the
        // same place.
        Object::Destroy(crate);
        Frames(1);
    }
}

// Changes the body it touches in every way a hook may.
class Rearranger : public Component {
public:
    void OnCollisionEnter(const Collision& collision) override {
        // The collider added below makes a contact of its own, whose enter would bring the hook
        // back here. The flag keeps it from throwing the ball up and adding boxes again.
        if (rearranged) return;
        rearranged = true;
        Rigidbody* body = collision.rigidbody.get();
        body->setVelocity({0, 6, 0});
        body->setConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX);
        auto* wider = body->gameObject()->AddComponent<BoxCollider>();
        // Half of the height of 0.2 is 0.1, the height at which the test expects the ball to come
        // to rest.
        wider->setSize({3, 0.2f, 3});
        // Switches off the very collider this contact came from, while its hook is still running.
        collision.collider->setEnabled(false);
    }
    void OnCollisionStay(const Collision& collision) override {
        // Twenty stays pass before the body is made kinematic, again from inside a hook. From then
        // on gravity and contacts no longer move it.
        if (++stays == 20) collision.rigidbody->setIsKinematic(true);
    }
    bool rearranged = false;
    int stays = 0;
};

TEST_F(PhysicsTest, AContactHookMayChangeTheBodiesItTouches) {
    MeshFloor();
    GameObject::Find("Floor")->AddComponent<Rearranger>();
    Rigidbody* ball = Body<SphereCollider>("Ball", {0, 0.6f, 0});
    Frames(10);
    // It bounced up on the hook's velocity, and came down again on its new, flat collider.
    EXPECT_FALSE(ball->GetComponent<SphereCollider>()->enabled());
    // The ball started at 0.6 and was falling, so being higher after 0.2 s can only come from the
    // upward velocity the hook set.
    EXPECT_GT(ball->position().y, 0.6f);
    Frames(100);
    EXPECT_NEAR(ball->position().y, 0.1f, 0.03f);
    EXPECT_TRUE(ball->isKinematic());
    Vector3 resting = ball->position();
    Frames(10);
    // An exact comparison: a kinematic body that nobody moves must not drift at all.
    EXPECT_EQ(ball->position(), resting);
}

TEST_F(PhysicsTest, TakingAColliderAwayEndsItsContacts) {
    MeshFloor();
    Rigidbody* ball = Body<SphereCollider>("Ball", {0, 0.5f, 0});
    auto* log = ball->gameObject()->AddComponent<ContactLog>();
    Frames(20);
    EXPECT_EQ(log->Sequence(), "CollisionEnter CollisionStay");
    // Only the collider goes and its object stays, so the exit can still name "Floor", unlike an
    // exit from something destroyed.
    GameObject::Find("Floor")->GetComponent<MeshCollider>()->setEnabled(false);
    Frames(20);
    EXPECT_EQ(log->Sequence(), "CollisionEnter CollisionStay CollisionExit");
    EXPECT_EQ(log->entries.back().other, "Floor");
    EXPECT_LT(ball->position().y, 0.0f);
}

// Each handles one hook only, and notes what it was told.
class StayReader : public Component {
public:
    void OnCollisionStay(const Collision& c) override {
        ++stays;
        // Index 0 may be read without a check because a stay comes with at least one contact
        // point.
        thisName = c.GetContact(0).thisCollider->gameObject()->name();
        otherName = c.gameObject->name();
        normalY = c.GetContact(0).normal.y;
    }
    int stays = 0;
    std::string thisName, otherName;
    float normalY = 0.0f;
};

class TriggerExitCounter : public Component {
public:
    void OnTriggerExit(Collider*) override { ++exits; }
    int exits = 0;
};

TEST_F(PhysicsTest, HooksAComponentHandlesKeepComingAfterItsUnusedOnesAreDropped) {
    MeshCollider* floor = MeshFloor();
    auto* floorLog = floor->gameObject()->AddComponent<ContactLog>();
    Rigidbody* ball = Body<SphereCollider>("Ball", {0, 0.6f, 0});
    auto* reader = ball->gameObject()->AddComponent<StayReader>();
    auto* exits = ball->gameObject()->AddComponent<TriggerExitCounter>();
    // Nothing on this one listens: only the floor's side of its contact is told.
    Body<SphereCollider>("Silent", {5, 0.6f, 0});
    // The zone spans -0.5 to 2.5 in height and -1.5 to 1.5 sideways. It holds the ball from the
    // start, leaves out the silent one at x = 5, and reaches through the floor.
    BoxCollider* zone = StaticBox("Zone", {0, 1, 0}, {3, 3, 3});
    zone->setIsTrigger(true);
    Frames(30);

    // Falling from 0.6 to 0.5 takes about 0.14 s, some 7 of the 30 steps, which leaves a little
    // over 20 for stays.
    EXPECT_GT(reader->stays, 20);
    EXPECT_EQ(reader->thisName, "Ball");
    EXPECT_EQ(reader->otherName, "Floor");
    EXPECT_NEAR(reader->normalY, 1.0f, 1e-3f);
    // A hook the component does not override reads as not handled, while the one it does override
    // must go on being called.
    EXPECT_FALSE(reader->handles(ContactHook::CollisionEnter));
    EXPECT_TRUE(reader->handles(ContactHook::CollisionStay));
    EXPECT_FALSE(exits->handles(ContactHook::TriggerEnter));
    EXPECT_FALSE(exits->handles(ContactHook::TriggerStay));
    EXPECT_FALSE(exits->handles(ContactHook::CollisionStay));
    int ballStays = 0;
    int silentStays = 0;
    for (const ContactLog::Entry& entry : floorLog->entries) {
        if (entry.hook != "CollisionStay") continue;
        (entry.other == "Ball" ? ballStays : silentStays) += 1;
        EXPECT_EQ(entry.collision.GetContact(0).thisCollider.get(), floor);
        EXPECT_NEAR(entry.collision.GetContact(0).normal.y, -1.0f, 1e-3f);
    }
    EXPECT_EQ(ballStays, reader->stays);
    // Both balls fall from the same height in the same steps, so they touch the floor equally
    // long, whether or not anything on them listens.
    EXPECT_EQ(silentStays, reader->stays);

    // The counter never handled the enter or the stays of this overlap, yet it must still hear the
    // exit, and once only.
    zone->setEnabled(false);
    Frames(1);
    EXPECT_EQ(exits->exits, 1);
    // The zone cuts through the floor, but neither has a Rigidbody, and such a pair gives no
    // trigger hooks.
    EXPECT_EQ(floorLog->Count("TriggerExit"), 0);
}

TEST_F(PhysicsTest, BouncinessCombinesByTheStrongerRule) {
    MeshFloor();
    struct Case {
        float bounciness;
        PhysicMaterialCombine rule;
        float lowestPeak;
        float highestPeak;
    };
    // Dropped from 3 units onto a floor of bounciness 0: the maximum keeps the whole bounce (back to 3.5),
    // the average keeps half the speed, so a quarter of the height (0.5 + 0.75).
    const Case cases[] = {{0.0f, PhysicMaterialCombine::Average, 0.45f, 0.55f},
                          {1.0f, PhysicMaterialCombine::Maximum, 3.3f, 3.6f},
                          {1.0f, PhysicMaterialCombine::Average, 1.1f, 1.4f}};
    for (const Case& c : cases) {
        Rigidbody* ball = Body<SphereCollider>("Ball", {0, 3.5f, 0});
        PhysicMaterial material;
        material.bounciness = c.bounciness;
        material.bounceCombine = c.rule;
        ball->GetComponent<SphereCollider>()->setMaterial(material);
        float peak = 0.0f;
        bool landed = false;
        // 90 steps are 1.8 s. Falling 3 units takes about 0.78 s and a full bounce back up as long
        // again, so even the highest peak lies within the loop.
        for (int step = 0; step < 90; ++step) {
            Frames(1);
            // Stays true from the first upward movement on. Without it the starting height of 3.5
            // would count as the peak, and if the ball never turned upward the peak would stay 0
            // and fail the lower bound.
            landed = landed || ball->velocity().y > 0.0f;
            if (landed) peak = Mathf::Max(peak, ball->position().y);
        }
        EXPECT_GE(peak, c.lowestPeak) << c.bounciness << " " << static_cast<int>(c.rule);
        EXPECT_LE(peak, c.highestPeak) << c.bounciness << " " << static_cast<int>(c.rule);
        // The next ball drops on the same spot and would otherwise land on this one.
        Object::Destroy(ball->gameObject());
        Frames(1);
    }
}

} // namespace
} // namespace engine::testing
