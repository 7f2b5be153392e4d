// Balloon flight and the puddle it leaves.
#include "game/items/ItemBalloon.h"

#include "engine/content/SceneContent.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "game/core/GameLayers.h"
#include "game/core/Loader.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemRules.h"

namespace game {

using engine::Vector3;

namespace {
constexpr float kGroundRay = 20.0f;
constexpr float kSpinDegrees = 10.0f;
const engine::Quaternion kSpin = engine::Quaternion::Euler(kSpinDegrees, kSpinDegrees, kSpinDegrees);
// The puddle floats this far above the road, so the karts' road ray meets it first.
constexpr float kPuddleLift = 0.003f;
} // namespace

void ItemBalloon::Initialize(Vector3 aSpawnPosition, Vector3 aDirection,
                             const std::string& anOriginController) {
    pRoot = gameObject();
    if (engine::Transform* visual = transform()->Find("ItemBalloon")) {
        pBalloon = visual->gameObject();
        visual->setLocalEulerAngles({engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f),
                                     engine::Random::Range(0.0f, 360.0f)});
    }
    transform()->setPosition(aSpawnPosition + Vector3::up());
    transform()->setForward(aDirection);

    pRigidBody = ItemRules::AddFlightBody(*gameObject());
    pRigidBody->AddRelativeForce({0.0f, kLaunchLift, pSpeed}, engine::ForceMode::VelocityChange);

    ItemManager::itemBalloonCount += 1;
    originController = anOriginController;
    gameObject()->setLayer(GameLayers::Item);
    gameObject()->setName("ItemBalloon" + std::to_string(ItemManager::itemBalloonCount));
}

void ItemBalloon::FixedUpdate() {
    pRigidBody->AddForce({0.0f, -pGravity * pRigidBody->mass(), 0.0f});
}

void ItemBalloon::Update() {
    if (pBalloon) pBalloon->transform()->TurnLocal(kSpin);
    engine::RaycastHit hit;
    const bool overRoad = engine::Physics::Raycast(transform()->position(), Vector3::down(), hit, kGroundRay,
                                                   1u << GameLayers::Road);
    if (overRoad) pDistanceToGround = hit.distance;
    if (overRoad && pDistanceToGround != -1.0f && pDistanceToGround < kBurstHeight) {
        Burst(hit.point, hit.normal);
        return;
    }
    if (transform()->position().y < kLowestHeight) Vanish();
}

void ItemBalloon::OnCollisionEnter(const engine::Collision& aCollision) {
    // Karts and other items only knock it about; the road is where it bursts into a puddle (Update).
    const engine::GameObject* other = aCollision.collider ? aCollision.collider->gameObject() : nullptr;
    if (!other || other->layer() == GameLayers::Road || other->layer() == GameLayers::Item ||
        other->layer() == GameLayers::RoadOverlay || other->name().find("Kart") != std::string::npos)
        return;
    // A wall or the side of a prop turns it away and it falls on; only landing on top of something that is
    // not road (grass, a roof) bursts it there without a puddle.
    if (!LandedOnTop(aCollision)) return;
    Vanish();
}

bool ItemBalloon::LandedOnTop(const engine::Collision& aCollision) {
    for (const engine::ContactPoint& contact : aCollision.contacts)
        if (contact.normal.y > kLandingNormal) return true;
    return false;
}

void ItemBalloon::Vanish() {
    Destroy(gameObject());
    setEnabled(false);
}

void ItemBalloon::Burst(Vector3 aPoint, Vector3 aNormal) {
    if (engine::GameObject* puddle = Loader::LoadInstance("Shared", "Items/ItemBalloonPuddle_Prefab")) {
        puddle->setLayer(GameLayers::RoadOverlay);
        auto* collider = puddle->AddComponent<engine::MeshCollider>();
        if (auto* filter = puddle->GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh)
            collider->SetMesh(engine::SceneContent::CollisionMeshOf(filter->sharedMesh));
        puddle->transform()->setPosition(aPoint + aNormal * kPuddleLift);
        puddle->transform()->setForward(aNormal);
        ItemRules::PlaySound3D("Effects/WaterSplash" + std::to_string(engine::Random::Range(1, 4)), puddle);
        Destroy(puddle, kPuddleSeconds);
    }
    Vanish();
}

} // namespace game
