// The track set-up on a real track scene: waypoints, grid, road tables, props, skybox and scene settings.
#include "RaceFlowSupport.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Layers.h"
#include "engine/spline/Spline.h"
#include "game/core/Loader.h"
#include "game/race/ApplyFriction.h"
#include "game/race/SetupLevelPrefab.h"

#include <cmath>
#include <set>

namespace game::testing {
namespace {

// Enters the race on the city track before each test body, which then mostly reads the tables the
// set-up left in TrackData. The work is in SetUp and not in a constructor because the ASSERT
// macros return from the function they stand in, which a constructor does not allow; a failure
// here also keeps the test body from running.
class CityTrackTest : public RaceFlowTest {
protected:
    void SetUp() override {
        // Render settings are static and outlive a test. They are reset before the race loads, so
        // that what SceneSettingsApplyOnLoad finds was set by this load; a reset afterwards would
        // wipe it.
        engine::RenderSettings::Reset();
        level = EnterRace();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->levelLoaded);
    }
    LevelScript* level = nullptr;
};

// Waypoints stand every 10 units from 10 onwards, with none at the start of the path. A path 95
// long has floor(9.5) = 9 of them, the last at 90.
TEST_F(CityTrackTest, MeasuresWaypointsAlongThePath) {
    const float length = TrackData::trackPath->length();
    EXPECT_FLOAT_EQ(TrackData::trackLength, length);
    ASSERT_EQ(TrackData::trackWaypoints.size(), static_cast<std::size_t>(std::floor(length / 10.0f)));
    EXPECT_FLOAT_EQ(TrackData::trackFirstWaypointAlpha, 10.0f / length);
    EXPECT_FLOAT_EQ(TrackData::trackLastWaypointAlpha, TrackData::trackWaypoints.back().alpha);
    for (std::size_t k = 0; k < TrackData::trackWaypoints.size(); ++k) {
        const Waypoint& w = TrackData::trackWaypoints[k];
        // Alpha is the fraction of the path's length, so waypoint k lies at (k + 1) * 10 / length.
        EXPECT_NEAR(w.alpha, static_cast<float>(k + 1) * 10.0f / length, 1e-5f);
        // Walls stand on both sides within the road's reach.
        EXPECT_GT(w.leftWidth, 1.0f) << k;
        EXPECT_GT(w.rightWidth, 1.0f) << k;
        EXPECT_LT(w.leftWidth + w.rightWidth, 60.0f) << k;
    }
    EXPECT_TRUE(Logged("Waypoints to be made: " + std::to_string(TrackData::trackWaypoints.size())));
    // The markers stay under the path; the AI walls go at the end of the frame.
    EXPECT_NE(TrackData::trackPath->transform()->Find("Waypoint1"), nullptr);
    Frames(1);
    EXPECT_EQ(GameObject::Find("InvisibleWallAI"), nullptr);
    ASSERT_EQ(TrackData::introCameraList.size(), 3u);
    EXPECT_EQ(TrackData::introCameraList[0]->name(), "CameraAnimation1");
    EXPECT_FLOAT_EQ(TrackData::introCameraAnimationDuration, 4.0f);
    EXPECT_EQ(TrackData::tvCameraList.size(), TrackData::tvCameraDummyList.size());
    EXPECT_FALSE(TrackData::tvCameraList.empty());
}

// Slot names count from 1 and the kart list from 0: kart 0 stands on StartPos001, and player one,
// last in the list, is kart 7 on StartPos008.
TEST_F(CityTrackTest, StandsEightKartsOnTheGridWithPlayerOneLast) {
    ASSERT_EQ(TrackData::kartList.size(), 8u);
    std::set<std::string> characters;
    for (std::size_t i = 0; i < 8; ++i) {
        KartScript* kart = TrackData::kartList[i].get();
        ASSERT_NE(kart, nullptr);
        EXPECT_EQ(kart->id, static_cast<int>(i));
        characters.insert(kart->controller->controllerCharacter);
        // On its slot, standing on the road below it.
        const Vector3 slot = GameObject::Find("StartPos00" + std::to_string(i + 1))->transform()->position();
        const Vector3 at = kart->transform()->position();
        // Only x and z come from the slot. The height is that of the road under it, found with a
        // ray of at most 50 units that sees layer 12 alone, so colliders on other layers cannot
        // stop it.
        EXPECT_NEAR(at.x, slot.x, 1e-3f);
        EXPECT_NEAR(at.z, slot.z, 1e-3f);
        engine::RaycastHit road;
        ASSERT_TRUE(engine::Physics::Raycast(slot, Vector3::down(), road, 50.0f, 1u << 12));
        EXPECT_NEAR(at.y, road.point.y, 1e-3f);
    }
    // A set drops duplicates, so eight entries mean that no driver is on the grid twice.
    EXPECT_EQ(characters.size(), 8u);
    EXPECT_EQ(TrackData::kartList[7]->controller->controllerCharacter, "Rhino");
    EXPECT_EQ(TrackData::kartList[7]->gameObject()->name(), "KartRhino");
    EXPECT_NE(dynamic_cast<KartPlayer*>(TrackData::kartList[7]->controller.get()), nullptr);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_TRUE(TrackData::kartList[i]->controller->isAIController) << i;
    EXPECT_TRUE(Logged("Build Player One"));
}

// Built on RaceFlowTest because the split screen and the second driver must be set before
// EnterRace; in a CityTrackTest the grid already stands when the body starts.
TEST_F(RaceFlowTest, OnASplitScreenBothPlayersStartAtTheBack) {
    GameData::splitScreen = true;
    Data::kartPlayerTwo = "Parrot";
    ASSERT_NE(EnterRace(), nullptr);
    ASSERT_EQ(TrackData::kartList.size(), 8u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_TRUE(TrackData::kartList[i]->controller->isAIController) << i;
    const KartController* one = TrackData::kartList[6]->controller.get();
    const KartController* two = TrackData::kartList[7]->controller.get();
    EXPECT_EQ(one->controllerCharacter, "Rhino");
    // Player numbers start at 1 and are independent of the list index, here 6 and 7.
    EXPECT_EQ(one->playerID, 1);
    EXPECT_EQ(two->controllerCharacter, "Parrot");
    EXPECT_EQ(two->playerID, 2);
    EXPECT_TRUE(Logged("Build Player Two"));
}

// Each road object has a table of running triangle totals, one entry per sub-mesh: sub-meshes of
// 2, 3 and 1 triangles give 2, 5, 6. The test adds up the totals from the mesh itself, then uses
// the table to get from a ray hit to a material.
TEST_F(CityTrackTest, TabulatesTheRoadMeshes) {
    ASSERT_TRUE(TrackData::streetSubMeshData.count("Road_00"));
    ASSERT_TRUE(TrackData::streetSubMeshData.count("TurboPad01"));
    EXPECT_FALSE(TrackData::streetSubMeshData.count("Terrain")); // not a road layer
    const auto* road = GameObject::Find("Road_00")->GetComponent<engine::MeshFilter>();
    const engine::Mesh& mesh = *road->sharedMesh;
    const std::vector<int>& cumulative = TrackData::streetSubMeshData["Road_00"];
    ASSERT_EQ(cumulative.size(), static_cast<std::size_t>(mesh.subMeshCount()));
    int total = 0;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        // GetTriangles returns vertex indices, three to a triangle.
        total += static_cast<int>(mesh.GetTriangles(s).size() / 3);
        EXPECT_EQ(cumulative[static_cast<std::size_t>(s)], total);
    }
    EXPECT_EQ(TrackData::streetTriangleData["Road_00"].size(), static_cast<std::size_t>(total) * 3);
    // A ray's triangle leads to its sub-mesh and so to the material drawn there.
    const Vector3 start = TrackData::PathPoint(1.0f / TrackData::trackLength);
    engine::RaycastHit hit;
    // The ray starts 5 above a point one unit along the path and is 20 long, so it reaches 15
    // below the path.
    ASSERT_TRUE(
        engine::Physics::Raycast(start + Vector3::up() * 5.0f, Vector3::down(), hit, 20.0f, 1u << 12));
    const std::string name = hit.collider->gameObject()->name();
    // The sub-mesh is the first whose running total exceeds the triangle index: with 2, 5, 6,
    // triangle 4 is in sub-mesh 1. An index past the last total gives -1, which has to be ruled
    // out before the casts below turn it into a huge index.
    const int subMesh = TrackData::SubMeshOfTriangle(TrackData::streetSubMeshData[name], hit.triangleIndex);
    ASSERT_GE(subMesh, 0);
    const auto& materials = TrackData::streetRendererData[name]->sharedMaterials();
    ASSERT_LT(static_cast<std::size_t>(subMesh), materials.size());
    EXPECT_EQ(materials[static_cast<std::size_t>(subMesh)]->name, "StartLine");
}

TEST_F(CityTrackTest, LoosePropsGetBodiesAndTheSkyboxGoesAway) {
    int props = 0;
    for (engine::Transform* child : GameObject::Find("CityTrack1_Prefab")->transform()->children()) {
        // Props are told from the other children by "Dynamic" anywhere in the name, as in
        // DynamicCone01.
        if (child->gameObject()->name().find("Dynamic") == std::string::npos) continue;
        ++props;
        auto* body = child->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->mass(), 10.0f);
        EXPECT_FLOAT_EQ(body->angularDrag(), 10.0f);
        EXPECT_EQ(body->collisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
        EXPECT_NE(child->GetComponent<ApplyFriction>(), nullptr);
        // The box fits the prop's mesh.
        auto* box = child->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_GT(box->size().y, 0.1f);
    }
    // Without this the test would pass with no prop found, since the loop would have checked
    // nothing.
    EXPECT_GT(props, 0);
    // The skybox object still exists although Find no longer returns it. The loop below therefore
    // walks the root objects of the track's own scene to reach it and its dome.
    EXPECT_EQ(GameObject::Find("CityTrack1Skybox_Prefab"), nullptr);
    engine::Transform* dome = nullptr;
    for (engine::GameObject* root : runtime.sceneManager().GetSceneByName("CityTrack1")->GetRootGameObjects())
        if (root->name() == "CityTrack1Skybox_Prefab") dome = root->transform()->Find("SkyDome");
    ASSERT_NE(dome, nullptr);
    EXPECT_EQ(dome->gameObject()->layer(), engine::LayerMask::NameToLayer("Skybox"));
}

TEST_F(CityTrackTest, SceneSettingsApplyOnLoad) {
    EXPECT_TRUE(engine::RenderSettings::fog);
    EXPECT_NEAR(engine::RenderSettings::fogDensity, 0.0025f, 1e-6f);
    const engine::Color ambient = engine::RenderSettings::ambientLight;
    EXPECT_NEAR(ambient.b, 0.784f, 1e-3f);
    ASSERT_NE(engine::RenderSettings::skybox, nullptr);
    // This compares pointers: the loader hands out one shared instance of a material, so the scene
    // must use that very one.
    EXPECT_EQ(engine::RenderSettings::skybox,
              Loader::LoadMaterial("Shared", "Skyboxes/CityTrack1Sky_Material"));
    auto* sun = GameObject::Find("SunLight")->GetComponent<engine::Light>();
    EXPECT_FLOAT_EQ(sun->shadowBias, 0.15f);
    EXPECT_NEAR(sun->color.b, 0.886f, 1e-3f);
    // The rim colour of the shared pickup material takes its blue from the ambient light. The
    // comparison is exact because the value is carried over, not worked out again.
    EXPECT_EQ(Loader::LoadMaterial("Shared", "Pickups/PickupItem_Material")->GetColor("_RimColor").b,
              ambient.b);
    // The component removes itself.
    Frames(1);
    // Only the component goes. Its object stays, and has to, since the result of Find is used
    // without a null check.
    EXPECT_EQ(GameObject::Find("CityTrack1Misc_Prefab")->GetComponent<SetupLevelPrefab>(), nullptr);
}

} // namespace
} // namespace game::testing
