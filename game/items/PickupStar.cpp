// Star turning and collection.
#include "game/items/PickupStar.h"

#include "engine/scene/Runtime.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/Data.h"
#include "game/core/Scripts.h"
#include "game/items/ItemRules.h"
#include "game/items/PickupsManager.h"
#include "game/race/KartController.h"
#include "game/race/KartScript.h"
#include "game/race/TrackData.h"

namespace game {

using engine::Vector3;

namespace {
// Turns a star and lets the first human driver in reach collect it. Update does both the turning
// and the search, and a collection ends the star for good. The tally lives in PickupsManager, so
// it outlasts the star.
constexpr float kTurnDegrees = 2.0f;
const engine::Quaternion kTurn = engine::Quaternion::Euler(0.0f, 0.0f, kTurnDegrees);
constexpr float kEffectSeconds = 1.0f;
} // namespace

void PickupStar::Initialize(const engine::RaycastHit& tRayHit) {
    pRoot = gameObject();
    if (engine::Transform* star = transform()->Find("PickupStar")) pStar = star->gameObject();
    if (engine::Transform* shadow = transform()->Find("PickupStarShadow")) pShadow = shadow->gameObject();
    if (pStar) pRootPosition = pStar->transform()->position();
    pShadowPosition = ItemRules::LayPickupShadow(pShadow.get(), *transform(), tRayHit);
    sqrRange = 6.25f;
    // Kept by the first star initialized after PickupsManager::Initialize has cleared it.
    if (!mainStar) {
        mainStar = this;
        isMainStar = true;
    }
}

void PickupStar::Update() {
    if (Data::pause) return;
    // The star's turn is only seen.
    if (pStar && engine::Runtime::Current().showsFrames()) pStar->transform()->TurnLocal(kTurn);
    const Vector3 at = transform()->position();
    for (const auto& kart : TrackData::kartList) {
        KartController* controller = kart ? kart->controller.get() : nullptr;
        if (!controller || controller->isAIController) continue;
        if ((controller->transform()->position() - at).sqrMagnitude() >= sqrRange) continue;
        // Once the race is finished a star can still be taken and shows its effect, but it adds
        // nothing and makes no sound.
        if (KartController::RaceState() != RacePhase::FINISHED) {
            PickupsManager::starsCollected += 1;
            if (Scripts::audioManager) Scripts::audioManager->PlaySFX("Interface/Star");
        }
        // Left unparented, unlike the crate's effect, so it plays on after the star is destroyed.
        ItemRules::SpawnEffect("Effects/PickupStar_PS", at, kEffectSeconds);
        Destroy(gameObject());
        setEnabled(false);
        // Ends the search at one collector, so two drivers in reach in the same frame cannot count
        // the star twice.
        return;
    }
}

} // namespace game
