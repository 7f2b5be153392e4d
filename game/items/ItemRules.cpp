// Shared item rules.
#include "game/items/ItemRules.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/audio/GlobalAudio.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameData.h"
#include "game/core/GameLayers.h"
#include "game/core/Loader.h"
#include "game/core/Scripts.h"
#include "game/progression/MedalsManager.h"
#include "game/race/KartController.h"
#include "game/race/KartScript.h"
#include "game/race/TrackData.h"

namespace game::ItemRules {

using engine::Vector3;

namespace {
// Provides the strike, scoring, sound, effect and alignment helpers that the item components call.
// OtherKarts walks TrackData::kartList by index, and each iterator moves forward until it rests on
// a kart that qualifies or on the end of the list. The helpers keep no state of their own and read
// the race's shared state instead. ControllerAt gives null for an empty slot or a kart without a
// controller, and needs an index below the list's size.
KartController* ControllerAt(std::size_t anIndex) {
    const KartScript* kart = TrackData::kartList[anIndex].get();
    return kart ? kart->controller.get() : nullptr;
}
} // namespace

// Skips at once, so begin already rests on a qualifying kart or equals end. The OtherKarts object
// and the name it refers to must outlive the loop.
OtherKarts::Iterator::Iterator(const OtherKarts& aKarts, std::size_t anIndex)
    : karts_(&aKarts), index_(anIndex) {
    SkipOthers();
}

// Valid only before the end; SkipOthers has then made sure that the controller is not null.
KartController* OtherKarts::Iterator::operator*() const {
    return ControllerAt(index_);
}

OtherKarts::Iterator& OtherKarts::Iterator::operator++() {
    ++index_;
    SkipOthers();
    return *this;
}

// Moves on past karts without a controller and the origin's own.
void OtherKarts::Iterator::SkipOthers() {
    // With the origin K2 and a list of K1, K2, an empty slot and K4, the iterator rests on 0, then
    // 3, then 4, which is the end.
    while (index_ < TrackData::kartList.size()) {
        const KartController* controller = ControllerAt(index_);
        if (controller && controller->controllerName != karts_->origin_) return;
        ++index_;
    }
}

// A range-based for asks for the end once, so the list must keep its size while the loop runs.
OtherKarts::Iterator OtherKarts::end() const {
    return {*this, TrackData::kartList.size()};
}

// Decides what is counted, not whether a hit is dealt: the rocket and the tornado call the kart's
// hit method either way.
bool IsVulnerable(const KartController& aTarget) {
    return !aTarget.pGotHit && !aTarget.pTankEquiped;
}

void CountOpponentHit(const std::string& anOriginController, const KartController& aTarget) {
    if (anOriginController != GameData::playerData[0].playerControllerName) return;
    // Without a medals manager the hit simply goes uncounted.
    if (aTarget.isFinished || !IsVulnerable(aTarget) || !Scripts::medalsManager) return;
    Scripts::medalsManager->UpdateMedal(MedalsManager::HIT25OPPONENTS, 1);
}

void PlaySound3D(const std::string& aSound, engine::GameObject* anObject) {
    if (KartController::RaceState() != RacePhase::FINISHED && Scripts::audioManager)
        Scripts::audioManager->PlaySFX3D(aSound, anObject);
}

void PlayLoop3D(const std::string& aSound, engine::GameObject* anObject) {
    if (KartController::RaceState() != RacePhase::FINISHED && Scripts::audioManager)
        Scripts::audioManager->PlaySFX3D(aSound, anObject, "Loop");
}

// Null when the template does not load, so callers test the result. The removal is already
// scheduled here; a caller must not keep the pointer beyond aLifetime.
engine::GameObject* SpawnEffect(const std::string& anEffect, Vector3 aPosition, float aLifetime) {
    engine::GameObject* effect = Loader::LoadInstance("Shared", anEffect);
    if (!effect) return nullptr;
    effect->transform()->SetPositionAndRotation(aPosition, engine::Quaternion::identity());
    engine::Object::Destroy(effect, aLifetime);
    return effect;
}

engine::Rigidbody* AddFlightBody(engine::GameObject& anItem) {
    auto* body = anItem.GetComponent<engine::Rigidbody>();
    if (!body) body = anItem.AddComponent<engine::Rigidbody>();
    // Keeps contacts from turning the root, whose forward is the rocket's line of flight.
    body->setFreezeRotation(true);
    body->setUseGravity(false);
    if (!CameraManager::useFixedUpdate) body->setInterpolation(engine::RigidbodyInterpolation::Interpolate);
    return body;
}

// Gathered into a separate list because callers create objects while they loop over it, which
// could change a scene's own list under them. The pointers do not own the objects.
std::vector<engine::GameObject*> ActiveSceneObjects() {
    std::vector<engine::GameObject*> found;
    for (engine::Scene* scene : engine::Runtime::Current().sceneManager().AllScenes())
        for (const auto& object : scene->objects())
            if (object->activeInHierarchy() && !object->isBeingDestroyed()) found.push_back(object.get());
    return found;
}

bool AlignToGround(const engine::Transform& aRoot, engine::Transform& aVisual, float aMaxDistance,
                   float& aHitDistance) {
    engine::RaycastHit hit;
    // Starting 1 unit up lets a root lying on the road still find it. That unit counts in the
    // distance: a limit of 20 reaches 19 units below the root.
    if (!engine::Physics::Raycast(aRoot.position() + Vector3::up(), Vector3::down(), hit, aMaxDistance,
                                  1u << GameLayers::Road))
        return false;
    aHitDistance = hit.distance;
    // Looking back along the road with the normal up, then tipped forward: the visual's forward becomes
    // the normal and its up the direction of flight.
    const Vector3 back = Vector3::Cross(-aRoot.right(), hit.normal);
    aVisual.setRotation(engine::Quaternion::LookRotation(back, hit.normal) *
                        engine::Quaternion::Euler(-90, 0, 0));
    return true;
}

Vector3 LayPickupShadow(engine::GameObject* aShadow, const engine::Transform& aPickup,
                        const engine::RaycastHit& aGround) {
    constexpr float kShadowLift = 0.15f;
    if (aShadow) {
        // The tilt is applied on top of the pickup's own rotation, so its heading is kept; an
        // upright pickup on flat ground gets no tilt.
        aShadow->transform()->setRotation(engine::Quaternion::FromToRotation(aPickup.up(), aGround.normal) *
                                          aPickup.rotation());
        aShadow->SetActive(false);
    }
    // Only the point is returned, the shadow object is not moved. Ground at height 2 gives 2.15,
    // with or without a shadow.
    return aGround.point + Vector3{0.0f, kShadowLift, 0.0f};
}

} // namespace game::ItemRules
