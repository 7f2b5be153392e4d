// Crate bobbing, collection and return.
#include "game/items/PickupItem.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "game/core/Data.h"
#include "game/items/ItemRules.h"
#include "game/race/KartController.h"
#include "game/race/KartScript.h"
#include "game/race/TrackData.h"

namespace game {

using engine::Vector3;

namespace {
// Animates a crate, gives items to karts in reach and hides the crate for a while afterwards.
// Update has two states, told apart by pReactivateTime: above zero it only counts down, at zero it
// bobs and looks for karts, and GiveItem switches back to the countdown. Only the visual is
// switched off, so the component keeps updating and can bring it back.
constexpr float kTurnDegrees = 2.0f;
const engine::Quaternion kTurn = engine::Quaternion::Euler(0.0f, 0.0f, kTurnDegrees);
constexpr float kBobSpeed = 4.0f;
constexpr float kBobHeight = 0.5f;
constexpr float kEffectSeconds = 1.0f;
} // namespace

void PickupItem::Initialize(const engine::RaycastHit& tRayHit) {
    // A random phase keeps the crates from bobbing in step.
    pSinOffset = engine::Random::Range(0.0f, 360.0f);
    pRoot = gameObject();
    if (engine::Transform* item = transform()->Find("PickupItem")) pItem = item->gameObject();
    if (engine::Transform* shadow = transform()->Find("PickupItemShadow")) pShadow = shadow->gameObject();
    if (pItem) pRootPosition = pItem->transform()->position();
    pShadowPosition = ItemRules::LayPickupShadow(pShadow.get(), *transform(), tRayHit);
    sqrRange = 6.25f;
    // The first crate initialized takes the place; PickupsManager::Initialize clears it
    // beforehand.
    if (!mainItem) {
        mainItem = this;
        isMainItem = true;
    }
}

void PickupItem::Update() {
    if (Data::pause) return;
    if (pReactivateTime > 0.0f) {
        // Held at 0, which is the value that means the crate is there. With frames of 0.3 s it
        // runs 1.0, 0.7, 0.4, 0.1, 0; karts are looked for again from the next frame.
        pReactivateTime = engine::Mathf::Max(0.0f, pReactivateTime - engine::Time::deltaTime());
        if (pReactivateTime <= 0.0f && pItem) pItem->SetActive(true);
        return;
    }
    // The crate's turn and bob are only seen: a run that shows nothing leaves it where it rests.
    if (pItem && engine::Runtime::Current().showsFrames()) {
        pItem->transform()->TurnLocal(kTurn);
        const float bob = engine::Mathf::Sin(engine::Time::time() * kBobSpeed + pSinOffset) * kBobHeight;
        // Set from the stored rest position, so errors cannot add up: at a rest height of 2 the
        // crate moves between 1.5 and 2.5.
        pItem->transform()->setPosition(pRootPosition + Vector3{0.0f, bob, 0.0f});
    }
    const Vector3 at = transform()->position();
    // Every kart inside the radius this frame gets an item, not just the first.
    for (const auto& kart : TrackData::kartList) {
        KartController* controller = kart ? kart->controller.get() : nullptr;
        // Compares squares to spare the root: a kart 2 units away gives 4, below 6.25. The
        // distance is taken from the root, so the bob does not alter the reach.
        if (controller && (controller->transform()->position() - at).sqrMagnitude() < sqrRange)
            GiveItem(*controller);
    }
}

void PickupItem::GiveItem(KartController& aKart) {
    aKart.hitPickupItem();
    // Several karts in one frame just set the same full time again.
    pReactivateTime = kAwaySeconds;
    if (pItem) pItem->SetActive(false);
    if (!aKart.isAIController) ItemRules::PlaySound3D("Interface/Item", gameObject());
    if (engine::GameObject* effect =
            ItemRules::SpawnEffect("Effects/PickupItem_PS", transform()->position(), kEffectSeconds)) {
        effect->transform()->SetParent(transform(), true);
        effect->transform()->setLocalRotation(engine::Quaternion::identity());
    }
}

} // namespace game
