// Headless kart scenes: a runtime with a fixed 0.02 s step, the race flow controller in a chosen state, the
// game's kart template, and small fixture tracks (a flat test pad, a ring with walls and a circle path).
#pragma once

#include "../../support/GameTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/SceneContent.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/Scripts.h"
#include "game/core/TextLoader.h"
#include "game/race/KartAI.h"
#include "game/race/KartController.h"
#include "game/race/KartPlayer.h"
#include "game/race/KartScript.h"
#include "game/race/LevelScript.h"
#include "game/race/TrackData.h"
#include "game/race/TrackManager.h"
#include "game/scenes/GameScenes.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// A mesh of square cells in the XZ plane at height y, facing up; each cell goes to the sub-mesh the
// chooser names. Texture u runs 0 to 1 across x over the whole mesh.
inline std::shared_ptr<engine::Mesh> FlatMesh(float minX, float maxX, float minZ, float maxZ, float y,
                                              float cell, int subMeshes,
                                              const std::function<int(float, float)>& chooser) {
    std::vector<Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<std::vector<int>> triangles(static_cast<std::size_t>(subMeshes));
    for (float x = minX; x < maxX - 1e-3f; x += cell)
        for (float z = minZ; z < maxZ - 1e-3f; z += cell) {
            const int first = static_cast<int>(vertices.size());
            for (Vector3 corner : {Vector3{x, y, z}, Vector3{x, y, z + cell}, Vector3{x + cell, y, z + cell},
                                   Vector3{x + cell, y, z}}) {
                vertices.push_back(corner);
                uvs.push_back({(corner.x - minX) / (maxX - minX), (corner.z - minZ) / (maxZ - minZ)});
            }
            auto& list = triangles[static_cast<std::size_t>(chooser(x + cell / 2, z + cell / 2))];
            for (int index : {0, 1, 2, 0, 2, 3})
                list.push_back(first + index);
        }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->setVertices(std::move(vertices));
    mesh->setUv(std::move(uvs));
    mesh->setSubMeshCount(subMeshes);
    for (int i = 0; i < subMeshes; ++i)
        mesh->SetTriangles(triangles[static_cast<std::size_t>(i)], i);
    mesh->RecalculateNormals();
    return mesh;
}

inline std::shared_ptr<engine::Material> NamedMaterial(const std::string& aName) {
    auto material = std::make_shared<engine::Material>(nullptr);
    material->name = aName;
    return material;
}

// A drawn and solid surface: mesh filter, renderer with one material per sub-mesh, mesh collider.
inline GameObject* Surface(const std::string& aName, int aLayer, std::shared_ptr<engine::Mesh> aMesh,
                           const std::vector<std::string>& aMaterials) {
    GameObject* object = GameObject::Create(aName);
    object->setLayer(aLayer);
    object->AddComponent<engine::MeshFilter>()->sharedMesh = aMesh;
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (const std::string& name : aMaterials)
        materials.push_back(NamedMaterial(name));
    object->AddComponent<engine::MeshRenderer>()->setSharedMaterials(std::move(materials));
    object->AddComponent<engine::MeshCollider>()->SetMesh(engine::SceneContent::CollisionMeshOf(aMesh));
    return object;
}

inline GameObject* Wall(const std::string& aName, Vector3 aCentre, Vector3 aSize, float aYaw = 0.0f) {
    GameObject* wall = GameObject::Create(aName);
    wall->transform()->SetPositionAndRotation(aCentre, Quaternion::Euler(0, aYaw, 0));
    wall->AddComponent<engine::BoxCollider>()->setSize(aSize);
    return wall;
}

// One kart as the track set-up makes it: Rhino is player one, every other character a computer driver.
inline KartScript* AddKart(const std::string& aCharacter, Vector3 aPosition, float aYaw = 0.0f) {
    GameObject* kart = TrackManager::SetupCar("Kart", aCharacter);
    EXPECT_NE(kart, nullptr);
    if (!kart) return nullptr;
    kart->transform()->SetPositionAndRotation(aPosition, Quaternion::Euler(0, aYaw, 0));
    return kart->GetComponent<KartScript>();
}

class KartTest : public GameTest {
protected:
    KartTest() {
        runtime.AddSubsystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
        LoadEmptyScene();
        GameScenes::RegisterContent();

        Data::Init(ReadAsset("Globals.txt"), ReadAsset("SharedData.txt"));
        GameData::Init();
        GameData::CopyFromGlobalsToGameData();
        Data::kartPlayerOne = "Rhino";
        Data::kartPlayerTwo = "Croc";
        Data::scene = "Level";
        Data::pause = false;
        Data::cheats = false;
        GameData::splitScreen = false;
        GameData::isMobile = false;
        GameData::raceLaps = 3;
        GameData::playerData = {};
        GameData::finishList.clear();
        GameData::kartPosition.clear();
        KartPlayer::autopilot = false;
        TrackData::trackPath = nullptr;
        TrackData::trackWaypoints.clear();
        TrackData::kartList.clear();
        TrackData::trackLength = 0.0f;
        TrackData::streetSubMeshData.clear();
        TrackData::streetTriangleData.clear();
        TrackData::streetRendererData.clear();
        TrackData::kartAlignHelpers = GameObject::Create("KartAlignHelpers");
        engine::Random::InitState(7);
    }
    ~KartTest() override {
        Scripts::levelScript = nullptr;
        Data::track = "CityTrack1";
    }

    // The race flow controller of a race already built: the state is the test's to set.
    LevelScript* RaceFlow(const std::string& aTrack, LevelScript::gameState aState) {
        AddSlowTrack(aTrack);
        Data::track = aTrack;
        auto* level = GameObject::Create("LevelScript")->AddComponent<LevelScript>();
        level->levelLoaded = true;
        level->levelState = aState;
        return level;
    }

    // The track's entry in the shared data with the game's slow surfaces.
    static void AddSlowTrack(const std::string& aTrack) {
        const std::string text = "Tracks_Begin\n    " + aTrack + " [#Name:" + aTrack +
                                 ", #SlowMaterials:[Offroad]]\n" + "Tracks_End\n";
        Dictionary extra;
        TextLoader::LoadText(text, extra);
        Data::Shared["Tracks"]->d().Set(aTrack, extra["Tracks"]->d()[aTrack]);
    }

    // Frames of one physics step each.
    void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i)
            runtime.Tick(0.02f);
    }
    void Seconds(float aSeconds) { Frames(static_cast<int>(std::lround(aSeconds / 0.02f))); }

    static engine::VirtualInput& Touch() { return engine::Input::virtualInput(); }

    static float Yaw(const KartScript& aKart) { return aKart.transform()->eulerAngles().y; }
    static float HorizontalSpeed(const KartScript& aKart) {
        const Vector3 v = aKart.rigidBody->velocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
};

// A flat test pad, 400 wide (x) and 600 long (z) round the origin: asphalt for z < 0, offroad grass beyond,
// and a turbo pad, a puddle and an oil patch on the overlay layer at -40 <= z < -30 in lanes of their own.
class PadTest : public KartTest {
protected:
    static constexpr float kTurboLane = 100.0f;
    static constexpr float kPuddleLane = 150.0f;
    static constexpr float kOilLane = -100.0f;

    PadTest() {
        level = RaceFlow("TestPad", LevelScript::RACE);
        road =
            Surface("Road_00", GameLayers::Road,
                    FlatMesh(-200, 200, -300, 300, 0, 10, 2, [](float, float z) { return z >= 0 ? 1 : 0; }),
                    {"CityAsphalt", "OffroadGrass"});
        for (const auto& [name, x] : {std::pair{"TurboPad01", kTurboLane},
                                      {"PuddleWater001", kPuddleLane},
                                      {"HazardOil001", kOilLane}})
            Surface(name, GameLayers::RoadOverlay,
                    FlatMesh(x - 5, x + 5, -40, -30, 0.02f, 10, 1, [](float, float) { return 0; }), {name});
        TrackData::SetupStreetSubMeshData(road);
    }

    LevelScript* level = nullptr;
    GameObject* road = nullptr;
};

// A ring road of radius 60 and width 16 round the origin, walled on both sides, with a closed circle path
// along its middle running anticlockwise seen from above (from +x towards +z). The track object, path and
// grid follow the track scenes' names, so the race flow and the track set-up take it as a track.
class RingTest : public KartTest {
protected:
    static constexpr float kRadius = 60.0f;
    static constexpr float kHalfWidth = 8.0f;
    static constexpr int kSegments = 48;

    RingTest() { BuildRing("TestRing"); }

    void BuildRing(const std::string& aTrack) {
        GameObject* track = GameObject::Create(aTrack + "_Prefab");
        GameObject* road = Surface("Road_00", GameLayers::Road, RingMesh(), {"CityAsphalt"});
        road->transform()->SetParent(track->transform());
        GameObject* walls = GameObject::Create("InvisibleWalls");
        walls->transform()->SetParent(track->transform());
        for (int i = 0; i < kSegments; ++i) {
            const float angle = (static_cast<float>(i) + 0.5f) * 360.0f / kSegments;
            for (const auto& [side, radius] :
                 {std::pair{"R", kRadius + kHalfWidth + 0.5f}, std::pair{"L", kRadius - kHalfWidth - 0.5f}}) {
                const float chord = 2.0f * radius * std::tan(engine::Mathf::PI / kSegments) + 0.2f;
                GameObject* wall = Wall(std::string("InvisibleWall_") + side + std::to_string(i),
                                        OnCircle(radius, angle, 3.0f), {1.0f, 6.0f, chord}, -angle);
                wall->transform()->SetParent(walls->transform());
            }
        }
        GameObject* path = GameObject::Create(aTrack + "Path_Prefab");
        std::vector<Vector3> knots;
        for (int i = 0; i < 16; ++i)
            knots.push_back(OnCircle(kRadius, static_cast<float>(i) * 360.0f / 16.0f, 0.0f));
        path->AddComponent<engine::Spline>()->SetKnots(knots, true);
        GameObject::Create(aTrack + "Dummies_Prefab");
        GameObject* misc = GameObject::Create(aTrack + "Misc_Prefab");
        // The grid stands behind the line (knot 0 at +x), two karts a row, facing along the path (+z).
        for (int slot = 1; slot <= 8; ++slot) {
            GameObject* start = GameObject::Create("StartPos00" + std::to_string(slot));
            const float row = static_cast<float>((slot - 1) / 2);
            const float side = slot % 2 == 1 ? -3.0f : 3.0f;
            const float angle = -3.0f - 4.0f * row;
            start->transform()->SetPositionAndRotation(OnCircle(kRadius + side, angle, 0.5f),
                                                       Quaternion::Euler(0, -angle, 0));
            start->transform()->SetParent(misc->transform());
        }
    }

    // A point at a height on the circle of a radius, at an angle in degrees from +x towards +z.
    static Vector3 OnCircle(float aRadius, float anAngle, float aHeight) {
        const float radians = anAngle * engine::Mathf::Deg2Rad;
        return {aRadius * std::cos(radians), aHeight, aRadius * std::sin(radians)};
    }

    static std::shared_ptr<engine::Mesh> RingMesh() {
        std::vector<Vector3> vertices;
        std::vector<engine::Vector2> uvs;
        std::vector<int> triangles;
        const int steps = 192;
        for (int i = 0; i <= steps; ++i) {
            const float angle = static_cast<float>(i) * 360.0f / steps;
            vertices.push_back(OnCircle(kRadius + kHalfWidth + 1.0f, angle, 0));
            vertices.push_back(OnCircle(kRadius - kHalfWidth - 1.0f, angle, 0));
            uvs.push_back({0, static_cast<float>(i)});
            uvs.push_back({1, static_cast<float>(i)});
        }
        for (int i = 0; i < steps; ++i) {
            const int outer = 2 * i, inner = 2 * i + 1, nextOuter = 2 * i + 2, nextInner = 2 * i + 3;
            for (int index : {outer, nextOuter, nextInner, outer, nextInner, inner})
                triangles.push_back(index);
        }
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->setVertices(std::move(vertices));
        mesh->setUv(std::move(uvs));
        mesh->setTriangles(std::move(triangles));
        mesh->RecalculateNormals();
        return mesh;
    }

    // The race as the race flow builds it: track set-up on the ring, then the given state.
    LevelScript* BuildRace(LevelScript::gameState aState) {
        LevelScript* flow = RaceFlow("TestRing", aState);
        TrackManager::SetupTrack("TestRing");
        return flow;
    }
};

// Follows every kart of a race frame by frame: lap times, finish, the longest time standing still, and
// resets (a jump of more than 8 units in one frame, where a kart at top speed moves 1.4).
class RaceWatch {
public:
    struct Kart {
        engine::Ref<KartScript> kart;
        std::vector<float> lapTimes; // completed laps, seconds
        float finishTime = -1.0f;    // race time at the finish
        float still = 0.0f;
        float longestStill = 0.0f;
        Vector3 longestStillAt;
        std::vector<Vector3> resetsFrom;
        Vector3 last;
        int laps = 0;
        float raceTime = 0.0f;
    };

    RaceWatch() {
        for (const auto& kart : TrackData::kartList) {
            Kart record;
            record.kart = kart.get();
            record.last = kart->rigidBody->position();
            karts.push_back(record);
        }
    }

    void Observe(float aDeltaTime) {
        for (Kart& record : karts) {
            if (!record.kart) continue;
            const KartController& controller = *record.kart->controller;
            const Vector3 at = record.kart->rigidBody->position();
            if (Vector3::Distance(at, record.last) > 8.0f) record.resetsFrom.push_back(record.last);
            record.last = at;
            if (!controller.isFinished && record.kart->rigidBody->velocity().magnitude() < 2.0f) {
                record.still += aDeltaTime;
                if (record.still > record.longestStill) {
                    record.longestStill = record.still;
                    record.longestStillAt = at;
                }
            } else {
                record.still = 0.0f;
            }
            if (controller.laps != record.laps && record.finishTime < 0.0f) {
                // The first crossing ends the run from the grid, not a lap.
                if (record.laps >= 1) record.lapTimes.push_back(controller.raceTime - record.raceTime);
                record.laps = controller.laps;
                record.raceTime = controller.raceTime;
            }
            if (controller.isFinished && record.finishTime < 0.0f) record.finishTime = controller.raceTime;
        }
    }

    bool AllFinished() const {
        for (const Kart& record : karts)
            if (record.kart && record.finishTime < 0.0f) return false;
        return true;
    }

    std::vector<Kart> karts;
};

} // namespace game::testing
