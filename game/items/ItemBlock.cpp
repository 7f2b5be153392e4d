// Block damping, wear, breaking and its contacts with karts.
#include "game/items/ItemBlock.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "game/core/Loader.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemRules.h"
#include "game/items/ItemStatistics.h"
#include "game/race/KartController.h"
#include "game/race/TrackData.h"

#include <algorithm>

namespace game {

using engine::Vector3;

namespace {
// Runs a dropped block from placement to break-up. Initialize lists it in TrackData.blockList;
// kart contacts and the hammer then only lower pHealth, and FixedUpdate acts on the result by
// calling Break, so breaking waits for a physics step instead of happening inside a collision
// callback or a walk over the list. OnCollisionEnter handles the start of a contact (sound and hit
// count), OnCollisionStay its duration (slowing, wear and the tank's push).
constexpr float kDamping = 0.8f;
constexpr float kBounceSoundPause = 0.4f;
constexpr float kDebrisSeconds = 5.0f;
constexpr float kExplosionSeconds = 1.0f;

bool IsKart(const engine::ContactPoint& aContact) {
    return aContact.otherCollider &&
           aContact.otherCollider->gameObject()->name().find("Kart") != std::string::npos;
}

// Call only after IsKart has accepted the contact, since otherCollider is used here without a null
// check. The result can still be null when no parent carries a KartController.
KartController* KartOf(const engine::ContactPoint& aContact) {
    return aContact.otherCollider->gameObject()->GetComponentInParent<KartController>();
}
} // namespace

void ItemBlock::Initialize(Vector3 aSpawnPosition, const std::string& anOriginController) {
    pRoot = gameObject();
    if (engine::Transform* visual = transform()->Find("ItemBlock")) pBlock = visual->gameObject();
    transform()->setPosition(aSpawnPosition);
    ItemManager::itemBlockCount += 1;
    originController = anOriginController;
    gameObject()->setName("ItemBlock" + std::to_string(ItemManager::itemBlockCount));
    script = this;
    TrackData::blockList.push_back(this);
}

void ItemBlock::FixedUpdate() {
    pSoundDelay -= engine::Time::fixedDeltaTime();
    // A block at rest sleeps until a kart or an item runs into it.
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->Settle(kDamping, {0.0f, -pGravity * body->mass(), 0.0f});
    // A hammer takes a full block from 100 to -100, so it breaks here at once; wear alone needs
    // 200 contact points, for example 4 points a step for 50 steps.
    if (pHealth <= 0.0f) Break();
}

void ItemBlock::Break() {
    ItemRules::PlaySound3D("Effects/BlockCrumple", gameObject());
    const Vector3 at = transform()->position();
    if (engine::GameObject* debris = Loader::LoadInstance("Shared", "Items/ItemBlockDebris_Prefab")) {
        debris->transform()->setPosition(at);
        debris->transform()->setUp(transform()->up());
        Destroy(debris, kDebrisSeconds);
    }
    ItemRules::SpawnEffect("Effects/BlockExplosion_PS", at, kExplosionSeconds);
    // Leaves the list before the object goes, so a hammer walking blockList no longer finds this
    // block.
    RemoveFromTrack();
    Destroy(gameObject());
    setEnabled(false);
}

void ItemBlock::RemoveFromTrack() {
    auto& blocks = TrackData::blockList;
    // Sweeps out emptied references along with this block; a second call finds nothing to erase.
    blocks.erase(
        std::remove_if(blocks.begin(), blocks.end(),
                       [this](const engine::Ref<ItemBlock>& block) { return !block || block.get() == this; }),
        blocks.end());
}

void ItemBlock::OnDestroy() {
    // Covers a block destroyed by another route than Break.
    RemoveFromTrack();
}

void ItemBlock::OnCollisionEnter(const engine::Collision& aCollision) {
    for (const engine::ContactPoint& contact : aCollision.contacts) {
        // The first kart contact sets the delay to 0.4, so further points of the same collision
        // stay silent too.
        if (!IsKart(contact) || pSoundDelay > 0.0f) continue;
        ItemRules::PlaySound3D("Effects/BlockBounce", gameObject());
        pSoundDelay = kBounceSoundPause;
    }
    // One run into the block is one hit, however many steps and points the contact lasts.
    for (const engine::ContactPoint& contact : aCollision.contacts)
        if (IsKart(contact)) {
            // Neither a tank nor the kart that dropped the block counts as a hit.
            if (KartController* kart = KartOf(contact);
                kart && !kart->pTankEquiped && kart->controllerName != originController)
                ItemStatistics::RecordHit("Block");
            break;
        }
}

void ItemBlock::OnCollisionStay(const engine::Collision& aCollision) {
    auto* body = GetComponent<engine::Rigidbody>();
    for (const engine::ContactPoint& contact : aCollision.contacts) {
        if (!IsKart(contact)) continue;
        KartController* kart = KartOf(contact);
        if (!kart) continue;
        if (kart->pTankEquiped) {
            // The tank knocks the block away along its own travel; it breaks at the next step.
            if (body)
                if (auto* kartBody = kart->GetComponent<engine::Rigidbody>())
                    body->setVelocity(kartBody->velocity().normalized() * body->mass());
            // Further wear in the same step only lowers this, so the break cannot be undone.
            pHealth = -1.0f;
        } else {
            kart->hitItemBlock();
            pHealth -= kContactWear;
        }
    }
}

} // namespace game
