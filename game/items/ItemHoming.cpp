// Homing rocket steering, ground contact and hits.
#include "game/items/ItemHoming.h"

#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "engine/spline/Spline.h"
#include "game/core/Debug.h"
#include "game/core/GameLayers.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemRules.h"
#include "game/items/ItemStatistics.h"
#include "game/race/KartController.h"
#include "game/race/TrackData.h"

namespace game {

using engine::Vector3;

namespace {
// Drives a rocket along the ground towards a target chosen afresh each physics step. FixedUpdate
// has UpdateTarget pick the point, measures how far it lies to the side, follows the ground, sets
// the speed and turns, then checks lifetime and karts in reach, either of which ends in Explode.
// Between steps, the collision callbacks bend the heading along invisible walls, and the next
// step's velocity follows that new heading.
constexpr float kGroundRay = 200.0f;
constexpr float kGroundedGap = 0.1f;
constexpr float kExplosionSeconds = 1.5f;
constexpr float kWallBend = 0.05f;
constexpr float kAheadTolerance = 0.00001f;
constexpr int kNearestPointIterations = 10;
} // namespace

void ItemHoming::Initialize(Vector3 aSpawnPosition, Vector3 aDirection,
                            const std::string& anOriginController) {
    pRoot = gameObject();
    if (engine::Transform* bomb = transform()->Find("ItemHoming")) pBomb = bomb->gameObject();
    if (engine::Transform* shadow = transform()->Find("ItemHomingShadow")) pShadow = shadow->gameObject();
    transform()->setPosition(aSpawnPosition);
    transform()->setForward(aDirection);

    pRigidBody = ItemRules::AddFlightBody(*gameObject());
    pRigidBody->setMass(kMass);

    ItemManager::itemRocketCount += 1;
    originController = anOriginController;
    gameObject()->setLayer(GameLayers::Item);
    gameObject()->setName("ItemHoming" + std::to_string(ItemManager::itemRocketCount));
    ItemRules::PlayLoop3D("Effects/HomingFire", gameObject());
}

// Sets the path point as the target first, then lets a kart in range replace it. Without a track
// path the previous target and progression stay as they were.
void ItemHoming::UpdateTarget() {
    if (!TrackData::trackPath) {
        Debug::LogWarning("Warning! Early out at UpdateTrackProgression, no track path found!");
        return;
    }
    const Vector3 origin = TrackData::trackPath->transform()->position();
    // The path is searched in coordinates relative to its object's position, hence the
    // subtraction.
    const engine::SplineHit nearest =
        TrackData::trackPath->NearestPoint(transform()->position() - origin, kNearestPointIterations);
    pSplineKnot = nearest.knot;
    pSplineTangent = nearest.tangent;
    trackProgression = nearest.normalizedDistance;
    // At progression 0.40 this aims at 0.425; close to the end of the path the value passed
    // exceeds 1, for example 1.015 from 0.99.
    pTargetPosition = TrackData::PathPoint(trackProgression + kPathLead);
    // The last kart of the list ahead on the track and in range wins; laps are not compared.
    const Vector3 at = transform()->position();
    for (KartController* kart : ItemRules::KartsOtherThan(originController))
        if (kart->trackProgression > trackProgression - kAheadTolerance &&
            Vector3::Distance(kart->transform()->position(), at) < kChaseRange)
            pTargetPosition = kart->transform()->position();
}

void ItemHoming::FixedUpdate() {
    pLifetime -= engine::Time::fixedDeltaTime();
    UpdateTarget();
    const Vector3 at = transform()->position();
    // The y part of the cross product is the sideways offset with its sign. Facing +z with the
    // target 5 to the +x side and 20 ahead it is -5, and times -1.6 that gives a turn of 8 degrees
    // towards the target this step.
    const float side = Vector3::Cross(pTargetPosition - at, transform()->forward()).y;

    float distance = 0.0f;
    // When this fails, pIsGrounded and the shadow keep their last state.
    if (pBomb && ItemRules::AlignToGround(*transform(), *pBomb->transform(), kGroundRay, distance)) {
        pIsGrounded = distance <= kGroundedGap;
        if (pShadow) pShadow->transform()->setRotation(pBomb->transform()->rotation());
    }
    // The vertical speed is carried over so that a fall can build up across steps; forward speed
    // is set anew each time. The turn comes after, so it shows in the velocity from the next step.
    pRigidBody->setVelocity(transform()->forward() * pSpeed + Vector3{0.0f, pRigidBody->velocity().y, 0.0f});
    transform()->Rotate({0.0f, kTurnFactor * side, 0.0f});
    // Multiplying by the mass makes the fall independent of it: 40 units per second squared.
    if (!pIsGrounded) pRigidBody->AddForce({0.0f, -pGravity * pRigidBody->mass(), 0.0f});

    if (pLifetime < 0.0f) {
        Explode();
        return;
    }
    for (KartController* kart : ItemRules::KartsOtherThan(originController)) {
        // Karts that cannot be hit are passed over and do not set the rocket off.
        if (!ItemRules::IsVulnerable(*kart) ||
            Vector3::Distance(kart->transform()->position(), at) >= kHitRange)
            continue;
        ItemStatistics::RecordHit("Homing");
        kart->hitItemRocket();
        Explode();
        return;
    }
}

void ItemHoming::Explode() {
    // The sound belongs to the explosion object because the rocket itself is destroyed just below.
    // Without the effect there is no sound, but the rocket still goes.
    if (engine::GameObject* explosion =
            ItemRules::SpawnEffect("Effects/RocketExplosion_PS", transform()->position(), kExplosionSeconds))
        ItemRules::PlaySound3D("Effects/RocketExplosion" + std::to_string(engine::Random::Range(1, 3)),
                               explosion);
    Destroy(gameObject());
    setEnabled(false);
}

void ItemHoming::BendAlongWall(const engine::Collision& aCollision) {
    for (const engine::ContactPoint& contact : aCollision.contacts) {
        if (!contact.otherCollider ||
            contact.otherCollider->gameObject()->name().find("InvisibleWall") == std::string::npos)
            continue;
        const Vector3 normal = contact.normal.normalized();
        const Vector3 right = transform()->right().normalized();
        // Both branches yield the wall's direction pointing against the travel, so subtracting it
        // turns the heading along the wall. With normal (1,0,0) and forward (-0.6,0,0.8), along is
        // (0,0,-1) and the heading becomes about (-0.58,0,0.82).
        const Vector3 along = Vector3::Dot(normal, right) > 0.0f ? Vector3::Cross(Vector3::up(), normal)
                                                                 : Vector3::Cross(normal, Vector3::up());
        // Applied once per matching contact, so several points, or several steps of contact, add
        // up.
        transform()->setForward((transform()->forward() - along * kWallBend).normalized());
    }
}

void ItemHoming::OnCollisionEnter(const engine::Collision& aCollision) {
    BendAlongWall(aCollision);
}

void ItemHoming::OnCollisionStay(const engine::Collision& aCollision) {
    BendAlongWall(aCollision);
}

} // namespace game
