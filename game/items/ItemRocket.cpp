// Rocket flight, hits and the blast.
#include "game/items/ItemRocket.h"

#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "game/core/GameLayers.h"
#include "game/core/Loader.h"
#include "game/items/ItemBlock.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemRules.h"
#include "game/items/ItemStatistics.h"
#include "game/race/KartController.h"
#include "game/race/TrackData.h"

namespace game {

using engine::Vector3;

namespace {
// Drives a fired rocket in each physics step, measures its distance to karts and blocks, and ends
// it in a single blast. Initialize must come before the first FixedUpdate, which uses pRigidBody
// unchecked. A wall contact and a spent lifetime end the same way: the collision callbacks only
// make pLifetime negative, and FixedUpdate detonates when it sees that. Detonate runs the blast
// and the trail's release before it destroys the object both depend on.
constexpr float kGroundRay = 20.0f;
constexpr float kExplosionSeconds = 1.5f;
// The trail's smoke fades where the rocket left it.
constexpr float kTrailFadeSeconds = 2.0f;
} // namespace

void ItemRocket::Initialize(Vector3 aSpawnPosition, Vector3 aDirection,
                            const std::string& anOriginController) {
    pRoot = gameObject();
    // Without this child pRocket stays null: the trail then hangs on the root, and FixedUpdate
    // leaves out the ground alignment.
    if (engine::Transform* visual = transform()->Find("ItemRocket")) pRocket = visual->gameObject();
    transform()->setPosition(aSpawnPosition);
    transform()->setForward(aDirection);

    pRigidBody = ItemRules::AddFlightBody(*gameObject());

    // Raised before it is read for the name, so from a count of 0 the rocket becomes
    // "ItemRocket1".
    ItemManager::itemRocketCount += 1;
    originController = anOriginController;
    gameObject()->setLayer(GameLayers::Item);
    gameObject()->setName("ItemRocket" + std::to_string(ItemManager::itemRocketCount));

    if (engine::GameObject* trail = Loader::LoadInstance("Shared", "Effects/RocketTrail_PS")) {
        pRocketTrail = trail;
        // Works through pRocketTrail, so the assignment comes first. The smoke stays off until the
        // first physics step, when the trail already sits on the rocket.
        SetTrailEmission(false);
        trail->transform()->SetParent(pRocket ? pRocket->transform() : transform(), false);
        trail->transform()->setLocalPosition(Vector3::zero());
        trail->transform()->setLocalRotation(engine::Quaternion::identity());
        trail->transform()->setLocalScale(Vector3::one());
    }
}

void ItemRocket::SetTrailEmission(bool anEmitting) {
    if (!pRocketTrail) return;
    if (auto* particles = pRocketTrail->GetComponentInChildren<engine::ParticleSystem>(true))
        particles->emission.enabled = anEmitting;
}

void ItemRocket::FixedUpdate() {
    pLifetime -= engine::Time::fixedDeltaTime();
    // Set anew every step: the rocket keeps its line and only sinks a little.
    pRigidBody->setVelocity(transform()->forward() * pSpeed);
    // Multiplying by the mass makes the pull the same for a body of any mass. As the velocity is
    // overwritten each step, the fall does not build up: at a step of 0.02 s it stays near 40 *
    // 0.02 = 0.8 units per second.
    pRigidBody->AddForce({0.0f, -pGravity * pRigidBody->mass(), 0.0f});
    float distance = 0.0f;
    if (pRocket) ItemRules::AlignToGround(*transform(), *pRocket->transform(), kGroundRay, distance);
    SetTrailEmission(true);

    if (pLifetime < 0.0f) {
        Detonate();
        return;
    }
    const Vector3 at = transform()->position();
    // Karts come before blocks: a rocket in reach of both goes off on the kart and leaves the
    // block's health alone. The first kart in list order sets it off; others nearby are left to
    // the blast.
    for (KartController* kart : ItemRules::KartsOtherThan(originController)) {
        if (Vector3::Distance(kart->transform()->position(), at) >= kKartHitRange) continue;
        // Both counts read the kart's state from before the hit, so they must precede
        // hitItemRocket, which may change it.
        ItemRules::CountOpponentHit(originController, *kart);
        if (ItemRules::IsVulnerable(*kart)) ItemStatistics::RecordHit("Rocket");
        kart->hitItemRocket();
        Detonate();
        return;
    }
    for (const auto& block : TrackData::blockList) {
        if (!block || Vector3::Distance(block->transform()->position(), at) >= kBlockHitRange) continue;
        block->pHealth -= ItemBlock::kItemDamage;
        ItemStatistics::RecordHit("Rocket");
        // Into a block the trail goes with the rocket.
        Detonate(false);
        return;
    }
}

void ItemRocket::Detonate(bool aReleaseTrail) {
    Explode();
    // The trail is a child of the rocket, so it has to be detached before Destroy or it would go
    // too.
    if (aReleaseTrail) ReleaseTrail();
    Destroy(gameObject());
    // Nothing more this step, whatever called.
    setEnabled(false);
}

void ItemRocket::Explode() {
    const Vector3 at = transform()->position();
    for (KartController* kart : ItemRules::KartsOtherThan(originController)) {
        if (Vector3::Distance(kart->transform()->position(), at) >= kBlastRadius) continue;
        ItemRules::CountOpponentHit(originController, *kart);
        if (ItemRules::IsVulnerable(*kart)) ItemStatistics::RecordHit("Rocket");
        kart->hitItemRocket();
    }
    engine::GameObject* explosion =
        ItemRules::SpawnEffect("Effects/RocketExplosion_PS", at, kExplosionSeconds);
    // The sound is tied to the explosion object because the rocket is about to be destroyed;
    // without the effect there is no sound.
    if (explosion)
        ItemRules::PlaySound3D("Effects/RocketExplosion" + std::to_string(engine::Random::Range(1, 3)),
                               explosion);
}

void ItemRocket::ReleaseTrail() {
    if (!pRocketTrail) return;
    pRocketTrail->transform()->SetParent(nullptr, true);
    Destroy(pRocketTrail.get(), kTrailFadeSeconds);
    // Cleared so that a later ReleaseTrail or SetTrailEmission returns at once instead of touching
    // a trail due for destruction.
    pRocketTrail = nullptr;
}

// Ends the rocket's time rather than detonating inside the collision callback. Repeated contacts
// just write the same -1, and a null collider or another name leaves the flight unchanged.
void ItemRocket::StopAtInvisibleWall(const engine::Collision& aCollision) {
    if (aCollision.collider &&
        aCollision.collider->gameObject()->name().find("InvisibleWall") != std::string::npos)
        pLifetime = -1.0f;
}

void ItemRocket::OnCollisionEnter(const engine::Collision& aCollision) {
    StopAtInvisibleWall(aCollision);
}

void ItemRocket::OnCollisionStay(const engine::Collision& aCollision) {
    StopAtInvisibleWall(aCollision);
}

} // namespace game
