// Hierarchy poses against hand-computed values.
#include "SceneTestSupport.h"

namespace engine::testing {
namespace {

// Compares positions and directions axis by axis, with a tolerance that absorbs rounding from
// rotations, against values worked out by hand. The tests move, turn, scale and reparent
// transforms and read back the resulting world and local poses. The last one also follows change
// counts and watchers, which must notice an ancestor's move even when nobody has read the pose
// since the one before.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(SceneTest, ChildPosesComposeWithTheParent) {
    Transform* kart = GameObject::Create("Kart")->transform();
    Transform* wheel = GameObject::Create("Wheel")->transform();
    kart->setPosition({10, 0, 0});
    kart->setRotation(Quaternion::Euler(0, 90, 0));
    kart->setLocalScale({2, 2, 2});
    // False keeps the local values rather than the world pose. With the world pose kept, the wheel
    // would get a local scale of 0.5 and the lossy scale below would be 1.
    wheel->SetParent(kart, false);
    wheel->setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0), then
    // moved by (10, 0, 0).
    ExpectNear(wheel->position(), {12, 0, 0});
    ExpectNear(wheel->forward(), Vector3::right());
    ExpectNear(kart->TransformDirection(Vector3::forward()), Vector3::right());
    ExpectNear(kart->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(wheel->lossyScale(), {2, 2, 2});

    wheel->setPosition({10, 5, 0});
    // The wheel is 5 above the kart in the world, and the kart's scale of 2 halves that locally.
    ExpectNear(wheel->localPosition(), {0, 2.5f, 0});
    kart->setPosition({0, 0, 0}); // children follow their parent
    ExpectNear(wheel->position(), {0, 5, 0});
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseWhenAsked) {
    Transform* parent = GameObject::Create("Parent")->transform();
    Transform* child = GameObject::Create("Child")->transform();
    parent->SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 45, 0));
    child->setPosition({1, 2, 3});
    child->SetParent(parent);
    ExpectNear(child->position(), {1, 2, 3});
    child->SetParent(nullptr);
    ExpectNear(child->position(), {1, 2, 3});
    // Turns the two around, so that the next call would make child a descendant of itself.
    parent->SetParent(child);
    child->SetParent(parent); // would make a loop: refused
    EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(SceneTest, RotateLookAtAndRotateAround) {
    Transform* camera = GameObject::Create("Camera")->transform();
    camera->setPosition({0, 10, -10});
    camera->LookAt(Vector3::zero());
    ExpectNear(camera->forward(), Vector3{0, -1, 1}.normalized());
    // Looking down gives a positive pitch: the target is 10 below and 10 ahead, hence 45 degrees.
    EXPECT_NEAR(camera->eulerAngles().x, 45.0f, 1e-3f);

    Transform* kart = GameObject::Create("Kart")->transform();
    kart->Rotate({0, 90, 0});
    kart->Rotate(Vector3::right(), 90.0f, Space::Self); // nose down about its own right
    ExpectNear(kart->forward(), Vector3::down());

    Transform* satellite = GameObject::Create("Satellite")->transform();
    satellite->setPosition({1, 0, 0});
    satellite->RotateAround(Vector3::zero(), Vector3::up(), 90.0f);
    // A positive turn about up takes forward to right, and so takes right to back.
    ExpectNear(satellite->position(), {0, 0, -1});
}

struct Watcher final : ObjectWatcher {
    void WatchedObjectChanged() override { ++told; }
    int told = 0;
};

// Moves of an ancestor reach a grandchild whether its pose was read in between or left stale, a watcher
// deep in a stale subtree still hears of each, and a new parent with fewer changes of its own still makes
// the count grow.
TEST_F(SceneTest, AncestorsMovesReachStaleAndWatchedDescendants) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* middle = GameObject::Create("Middle")->transform();
    Transform* leaf = GameObject::Create("Leaf")->transform();
    middle->SetParent(root);
    leaf->SetParent(middle);
    Transform* quiet = GameObject::Create("Quiet")->transform();
    quiet->SetParent(root);
    quiet->setLocalPosition({0, 2, 0});
    Watcher watcher;
    leaf->AddWatcher(&watcher);
    // Leaves middle at x = 4, so leaf sits 4 to the right of root in the checks below.
    for (int i = 0; i < 5; ++i)
        middle->setLocalPosition({static_cast<float>(i), 0, 0});

    std::uint64_t seen = leaf->changeCount();
    EXPECT_EQ(leaf->changeCount(), seen) << "reading changes nothing";
    // The first round reads the pose between the two moves; the second does not, so its second
    // move meets a subtree that is already stale.
    for (bool readBetween : {true, false}) {
        const int told = watcher.told;
        root->setPosition({10, 0, 0});
        if (readBetween) ExpectNear(leaf->position(), {14, 0, 0});
        root->setPosition({20, 0, 0});
        EXPECT_EQ(watcher.told, told + 2) << readBetween;
        EXPECT_GT(leaf->changeCount(), seen) << readBetween;
        seen = leaf->changeCount();
        ExpectNear(leaf->position(), {24, 0, 0});
        ExpectNear(quiet->position(), {20, 2, 0});
        // Puts root back at the origin, so that both rounds start from the same pose.
        root->setPosition({0, 0, 0});
        ExpectNear(leaf->position(), {4, 0, 0});
    }

    Transform* fresh = GameObject::Create("Fresh")->transform();
    // Goes from middle to a parent that has never moved, then to none, then to root. The count
    // must grow at each step, or a reader comparing it with a remembered one would miss the
    // change.
    for (Transform* parent : {fresh, static_cast<Transform*>(nullptr), root}) {
        seen = leaf->changeCount();
        leaf->SetParent(parent);
        EXPECT_GT(leaf->changeCount(), seen);
    }
    const int told = watcher.told;
    fresh->setPosition({1, 1, 1});
    EXPECT_EQ(watcher.told, told) << "the old branch no longer reaches the leaf";
    // The watcher lives on the stack while leaf lives until the runtime goes, so it has to be
    // removed before the test returns.
    leaf->RemoveWatcher(&watcher);
    root->setPosition({5, 0, 0});
    EXPECT_EQ(watcher.told, told);
    // Reparenting kept leaf at x = 4 in the world, so with root at 5 it stands at 9, moved but no
    // longer watched.
    ExpectNear(leaf->position(), {9, 0, 0});
}

} // namespace
} // namespace engine::testing
