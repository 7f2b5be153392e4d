// Track set-up: path and waypoints, roster and grid, loose props, skybox.
#include "game/race/TrackManager.h"

#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraScript.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/GameData.h"
#include "game/core/GameLayers.h"
#include "game/core/GameObjectExtensions.h"
#include "game/core/Loader.h"
#include "game/items/ItemManager.h"
#include "game/items/PickupsManager.h"
#include "game/race/ApplyFriction.h"
#include "game/race/KartAI.h"
#include "game/race/KartPlayer.h"
#include "game/race/KartScript.h"
#include "game/race/TrackData.h"
#include "game/rendering/TextureScrollScript.h"

#include <algorithm>

namespace game {

namespace {

// A new race without a track path still starts from empty lists, so no kart of an earlier race lingers.
void ResetTrackModel() {
    // Everything tied to one race's path is emptied together, so the zero length and the empty
    // waypoint list agree and WaypointAhead answers -1. The settings trackStep and trackAIBorder
    // keep their values.
    TrackData::trackPath = nullptr;
    TrackData::trackWaypoints.clear();
    TrackData::kartList.clear();
    TrackData::ghostList.clear();
    TrackData::blockList.clear();
    TrackData::introCameraList.clear();
    TrackData::tvCameraList.clear();
    TrackData::tvCameraDummyList.clear();
    TrackData::trackLength = 0.0f;
}

// The other characters keep their order, and a character that is not on the roster leaves it
// unchanged.
void Remove(std::vector<std::string>& aRoster, const std::string& aCharacter) {
    aRoster.erase(std::remove(aRoster.begin(), aRoster.end(), aCharacter), aRoster.end());
}

} // namespace

void TrackManager::PlaceOnGrid(engine::GameObject& aKart, engine::GameObject& aSlot) {
    engine::Transform* kart = aKart.transform();
    // Parenting without keeping the world pose and then zeroing the local pose puts the kart
    // exactly on the slot. Unparenting with the world pose kept leaves it there as a root object.
    kart->SetParent(aSlot.transform(), false);
    kart->setLocalPosition(engine::Vector3::zero());
    kart->setLocalRotation(engine::Quaternion::identity());
    kart->SetParent(nullptr, true);
    engine::RaycastHit hit;
    // The ray looks 50 units down and tests the Road layer alone, so props and other karts cannot
    // catch it. Without a hit the kart keeps the slot's own height.
    if (engine::Physics::Raycast(kart->position(), engine::Vector3::down(), hit, 50.0f,
                                 1u << GameLayers::Road)) {
        // Only the height comes from the road; x and z stay the slot's, so the grid keeps its
        // spacing.
        const engine::Vector3 at = kart->position();
        kart->setPosition({at.x, hit.point.y, at.z});
    }
}

namespace {

// The box a scene editor gives a new box collider: the mesh's bounds.
void FitBox(engine::GameObject& aProp, engine::BoxCollider& aBox) {
    // A prop without a mesh filter or mesh keeps the collider's default box.
    if (auto* filter = aProp.GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh) {
        const engine::Bounds& bounds = filter->sharedMesh->bounds();
        aBox.setCenter(bounds.center);
        aBox.setSize(bounds.size());
    }
}

} // namespace

const std::vector<std::string>& TrackManager::RosterKeys() {
    // Built once on the first call, so the returned reference stays valid. BuildRoster works on a
    // copy and leaves this list whole.
    static const std::vector<std::string> keys{"Rhino",     "Flamingo", "Cat", "Croc",  "Dog",
                                               "GuineaPig", "Baboon",   "Pig", "Parrot"};
    return keys;
}

std::string TrackManager::StartSlotName(std::size_t aSlot) {
    // The number is appended without padding: slot 1 gives "StartPos001" and slot 8 "StartPos008".
    // The fixed zeros suit one-digit slots only.
    return "StartPos00" + std::to_string(aSlot);
}

int TrackManager::KartsInRace() {
    // This must agree with the size of the list BuildRoster returns, which is one name in a time
    // trial.
    return GameData::raceMode == RaceMode::TimeTrial ? 1 : kKartsPerRace;
}

std::vector<std::string> TrackManager::BuildRoster() {
    std::vector<std::string> humans{Data::kartPlayerOne};
    // A time trial returns before split screen is looked at, so it has one kart whatever that flag
    // says.
    if (GameData::raceMode == RaceMode::TimeTrial) return humans;
    std::vector<std::string> roster = RosterKeys();
    if (GameData::splitScreen) humans.push_back(Data::kartPlayerTwo);
    // The humans' characters leave the pool first, so that no computer driver gets one of them.
    for (const std::string& human : humans)
        Remove(roster, human);
    // One random computer driver sits out (more, should a human's character not be on the roster).
    const std::size_t drivers = static_cast<std::size_t>(kKartsPerRace) - humans.size();
    // With one human, 9 characters less 1 leave 8 for 7 computer seats, so one is drawn out. With
    // two different characters in split screen, 7 are left for 6 seats and again one goes. Erasing
    // keeps the order of the rest, so the computer drivers line up in the order of RosterKeys.
    while (roster.size() > drivers)
        roster.erase(roster.begin() + engine::Random::Range(0, static_cast<int>(roster.size())));
    // The roster's order is the grid's order. A lone player therefore starts from slot 8, and two
    // players start from slots 7 and 8, behind the computer drivers.
    roster.insert(roster.end(), humans.begin(), humans.end());
    return roster;
}

void TrackManager::SetupTrack(const std::string& aTrack) {
    Debug::Log("TrackManager - Setup " + aTrack);
    // The track model has to be renewed before the first kart is made. Clearing kartList later
    // would drop the karts of this race and upset their ids, which are indices into that list.
    if (engine::GameObject* path = engine::GameObject::Find(aTrack + "Path_Prefab")) {
        TrackData::trackPath = path->GetComponent<engine::Spline>();
        TrackData::Initialize(engine::GameObject::Find(aTrack + "_Prefab"));
    } else {
        ResetTrackModel();
    }
    const std::vector<std::string> roster = BuildRoster();
    // Slots count from 1 and the roster from 0. A kart whose template is missing leaves its slot
    // empty, and the karts after it keep their own slots.
    for (std::size_t slot = 1; slot <= roster.size(); ++slot) {
        engine::GameObject* kart = SetupCar("Kart", roster[slot - 1]);
        if (!kart) continue;
        const std::string slotName = StartSlotName(slot);
        if (engine::GameObject* start = engine::GameObject::Find(slotName))
            PlaceOnGrid(*kart, *start);
        else
            Debug::LogProblem("TrackManager - Scenes/" + aTrack + ".gltf has no start slot " + slotName +
                              "; the kart starts where it was made");
    }
    SetupDynamicObjects();
    SetupTurboPads();
    SetupSkybox(aTrack);
    ItemManager::Initialize();
    PickupsManager::Initialize();
}

engine::GameObject* TrackManager::LoadKart(const std::string& aCar, const std::string& aCharacter) {
    engine::GameObject* kart = Loader::LoadInstance("Shared", "Karts/" + aCar + "_Prefab");
    if (!kart) {
        Debug::LogProblem("TrackManager - no kart template Karts/" + aCar + "_Prefab: the kart is left out");
        return nullptr;
    }
    kart->transform()->SetPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    auto* body = kart->AddComponent<engine::Rigidbody>();
    body->setMass(kPlayerKartMass);
    // A kart thrown high by an item comes down faster than its own size a step: swept, it lands on the road
    // instead of passing through it.
    body->setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    // The physics script gets the driving part of the race's tuning here; DriveKart later hands
    // the whole set to the driver.
    auto* script = kart->AddComponent<KartScript>();
    script->tuning = kartTuning.driving;
    kart->setName("Kart" + aCharacter);
    return kart;
}

void TrackManager::DriveKart(engine::GameObject& aKart, const std::string& aCharacter,
                             KartController& aDriver, int aPlayer) {
    // The driver has its tuning before the kart is initialized with it, so anything Initialize
    // reads from the driver is already this race's.
    aDriver.tuning = kartTuning;
    if (auto* script = aKart.GetComponent<KartScript>()) script->Initialize(aCharacter, aDriver, aPlayer);
}

engine::GameObject* TrackManager::SetupCar(const std::string& aCar, const std::string& aCharacter) {
    engine::GameObject* kart = LoadKart(aCar, aCharacter);
    if (!kart) return nullptr;
    // The player number is 0 for a lone player and for a computer driver alike, and 1 or 2 in
    // split screen. It cannot be used to tell a human from the computer.
    auto drive = [&](KartController& aDriver, int aPlayer) {
        DriveKart(*kart, aCharacter, aDriver, aPlayer);
    };
    if (aCharacter == Data::kartPlayerOne) {
        Debug::Log("Build Player One");
        drive(*kart->AddComponent<KartPlayer>(), GameData::splitScreen ? 1 : 0);
        if (CameraScript* camera = CameraManager::ScriptOf(CameraManager::GetActiveCamera()))
            camera->SetupCamera(kart, "Kart", GameData::splitScreen ? 1 : 0);
    } else if (GameData::splitScreen && aCharacter == Data::kartPlayerTwo) {
        Debug::Log("Build Player Two");
        drive(*kart->AddComponent<KartPlayer>(), 2);
        // The roster lists player one before player two, so the first camera already follows
        // player one when the second is added.
        CameraManager::AddCamera();
        // Without a first race camera there is none to copy for player two.
        if (CameraManager::cameraList.size() > 1)
            if (CameraScript* camera = CameraManager::ScriptOf(CameraManager::cameraList[1].get()))
                camera->SetupCamera(kart, "Kart", 2);
    } else {
        Debug::Log("Build AI Player");
        drive(*kart->AddComponent<KartAI>(), 0);
    }
    return kart;
}

void TrackManager::SetupDynamicObjects() {
    // The track is looked up through Data::track, not through SetupTrack's argument, so
    // Data::track must already name the loaded track. Otherwise nothing is found and the props
    // stay plain scenery.
    engine::GameObject* track = engine::GameObject::Find(Data::track + "_Prefab");
    if (!track) return;
    // Only direct children of the track object are looked at, and "Dynamic" may stand anywhere in
    // the name.
    for (engine::Transform* child : track->transform()->children()) {
        engine::GameObject& prop = *child->gameObject();
        if (prop.name().find("Dynamic") == std::string::npos) continue;
        // The box is added before the time trial check, so in a time trial the prop is still a
        // solid obstacle, though one without a body that could be pushed.
        FitBox(prop, *prop.AddComponent<engine::BoxCollider>());
        // A time trial's track stays as it is: a prop a run knocked over would stand in another run's way.
        if (GameData::raceMode == RaceMode::TimeTrial) continue;
        auto* body = prop.AddComponent<engine::Rigidbody>();
        body->setMass(10.0f);
        body->setAngularDrag(10.0f);
        // Bodies move in physics steps, while frames are drawn in between. Interpolation hides the
        // jerks unless the camera itself moves in the same fixed steps.
        if (!CameraManager::useFixedUpdate)
            body->setInterpolation(engine::RigidbodyInterpolation::Interpolate);
        body->setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        prop.AddComponent<ApplyFriction>();
    }
}

void TrackManager::SetupTurboPads() {
    engine::GameObject* track = engine::GameObject::Find(Data::track + "_Prefab");
    if (!track) return;
    // Inactive pads are searched too. A pad that already carries a scroll script is skipped, so it
    // does not get a second one.
    for (auto* renderer : track->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (renderer->gameObject()->name().find("Turbo") != std::string::npos &&
            !renderer->GetComponent<TextureScrollScript>())
            renderer->gameObject()->AddComponent<TextureScrollScript>();
}

void TrackManager::SetupSkybox(const std::string& aTrack) {
    engine::GameObject* skybox = engine::GameObject::Find(aTrack + "Skybox_Prefab");
    if (!skybox) return;
    skybox->SetActive(false);
    // The layer is set on the whole hierarchy, although the object has just been made inactive.
    SetLayerRecursively(*skybox, engine::LayerMask::NameToLayer("Skybox"));
}

} // namespace game
