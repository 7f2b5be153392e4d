// Bodies on triangle meshes: falling to rest, and sliding over fine triangulations without catching on seams.
#include "PhysicsTestSupport.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <limits>

namespace engine::testing {
namespace {

// Drops and slides rigid bodies on triangle-mesh colliders and feeds those colliders damaged
// meshes. The tests build a scene through the fixture's helpers, advance it with Frames, then
// compare heights, speeds or ray hits with values worked out from the shapes. In the sliding test
// a component on each body drives it and records its worst vertical speed, which the test reads
// once the run is over. The damaged-mesh test routes log output into a local list so that it can
// count warnings.
TEST_F(PhysicsTest, BodiesFallAndRestOnAMeshFloor) {
    MeshFloor();
    struct Case {
        const char* name;
        Rigidbody* body;
        float restingHeight; // of the object's origin
    };
    Rigidbody* box = Body<BoxCollider>("Box", {-5, 4, 0});
    Rigidbody* ball = Body<SphereCollider>("Ball", {0, 6, 0});
    Rigidbody* capsule = Body<CapsuleCollider>("Capsule", {5, 3, 0});
    const Case cases[] = {{"box", box, 0.5f}, {"sphere", ball, 0.5f}, {"capsule", capsule, 1.0f}};
    Frames(25);
    // After 25 steps, half a second, nothing may have landed yet. The capsule is the tightest
    // case: from 3 it must still be above 1.5. This proves the later rest was reached by falling.
    for (const Case& c : cases)
        EXPECT_GT(c.body->position().y, c.restingHeight + 0.5f) << c.name << " is still falling";
    Frames(125);
    for (const Case& c : cases) {
        EXPECT_NEAR(c.body->position().y, c.restingHeight, 0.03f) << c.name;
        EXPECT_LT(c.body->velocity().magnitude(), 0.05f) << c.name;
        EXPECT_EQ(c.body->transform()->position(), c.body->position()) << c.name;
    }
}

// Slides a body across a flat mesh of small triangles at kart speed, the way a kart drives: horizontal
// velocity set every step, vertical velocity left to the physics.
class Slider : public Component {
public:
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        Vector3 velocity = body->velocity();
        // Normalizing keeps the pace at 12 whatever the slant: about 11.25 along x and 4.16 along
        // z, or 0.225 and 0.083 per step. The slant makes the path cross edges running in
        // different directions.
        Vector3 drive = Vector3(1.0f, 0.0f, 0.37f).normalized() * speed;
        body->setVelocity({drive.x, velocity.y, drive.z});
        // The value is read before this step's solve, so it is what the previous step left behind.
        // The first 25 steps are skipped to keep the initial settling out of the maximum.
        if (++steps > 25) largestVerticalSpeed = Mathf::Max(largestVerticalSpeed, std::fabs(velocity.y));
    }
    float speed = 12.0f;
    int steps = 0;
    float largestVerticalSpeed = 0.0f;
};

TEST_F(PhysicsTest, CapsulesSlideOverAFineMeshWithoutHopping) {
    // 51 200 triangles a quarter unit across: the slider crosses an inner edge every step or two.
    MeshFloor(40.0f, 160);
    struct Case {
        const char* name;
        float height;
        int direction;
        float startX;
        float restingHeight;
    };
    // The kart's height of 0.2 is less than its width, so it is expected to rest like a ball, at
    // 0.5.
    const Case cases[] = {{"standing capsule", 2.0f, 1, -17.0f, 1.0f},
                          {"lying capsule", 2.0f, 2, -13.0f, 0.5f},
                          {"kart (short capsule)", 0.2f, 1, -9.0f, 0.5f}};
    std::vector<Slider*> sliders;
    for (const Case& c : cases) {
        GameObject* object = Object(c.name, {c.startX, c.restingHeight + 0.01f, -10.0f});
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->setHeight(c.height);
        capsule->setDirection(c.direction);
        object->AddComponent<Rigidbody>()->setFreezeRotation(true);
        sliders.push_back(object->AddComponent<Slider>());
    }
    Frames(115);
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        EXPECT_LT(sliders[i]->largestVerticalSpeed, 0.05f) << cases[i].name;
        // 115 steps last 2.3 s and cover about 25.9 along x, so 20 tolerates small losses but not
        // a stop.
        EXPECT_GT(sliders[i]->transform()->position().x, cases[i].startX + 20.0f)
            << cases[i].name << " stuck";
        EXPECT_NEAR(sliders[i]->transform()->position().y, cases[i].restingHeight, 0.02f) << cases[i].name;
    }
}

TEST_F(PhysicsTest, BrokenMeshesAreRepairedOrLeftOutWithAWarning) {
    std::vector<std::string> warnings;
    Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view message, std::string_view) {
        if (level == LogLevel::Warning) warnings.emplace_back(message);
    });
    auto quad = [](float x) {
        auto mesh = std::make_shared<CollisionMesh>();
        mesh->vertices = {{x, 0, 0}, {x, 0, 1}, {x + 1, 0, 0}, {x + 1, 0, 1}};
        return mesh;
    };
    // Triangle 0 reaches past the vertices; triangle 1 is fine and keeps its number. A stray index is
    // ignored.
    auto reaching = quad(0);
    reaching->AddSubMesh({0, 1, 99, 2, 1, 3, 0});
    auto* repaired = Object("Repaired", {})->AddComponent<MeshCollider>();
    repaired->SetMesh(reaching);
    auto notNumbers = quad(5);
    // Both triangles use vertex 1, so this one bad value spoils the whole mesh.
    notNumbers->vertices[1].y = std::numeric_limits<float>::quiet_NaN();
    notNumbers->AddSubMesh({0, 1, 2, 2, 1, 3});
    Object("NotNumbers", {})->AddComponent<MeshCollider>()->SetMesh(notNumbers);
    auto empty = quad(10);
    Object("Empty", {})->AddComponent<MeshCollider>()->SetMesh(empty);
    Object("NoMesh", {})->AddComponent<MeshCollider>();

    RaycastHit hit;
    // The quad's diagonal is x + z = 1. This point sums to 1.8 and lies in triangle 1; the miss at
    // 0.1, 0.1 below falls where triangle 0 would have been.
    ASSERT_TRUE(Physics::Raycast({0.9f, 5, 0.9f}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider.get(), repaired);
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_FALSE(Physics::Raycast({0.1f, 5, 0.1f}, Vector3::down(), 10.0f));
    EXPECT_FALSE(Physics::Raycast({5.5f, 5, 0.5f}, Vector3::down(), 10.0f));
    EXPECT_FALSE(Physics::Raycast({10.5f, 5, 0.5f}, Vector3::down(), 10.0f));
    // A moving body above the NaN mesh makes the simulation, not just the queries, cope with it.
    Body<SphereCollider>("Ball", {5.5f, 1, 0.5f});
    Frames(10);
    EXPECT_EQ(warnings.size(), 2u);
    Log::SetSink(previous);
}

} // namespace
} // namespace engine::testing
