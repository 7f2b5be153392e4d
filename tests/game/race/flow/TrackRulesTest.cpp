// The track model on small fixtures: waypoints and their widths, the waypoint-ahead and lane-point rules,
// the road mesh tables, the roster, and loose props (their friction and their sleep at rest).
#include "RaceFlowSupport.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"
#include "game/race/ApplyFriction.h"
#include "game/race/TrackStreetSubMeshDataScript.h"

#include <algorithm>
#include <set>

namespace game::testing {
namespace {

// A straight path of length 95 along +z over a flat floor, a wall 5 to the left and one 3 to the right.
class StraightTrackTest : public FixtureTest {
protected:
    StraightTrackTest() {
        GameObject* path = GameObject::Create("FixturePath");
        path->transform()->setPosition({0, 0, 2});
        auto* spline = path->AddComponent<engine::Spline>();
        spline->SetKnots({{0, 0, 0}, {0, 0, 95}}, false);
        TrackData::trackPath = spline;
        Box("Floor", {0, -0.5f, 50}, {40, 1, 200}, 12);
        Box("InvisibleWallAI_L", {-5.5f, 5, 50}, {1, 12, 200});
        Box("InvisibleWallAI_R", {3.5f, 5, 50}, {1, 12, 200});
        Data::track = "Fixture";
        TrackData::Initialize(nullptr);
    }
};

TEST_F(StraightTrackTest, WaypointsEveryTenUnitsWithTheirWidths) {
    EXPECT_FLOAT_EQ(TrackData::trackLength, 95.0f);
    ASSERT_EQ(TrackData::trackWaypoints.size(), 9u);
    for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_NEAR(TrackData::trackWaypoints[k].alpha, static_cast<float>(k + 1) * 10.0f / 95.0f, 1e-6f);
        EXPECT_NEAR(TrackData::trackWaypoints[k].leftWidth, 5.0f, 1e-3f);
        EXPECT_NEAR(TrackData::trackWaypoints[k].rightWidth, 3.0f, 1e-3f);
    }
    EXPECT_FLOAT_EQ(TrackData::trackFirstWaypointAlpha, 10.0f / 95.0f);
    EXPECT_FLOAT_EQ(TrackData::trackLastWaypointAlpha, 90.0f / 95.0f);
    EXPECT_TRUE(Logged("Length = 95"));
    EXPECT_NE(GameObject::Find("KartAlignHelpers"), nullptr);
    EXPECT_NE(GameObject::Find("KartSkidMarks"), nullptr);
}

TEST_F(StraightTrackTest, TheWaypointAheadIsTheFirstBeyondTheKartAndWraps) {
    struct Case {
        float distance;
        int waypoint;
    };
    for (const Case& c : {Case{0.0f, 0}, Case{9.9f, 0}, Case{10.0f, 1}, Case{55.0f, 5}, Case{89.9f, 8},
                          Case{90.0f, 0}, Case{93.0f, 0}, Case{95.0f, 0}})
        EXPECT_EQ(TrackData::WaypointAhead(c.distance / 95.0f), c.waypoint) << c.distance;
}

TEST_F(StraightTrackTest, LanePointsSpanTheUsableBand) {
    // The path runs along +z at x = 0: left is -x. Usable band: 4 to the left, 2.4 to the right.
    const Vector3 centre = TrackData::PathPoint(TrackData::trackWaypoints[4].alpha);
    EXPECT_NEAR(centre.z, 52.0f, 1e-3f); // 50 along the path, path object at z = 2
    struct Case {
        float fraction;
        float x;
    };
    for (const Case& c : {Case{0.0f, -4.0f}, Case{1.0f, 2.4f}, Case{0.5f, -0.8f}, Case{0.25f, -2.4f}}) {
        const Vector3 lane = TrackData::LanePoint(4, c.fraction);
        EXPECT_NEAR(lane.x, c.x, 1e-3f) << c.fraction;
        EXPECT_NEAR(lane.z, centre.z, 1e-3f) << c.fraction;
    }
}

TEST_F(FixtureTest, RoadTablesCountTrianglesPerSubMesh) {
    // Sub-meshes of 2, 3 and 1 triangles.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    mesh->setSubMeshCount(3);
    mesh->SetTriangles({0, 2, 1, 1, 2, 3}, 0);
    mesh->SetTriangles({0, 2, 1, 1, 2, 3, 0, 2, 1}, 1);
    mesh->SetTriangles({1, 2, 3}, 2);
    GameObject* track = GameObject::Create("FixtureTrack_Prefab");
    auto addRoad = [&](const std::string& name, int layer, bool active) {
        GameObject* road = GameObject::Create(name);
        road->setLayer(layer);
        road->transform()->SetParent(track->transform());
        road->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
        road->AddComponent<engine::MeshRenderer>();
        road->SetActive(active);
    };
    addRoad("Road", 12, true);
    addRoad("Overlay", 14, true);
    addRoad("Scenery", 0, true);
    addRoad("Hidden", 12, false);
    TrackData::SetupStreetSubMeshData(track);
    EXPECT_EQ(TrackData::streetSubMeshData.size(), 2u);
    EXPECT_EQ(TrackData::streetSubMeshData["Road"], (std::vector<int>{2, 5, 6}));
    EXPECT_EQ(TrackData::streetSubMeshData["Overlay"], (std::vector<int>{2, 5, 6}));
    EXPECT_EQ(TrackData::streetTriangleData["Road"], mesh->triangles());
    EXPECT_EQ(TrackData::streetRendererData["Road"].get(),
              GameObject::Find("Road")->GetComponent<engine::MeshRenderer>());
    const std::vector<int> counts{2, 5, 6};
    for (auto [triangle, subMesh] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {6, -1}})
        EXPECT_EQ(TrackData::SubMeshOfTriangle(counts, triangle), subMesh) << triangle;

    // Authored tables win over the meshes; a name listed twice keeps its later entry.
    auto* authored = track->AddComponent<TrackStreetSubMeshDataScript>();
    authored->subMeshDataKeys = {"Road", "Road"};
    authored->subMeshDataValues = {{{1}}, {{7, 8}}};
    TrackData::SetupStreetSubMeshData(track);
    EXPECT_EQ(TrackData::streetSubMeshData.size(), 1u);
    EXPECT_EQ(TrackData::streetSubMeshData["Road"], (std::vector<int>{7, 8}));
    EXPECT_TRUE(TrackData::streetTriangleData.empty());

    // Storing tabulates the street objects with meshes, without the layer test.
    auto* stored = GameObject::Create("Stored")->AddComponent<TrackStreetSubMeshDataScript>();
    stored->streetObjects = {GameObject::Find("Scenery"), GameObject::Create("NoMesh")};
    stored->StoreStreetSubMeshData();
    EXPECT_EQ(stored->subMeshDataKeys, (std::vector<std::string>{"Scenery"}));
    EXPECT_EQ(stored->GetSubMeshData().at("Scenery"), (std::vector<int>{2, 5, 6}));
    EXPECT_EQ(stored->GetTriangleData().at("Scenery").size(), 18u);
}

TEST_F(FixtureTest, RosterPutsTheHumansLastAndLeavesOutOneDriverBySeed) {
    std::set<std::string> leftOut;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        const std::vector<std::string> roster = TrackManager::BuildRoster();
        ASSERT_EQ(roster.size(), 8u);
        EXPECT_EQ(roster.back(), "Rhino");
        EXPECT_EQ(std::count(roster.begin(), roster.end(), "Rhino"), 1);
        EXPECT_EQ(std::set<std::string>(roster.begin(), roster.end()).size(), 8u);
        for (const std::string& key : TrackManager::RosterKeys())
            if (std::find(roster.begin(), roster.end(), key) == roster.end()) leftOut.insert(key);
    }
    EXPECT_GT(leftOut.size(), 2u);
    EXPECT_FALSE(leftOut.count("Rhino"));

    GameData::splitScreen = true;
    Data::kartPlayerTwo = "Parrot";
    const std::vector<std::string> split = TrackManager::BuildRoster();
    ASSERT_EQ(split.size(), 8u);
    EXPECT_EQ(split[6], "Rhino");
    EXPECT_EQ(split[7], "Parrot");
    EXPECT_EQ(std::set<std::string>(split.begin(), split.end()).size(), 8u);
}

TEST_F(FixtureTest, AKnockedPropLosesATenthOfItsSpeedEachFrameAndIsPressedDown) {
    GameObject* prop = GameObject::Create("DynamicCone01");
    prop->transform()->setPosition({0, 50, 0});
    prop->AddComponent<engine::BoxCollider>();
    auto* body = prop->AddComponent<engine::Rigidbody>();
    body->setMass(10.0f);
    body->setUseGravity(false);
    prop->AddComponent<ApplyFriction>();
    body->setVelocity({10, 0, 0});
    Frames(1); // the step keeps the speed, the frame takes a tenth
    EXPECT_NEAR(body->velocity().x, 9.0f, 1e-4f);
    Frames(1); // the down force of 200 × mass over one step: -4 units per second, then a tenth off
    EXPECT_NEAR(body->velocity().x, 8.1f, 1e-3f);
    EXPECT_NEAR(body->velocity().y, -3.6f, 1e-3f);
}

// A prop at rest sleeps where it lies (its contacts with the road then cost nothing) and stays put until
// something runs into it; knocked away, it slides, stops and falls asleep again.
TEST_F(FixtureTest, APropAtRestSleepsUntilSomethingRunsIntoIt) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* prop = GameObject::Create("DynamicCone01");
    prop->transform()->setPosition({0, 0.5f, 0});
    prop->AddComponent<engine::BoxCollider>();
    auto* body = prop->AddComponent<engine::Rigidbody>();
    body->setMass(10.0f);
    prop->AddComponent<ApplyFriction>();
    Frames(200);
    ASSERT_TRUE(body->IsSleeping());
    const Vector3 resting = body->position();
    EXPECT_NEAR(resting.y, 0.5f, 0.05f);
    Frames(100);
    EXPECT_EQ(body->position(), resting);

    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->setPosition({-6, 0.5f, 0});
    ball->AddComponent<engine::SphereCollider>();
    auto* ballBody = ball->AddComponent<engine::Rigidbody>();
    ballBody->setMass(100.0f);
    ballBody->setVelocity({20, 0, 0});
    Frames(20);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_GT(body->position().x, resting.x + 0.5f);
    engine::Object::Destroy(ball);
    Frames(300);
    EXPECT_TRUE(body->IsSleeping());
}

} // namespace
} // namespace game::testing
