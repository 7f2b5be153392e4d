// Queries: rays with triangle indices and texture coordinates, layer masks, triggers and disabled colliders,
// every hit along a ray, segments, sphere sweeps and sphere overlaps.
#include "PhysicsTestSupport.h"

#include <algorithm>
#include <cmath>

namespace engine::testing {
namespace {

// A strip of two unit squares in the object's XZ plane, x from -1 to 1 and z from 0 to 1, one square per
// sub-mesh (material). Its UVs are u = (x + 1) / 2 and v = z, so the expected texture coordinate of any
// point follows from the point alone, whatever the triangle.
std::shared_ptr<CollisionMesh> TwoMaterialStrip() {
    auto mesh = std::make_shared<CollisionMesh>();
    for (float z : {0.0f, 1.0f})
        for (float x : {-1.0f, 0.0f, 1.0f}) {
            mesh->vertices.push_back({x, 0.0f, z});
            mesh->uvs.push_back({(x + 1.0f) / 2.0f, z});
        }
    // Vertices: 0 (-1,0) 1 (0,0) 2 (1,0) 3 (-1,1) 4 (0,1) 5 (1,1), as (x, z).
    mesh->AddSubMesh({0, 3, 1, 1, 3, 4}); // triangles 0 (z < -x) and 1 (z > -x)
    mesh->AddSubMesh({1, 4, 2, 2, 4, 5}); // triangles 2 (z < 1 - x) and 3 (z > 1 - x)
    return mesh;
}

class RaycastTest : public PhysicsTest {
protected:
    RaycastTest() {
        GameObject* road = Object("Road", {10, 1, -5}, kRoadLayer);
        road->transform()->setRotation(Quaternion::Euler(0, 90, 0));
        road->transform()->setLocalScale({2, 1, 3});
        strip = road->AddComponent<MeshCollider>();
        strip->SetMesh(TwoMaterialStrip());
    }
    Vector3 WorldPoint(float x, float z) const { return strip->transform()->TransformPoint({x, 0, z}); }

    static constexpr int kRoadLayer = 12;
    MeshCollider* strip;
};

TEST_F(RaycastTest, RaysReportTheTriangleAndTextureCoordinateOfTheHit) {
    struct Case {
        float x, z;
        int triangle;
        int subMesh;
    };
    const Case cases[] = {{-0.8f, 0.1f, 0, 0}, {-0.2f, 0.8f, 1, 0}, {0.2f, 0.3f, 2, 1}, {0.8f, 0.7f, 3, 1}};
    for (const Case& c : cases) {
        Vector3 target = WorldPoint(c.x, c.z);
        RaycastHit hit;
        ASSERT_TRUE(
            Physics::Raycast(target + Vector3(0, 5, 0), Vector3::down(), hit, 10.0f, LayerMask::Everything))
            << c.x << "," << c.z;
        EXPECT_EQ(hit.triangleIndex, c.triangle);
        EXPECT_EQ(strip->mesh()->SubMeshOfTriangle(hit.triangleIndex), c.subMesh);
        EXPECT_NEAR(hit.textureCoord.x, (c.x + 1.0f) / 2.0f, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, c.z, 1e-4f);
        Vector3 weights = hit.barycentricCoordinate;
        EXPECT_NEAR(weights.x + weights.y + weights.z, 1.0f, 1e-5f);
        EXPECT_EQ(hit.point, target);
        EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
        EXPECT_EQ(hit.normal, Vector3::up());
        EXPECT_EQ(hit.collider.get(), strip);
        EXPECT_EQ(hit.transform.get(), strip->transform());
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
    // Both faces are hit; the normal faces the ray.
    RaycastHit below;
    ASSERT_TRUE(Physics::Raycast(WorldPoint(0.5f, 0.5f) - Vector3(0, 2, 0), Vector3::up(), below));
    EXPECT_EQ(below.normal, Vector3::down());
    EXPECT_EQ(below.triangleIndex, 2);
}

TEST_F(RaycastTest, LayerMasksTriggersAndDisabledCollidersDecideWhatRaysSee) {
    Vector3 origin = WorldPoint(0.5f, 0.5f) + Vector3(0, 5, 0);
    auto* zone = StaticBox("Zone", origin - Vector3(0, 2, 0), {1, 1, 1});
    zone->setIsTrigger(true);
    struct Case {
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        const char* expected; // name of the first object hit, or "" for a miss
    };
    const Case cases[] = {
        {LayerMask::Everything, QueryTriggerInteraction::Ignore, "Road"},
        {1u << kRoadLayer, QueryTriggerInteraction::Ignore, "Road"},
        {1u << 14, QueryTriggerInteraction::Ignore, ""},
        {~(1u << kRoadLayer), QueryTriggerInteraction::Ignore, ""},
        {LayerMask::Everything, QueryTriggerInteraction::Collide, "Zone"},
        {1u << kRoadLayer, QueryTriggerInteraction::Collide, "Road"},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(origin, Vector3::down(), hit, 20.0f, c.mask, c.triggers);
        EXPECT_EQ(found ? hit.collider->gameObject()->name() : "", c.expected) << c.mask;
        EXPECT_EQ(Physics::Raycast(origin, Vector3::down(), 20.0f, c.mask, c.triggers), found);
    }
    strip->setEnabled(false);
    EXPECT_FALSE(Physics::Raycast(origin, Vector3::down(), 20.0f, LayerMask::Everything));
    strip->setEnabled(true);
    EXPECT_TRUE(Physics::Raycast(origin, Vector3::down(), 20.0f, LayerMask::Everything));
    strip->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(origin, Vector3::down(), 20.0f, LayerMask::Everything));
    // Too short, or pointing nowhere.
    strip->gameObject()->SetActive(true);
    EXPECT_FALSE(Physics::Raycast(origin, Vector3::down(), 4.0f, LayerMask::Everything));
    EXPECT_FALSE(Physics::Raycast(origin, Vector3::zero(), 20.0f, LayerMask::Everything));
}

TEST_F(PhysicsTest, RaycastAllReturnsTheNearestHitOfEveryColliderInOrder) {
    MeshFloor();
    StaticBox("Far", {0, 2, 0}, {4, 1, 4});
    StaticBox("Near", {0, 6, 0}, {1, 1, 1});
    Rigidbody* ball = Body<SphereCollider>("Ball", {0, 4, 0});
    ball->setUseGravity(false);
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 10, 0}, Vector3::down(), 20.0f);
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits)
        names.push_back(hit.collider->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Ball", "Far", "Floor"}));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
    EXPECT_EQ(hits[1].rigidbody.get(), ball);
    EXPECT_NEAR(hits[2].distance, 7.5f, 1e-4f);
    EXPECT_NEAR(hits[3].distance, 10.0f, 1e-4f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 10, 0}, {0, 3, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Near");
    EXPECT_FALSE(Physics::Linecast({0, 10, 0}, {0, 7, 0}, hit));
}

TEST_F(PhysicsTest, RaysFindTheChildCollidersOfACompoundBody) {
    GameObject* kart = Object("Kart", {0, 5, 0});
    auto* body = kart->AddComponent<Rigidbody>();
    body->setUseGravity(false);
    kart->AddComponent<SphereCollider>();
    GameObject* wing = Object("Wing", {3, 5, 0}, 13);
    wing->transform()->SetParent(kart->transform());
    wing->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject(), wing);
    EXPECT_EQ(hit.rigidbody.get(), body);
    EXPECT_EQ(hit.transform.get(), kart->transform());
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
    // The child's own layer counts.
    EXPECT_FALSE(Physics::Raycast({3, 10, 0}, Vector3::down(), 20.0f, 1u << 0));
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), 20.0f, 1u << 0));
}

TEST_F(PhysicsTest, SphereCastsAndOverlapsFindWhatIsAroundThem) {
    MeshFloor();
    Rigidbody* kart = Body<CapsuleCollider>("Kart", {5, 1, 0}, 10);
    Body<SphereCollider>("Other", {0, 0.5f, 7.5f}, 10);
    StaticBox("Wall", {-6, 1, 0}, {1, 2, 10});
    auto* zone = StaticBox("Pad", {0, 0.1f, -5}, {2, 0.2f, 2});
    zone->setIsTrigger(true);
    Frames(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, Vector3::right(), hit, 20.0f, 1u << 10));
    EXPECT_EQ(hit.collider->gameObject(), kart->gameObject());
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    EXPECT_NEAR(hit.point.x, 4.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.01f);
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, Vector3::left(), hit, 20.0f));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.5f, Vector3::left(), hit, 4.0f));
    // Starting inside the wall, the sweep passes out of it to what lies beyond.
    ASSERT_TRUE(Physics::SphereCast({-6, 1, 0}, 0.25f, Vector3::right(), hit, 20.0f, 1u << 10));
    EXPECT_EQ(hit.collider->gameObject(), kart->gameObject());
    ASSERT_TRUE(Physics::SphereCast({-6, 1, 0}, 0.25f, Vector3::right(), hit, 20.0f));
    EXPECT_NE(hit.collider->gameObject()->name(), "Wall");

    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> found;
        for (Collider* collider : colliders)
            found.push_back(collider->gameObject()->name());
        std::sort(found.begin(), found.end());
        return found;
    };
    // The items' blast: everything within 8 units, by layer, triggers only when asked.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 0}, 8.0f, 1u << 10)),
              (std::vector<std::string>{"Kart", "Other"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 0}, 6.0f, 1u << 10)), (std::vector<std::string>{"Kart"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 0}, 8.0f)),
              (std::vector<std::string>{"Floor", "Kart", "Other", "Wall"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, -5}, 1.0f, LayerMask::Everything,
                                           QueryTriggerInteraction::Collide)),
              (std::vector<std::string>{"Floor", "Pad"}));
}

// Rays straight down or up into meshes skip the walk down the mesh's tree; they must answer exactly as the
// walk does (the nearest of every collider's own nearest, which RaycastAll takes from that walk), on a
// bumpy floor with a ramp crossing above it, on the cell and vertex lines where two triangles tie, and for
// a mesh turned so that the ray is no longer straight in the mesh's own frame.
TEST_F(PhysicsTest, RaysStraightDownAnswerAsTheWalkDownTheMeshTreeDoes) {
    auto bumpy = std::make_shared<CollisionMesh>(CollisionMesh::Grid(40.0f, 40.0f, 20, 20));
    for (Vector3& vertex : bumpy->vertices)
        vertex.y = 0.5f * std::sin(vertex.x * 0.7f) + 0.3f * std::cos(vertex.z * 1.3f);
    Object("Floor", Vector3::zero())->AddComponent<MeshCollider>()->SetMesh(bumpy);
    GameObject* ramp = Object("Ramp", {3, 2, -4});
    ramp->transform()->setRotation(Quaternion::Euler(10, 30, 0));
    ramp->AddComponent<MeshCollider>()->SetMesh(
        std::make_shared<CollisionMesh>(CollisionMesh::Grid(12.0f, 30.0f, 6, 15)));

    const auto expectSame = [](Vector3 origin, Vector3 direction) {
        RaycastHit hit;
        const bool found = Physics::Raycast(origin, direction, hit, 30.0f);
        const std::vector<RaycastHit> all = Physics::RaycastAll(origin, direction, 30.0f);
        ASSERT_EQ(found, !all.empty()) << origin.x << ", " << origin.z;
        if (!found) return;
        EXPECT_EQ(hit.point, all.front().point) << origin.x << ", " << origin.z;
        EXPECT_EQ(hit.normal, all.front().normal);
        EXPECT_EQ(hit.triangleIndex, all.front().triangleIndex);
        EXPECT_EQ(hit.collider.get(), all.front().collider.get());
    };
    for (float x = -21.0f; x <= 21.0f; x += 0.5f)
        for (float z = -21.0f; z <= 21.0f; z += 0.5f) {
            expectSame({x, 6.0f, z}, Vector3::down());
            expectSame({x + 0.13f, 1.5f, z + 0.37f}, Vector3::down());
            expectSame({x, -3.0f, z + 0.21f}, Vector3::up());
        }
}

} // namespace
} // namespace engine::testing
