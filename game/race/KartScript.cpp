// The kart's driving model per physics step, its road reading, jumps, item reactions and contacts.
#include "game/race/KartScript.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Time.h"
#include "game/audio/GlobalAudio.h"
#include "game/camera/CameraManager.h"
#include "game/core/ConfigTree.h"
#include "game/core/Data.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/GameLayers.h"
#include "game/core/Loader.h"
#include "game/core/Scripts.h"
#include "game/race/KartController.h"
#include "game/race/LevelScript.h"
#include "game/race/TrackData.h"
#include "game/race/presentation/KartPresentation.h"

#include <cmath>

namespace game {

using engine::Quaternion;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {
// The road ray starts this far above the model and reaches this far down.
constexpr float kRoadRayLift = 1.0f;
// Measured from the lifted start, so the ray finds road down to 99 units below the model.
constexpr float kRoadRayLength = 100.0f;
// The model's yaw per unit of drift and its pull to the road, per physics step.
constexpr float kModelDriftYawDegrees = 10.0f;
// Each grounded step closes a quarter of the remaining angle: 40 degrees off becomes 30, then
// 22.5.
constexpr float kModelAlignFactor = 0.25f;
// Much weaker than on the road: after 50 steps in the air about 60 % of the tilt is still there.
constexpr float kModelStraightenFactor = 0.01f;
constexpr float kColliderHeight = 0.2f;
// Wall contacts: faster than this a player hears the impact, faster than that it throws sparks.
constexpr float kWallSoundSpeed = 2.0f;
constexpr float kWallSparksSpeed = 10.0f;
constexpr float kSparksSeconds = 1.5f;
// Seconds between two collision sounds of a player's kart (walls and karts, blocks).
constexpr float kImpactSoundPause = 0.1f;
// Goes into the same timer as the other impacts, so a block also silences wall and kart sounds for
// this long.
constexpr float kBlockSoundPause = 0.4f;
// The hit tumble runs from the rest angles to these as the hit timer runs out.
constexpr Vector3 kHitTumbleEuler{-480.0f, 360.0f, -360.0f};
// The model's rest rotation, and the turn from a helper looking along the road to the model's axes.
const Quaternion kModelRest = Quaternion::Euler(KartScript::kModelRestEuler);
// Needed because the model's up axis is its heading, while LookAt aims the forward axis.
const Quaternion kModelAxesFromLook = Quaternion::Euler(-90.0f, 0.0f, 0.0f);

// Case-sensitive match anywhere in the name, so numbered or prefixed objects match as well.
bool Contains(const std::string& aText, std::string_view aPart) {
    return aText.find(aPart) != std::string::npos;
}

// A null name gives "Default", so the target does not keep the previous surface's name.
void AssignName(std::string& aTarget, const std::string* aName) {
    if (aName)
        aTarget = *aName;
    else
        aTarget = "Default";
}

} // namespace

// One bit per layer: the road ray sees these two layers and passes through everything else, karts
// included.
KartScript::KartScript() : layerMask((1u << GameLayers::Road) | (1u << GameLayers::RoadOverlay)) {}

// A kart without a controller counts as not a player, so callers may ask before Initialize.
bool KartScript::IsPlayer() const {
    return controller && controller->IsHumanDriver();
}

// --- creation --------------------------------------------------------------------------------------------

void KartScript::Initialize(const std::string& aControllerName, KartController& aDriver, int aPlayer) {
    // Taken before the kart is added, so the id is also its index in kartList.
    id = static_cast<int>(TrackData::kartList.size());
    TrackData::kartList.emplace_back(this);

    KartController* tController = &aDriver;
    controller = tController;
    tController->Initialize(aControllerName, aPlayer);
    tController->controllerCharacter = aControllerName;
    // Parts of material names that count as off the track here; ReadSurface looks for them inside
    // the street material's name.
    pSlowMaterials = ConfigTree::Shared().Strings({"Tracks", Data::track, "SlowMaterials"});
    pMaxSpeed = tuning.maxSpeed;
    pOffTrackMaxSpeed = tuning.offTrackMaxSpeed;
    pJumpHeight = tuning.jumpHeight;
    pGravity = tuning.gravity;
    driftMultiplier = tuning.driftMultiplier;
    if (tController->IsHumanDriver())
        tController->playerData().playerControllerName = tController->controllerName;

    rigidBody = GetComponent<engine::Rigidbody>();
    if (!rigidBody) rigidBody = gameObject()->AddComponent<engine::Rigidbody>();
    // Cameras that follow in the physics step see the bodies where the step left them.
    if (!CameraManager::useFixedUpdate)
        rigidBody->setInterpolation(engine::RigidbodyInterpolation::Interpolate);
    // Contacts must not topple the kart: its turns are made through the transform by Steer,
    // UpdateDrift and TurnAlongWall.
    rigidBody->setFreezeRotation(true);
    // AddGravity pulls instead, because a hit kart falls with a different scale than a driving
    // one.
    rigidBody->setUseGravity(false);
    if (tController->isAIController) rigidBody->setMass(tuning.computerMass);

    pCollider = GetComponent<engine::CapsuleCollider>();
    if (pCollider) pCollider->setHeight(kColliderHeight);
    gameObject()->setLayer(GameLayers::Kart);

    // The child named "Kart" is the visible model, tilted and spun apart from the root. Without it
    // FixedUpdate does nothing.
    if (engine::Transform* model = transform()->Find("Kart")) kart = model->gameObject();
    if (kart)
        if (auto* renderer = kart->GetComponent<engine::MeshRenderer>())
            if (auto material = Loader::LoadMaterial("Shared", "Karts/Kart" + aControllerName + "_Material"))
                renderer->setSharedMaterial(material);

    // An invisible scratch object: GroundCheckAndAlignment poses it on the road and turns the
    // model towards it. Its renderer and collider stay off so it neither shows nor touches
    // anything.
    engine::GameObject* helper = engine::GameObject::Create("KartAlignHelper");
    helper->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Primitives::Cube();
    helper->AddComponent<engine::MeshRenderer>()->setEnabled(false);
    helper->AddComponent<engine::BoxCollider>()->setEnabled(false);
    if (TrackData::kartAlignHelpers) helper->transform()->SetParent(TrackData::kartAlignHelpers->transform());
    pHelper = helper;

    // A bare kart leaves presentation null, which is why its uses in the physics step are checked.
    if (!bareKarts) {
        presentation = gameObject()->AddComponent<KartPresentation>();
        presentation->Initialize(*this, aControllerName);
    }
    tController->BuildPuddleSplash();
    // A random start keeps the karts from all being ready to honk at the same moment.
    pHornSoundDelay = engine::Random::Range(0.0f, 20.0f);
    // Gives the first step's travelled distance a real starting point.
    pOldPosition = transform()->position();
}

// --- physics step ----------------------------------------------------------------------------------------

void KartScript::FixedUpdate() {
    // Initialize may not have run, or may have found no model; the code below uses all three
    // without further checks.
    if (!controller || !rigidBody || !kart) return;
    // Cast before the race state is tested, so the road hit is current even while the karts wait
    // for the start.
    CastRoadRay();
    const auto state = KartController::RaceState();
    if (state != LevelScript::RACE && state != LevelScript::FINISHED) return;

    const Vector3 position = transform()->position();
    // Distance from the last driven position, negative when going forward. The direction is the
    // one found at the end of the last driven step.
    pPositionDelta = Vector3::Distance(pOldPosition, position) * (pDrivingForward ? -1.0f : 1.0f);
    if (presentation) presentation->PlaceShadow();
    // True means the special state has handled this step, and normal driving must stay out.
    if (CheckSpecificKartState()) return;
    Drive();
}

void KartScript::CastRoadRay() {
    // The lift keeps the start above the surface when the model sits on it or slightly in it.
    const Vector3 origin = kart->transform()->position() + Vector3{0.0f, kRoadRayLift, 0.0f};
    hitResult = engine::Physics::Raycast(origin, Vector3::down(), rayCastHit, kRoadRayLength, layerMask);
}

// One step of normal driving. On the ground the order matters: drift sets the sideways share,
// speed is settled next, and velocity is built from both before steering turns the root for the
// following step. In the air the kart keeps its velocity and can be neither driven nor steered.
void KartScript::Drive() {
    const float step = engine::Time::fixedDeltaTime();
    // Drag comes before the throttle is added, and it also works in the air.
    currentSpeed *= tuning.speedKeptPerStep;
    if (isGrounded) {
        UpdateDrift(step);
        ApplySpeed();
        ApplyVelocity();
        Steer();
        // Adding to the model's Euler yaw is a turn about world up, applied outermost.
        kart->transform()->setRotation(
            Quaternion::AngleAxis(pDriftDirection * kModelDriftYawDegrees, Vector3::up()) *
            kart->transform()->rotation());
        // Follows the drift yaw on purpose. With a steady drift of 1 the model gains 10 degrees
        // and then loses a quarter, so it settles at 30: (30 + 10) * 0.75 = 30.
        GroundCheckAndAlignment();
    } else {
        AlignStraight();
    }
    AddGravity(1.0f);

    const Vector3 velocity = rigidBody->velocity();
    // Standing still gives 0 and counts as forward, so steering is not reversed at the start.
    pDrivingForward = Vector3::Dot(velocity.normalized(), transform()->forward()) >= 0.0f;
    if (presentation) presentation->UpdateWheelRotation();
    pOldPosition = transform()->position();
    // Both delays count down here, so they stand still during a skid or a hit, when Drive is
    // skipped.
    pImpactSoundDelay -= step;
    pHornSoundDelay -= step;
    // Goes above 1 when a handicap lifts the top speed past pMaxSpeed, and below 0 in reverse.
    if (IsPlayer()) controller->playerData().speedPercentage = currentSpeed / pMaxSpeed;
}

void KartScript::UpdateDrift(float aStep) {
    if (controller->inputDrift > 0.0f) {
        returnFromDrift = true;
        // The target is steering times the share of top speed: full steering at half speed aims
        // for 0.5. The drift approaches it gradually instead of jumping there.
        pDriftDirection = Mathf::Lerp(pDriftDirection, controller->inputHorAxis * (currentSpeed / pMaxSpeed),
                                      tuning.driftFollowRate * aStep);
        return;
    }
    // The flag makes the snap happen once per drift; pDriftDirection must still hold its last
    // value here and is cleared afterwards.
    if (returnFromDrift) {
        // Letting go of a drift snaps the heading into the drift's direction.
        transform()->Rotate(Vector3{0.0f, pDriftDirection * tuning.driftSnapDegrees, 0.0f},
                            engine::Space::World);
        returnFromDrift = false;
    }
    pDriftDirection = 0.0f;
}

void KartScript::ApplySpeed() {
    // Both handicaps move the limit, not the speed itself: a boost still has to be reached through
    // the throttle.
    const float topSpeed = pMaxSpeed + controller->pRubberbandHandicap + controller->pSpeedHandicap;
    // A throttle of 1 adds one unit of speed per step, up to the limit.
    currentSpeed = Mathf::Clamp(currentSpeed + controller->inputVerAxis, tuning.maxReverseSpeed, topSpeed);
    // The second clamp takes effect at once: a fast kart drops to the off-track limit in a single
    // step. Tanks, and karts in a state other than RACING such as a turbo, are exempt.
    if (controller->pDrivingOffTrack && controller->controllerState == ControllerState::RACING &&
        kartState != KartState::TANK)
        currentSpeed = Mathf::Clamp(currentSpeed, tuning.maxReverseSpeed, pOffTrackMaxSpeed);
}

void KartScript::ApplyVelocity() {
    const Vector3 direction =
        Quaternion::AngleAxis(driftMultiplier * pDriftDirection, Vector3::up()) * transform()->forward();
    const Vector3 velocity = rigidBody->velocity();
    // The vertical speed is kept, or this would cancel falls and jumps on every grounded step.
    rigidBody->setVelocity({direction.x * currentSpeed, velocity.y, direction.z * currentSpeed});
}

void KartScript::Steer() {
    // Backwards, the steering is mirrored, as with a real car.
    const float steering = pDrivingForward ? controller->inputHorAxis : -controller->inputHorAxis;
    pSteeringAngle = Vector3{0.0f, steering, 0.0f};
    const bool freeSteering = controller->SteersFreely();
    const float most = freeSteering ? 1.3f : 1.0f;
    const float driftLimit = freeSteering ? 0.5f : 0.25f;
    // The scale is in degrees per step at full steering. Without free steering it is 1 when going
    // straight and 0.75 at a drift of 1; with it, 1.3 and 0.8. Below that the speed is the limit,
    // so a standing kart cannot turn on the spot.
    const float scale = Mathf::Min(Mathf::Abs(currentSpeed), most - Mathf::Abs(pDriftDirection) * driftLimit);
    transform()->Rotate(pSteeringAngle * scale, engine::Space::Self);
}

void KartScript::AddGravity(float aScale) {
    // Multiplying by the mass gives every kart the same fall, although computer karts have a mass
    // of their own.
    rigidBody->AddForce(Vector3{0.0f, -aScale * pGravity * rigidBody->mass(), 0.0f});
}

// Replaces the model's whole local rotation, so callers build their angles on the rest pose.
void KartScript::SetModelLocalEuler(Vector3 anEuler) {
    kart->transform()->setLocalRotation(Quaternion::Euler(anEuler));
}

// --- special states --------------------------------------------------------------------------------------

bool KartScript::CheckSpecificKartState() {
    // Returns true for a state that takes over the whole step and false when the kart drives on. A
    // skid or a hit must therefore add its own gravity; a tank must not, since Drive does.
    switch (kartState) {
    case KartState::TANK:
        // The controller owns the time, and this only notices that it has run out.
        if (controller->pStateEquipTankTime <= 0.0f) {
            if (presentation) presentation->ShowShield(false);
            kartState = KartState::DEFAULT;
        }
        return false;
    case KartState::SKID: {
        AddGravity(1.0f);
        // One turn per second of hazard time left.
        SetModelLocalEuler(
            {kModelRestEuler.x, controller->pStateHazardTime * 360.0f + kModelRestEuler.y, 0.0f});
        // At zero the formula above has already reached the rest yaw, so the spin ends without a
        // jump.
        if (controller->pStateHazardTime <= 0.0f) {
            SetModelLocalEuler(kModelRestEuler);
            kartState = KartState::DEFAULT;
        }
        return true;
    }
    case KartState::HIT: {
        // Repeated on each step because a contact in OnCollisionStay may have set it again.
        isGrounded = false;
        AddGravity(tuning.hitGravityScale);
        // A turbo pad taken mid-air ends the controller's hit early; the tumble ends with it, or the kart
        // would stay held on the spot, its hit time no longer counting down.
        float t = 0.0f;
        // A hammer and a rocket share the tumble but have separate timers, so the controller's
        // state decides which one is read. Any other state leaves t at 0 and ends the tumble.
        if (controller->controllerState == ControllerState::HITHAMMER)
            t = controller->pStateHitHammerTime;
        else if (controller->controllerState == ControllerState::HITROCKET)
            t = controller->pStateHitRocketTime;
        SetModelLocalEuler(Vector3::Slerp(kModelRestEuler, kHitTumbleEuler, t));
        if (t <= 0.0f) {
            SetModelLocalEuler(kModelRestEuler);
            // Releases the sideways hold that hitItemRocket put on, while rotation stays frozen.
            rigidBody->setConstraints(engine::RigidbodyConstraints::FreezeRotation);
            kartState = KartState::DEFAULT;
        }
        return true;
    }
    case KartState::DEFAULT:
    case KartState::TORNADO:
        break;
    }
    return false;
}

// --- ground ----------------------------------------------------------------------------------------------

void KartScript::GroundCheckAndAlignment() {
    // With no road below, the pose and the off-track flag stay as the last hit left them.
    if (!hitResult) return;
    engine::Transform* model = kart->transform();
    engine::Transform* helper = pHelper->transform();
    // The helper takes the model's axes on the road: forward along the road normal, up along the road.
    const Vector3 alongRoad = Vector3::Cross(-transform()->right(), rayCastHit.normal);
    helper->setPosition(model->position());
    helper->LookAt(model->position() + alongRoad, rayCastHit.normal);
    // On level ground the look direction is backward, since minus right crossed with up points
    // back. This turn then points the helper's up axis forward and its forward axis along the
    // normal, as the model expects.
    helper->TurnLocal(kModelAxesFromLook);
    model->setRotation(Quaternion::Slerp(model->rotation(), helper->rotation(), kModelAlignFactor));
    pRayPosition = rayCastHit.point;
    ReadSurface();
}

void KartScript::ReadSurface() {
    // The first match decides, so a name holding both "Puddle" and "Turbo" is a puddle. The
    // reaction is called on each grounded step over the object, not once per visit.
    const std::string& name = rayCastHit.collider->gameObject()->name();
    if (Contains(name, "Puddle")) {
        controller->hitPuddle(name);
    } else if (Contains(name, "Turbo")) {
        controller->hitTurboPad();
    } else if (Contains(name, "Hazard")) {
        controller->hitHazard(name);
    } else {
        ReadStreetMaterial();
        // Assigned in place: a conditional of a name and "Default" would copy the name every step.
        AssignName(pCurrentStreetMaterial, currentMaterial ? &currentMaterial->name : nullptr);
        AssignName(pCurrentStreetTexture, currentTexture ? &currentTexture->name : nullptr);
        pTexturePosition = rayCastHit.textureCoord.x <= 0.5f ? DirectionEnum::LEFT : DirectionEnum::RIGHT;
        bool slow = false;
        for (const std::string& material : pSlowMaterials)
            slow = slow || Contains(pCurrentStreetMaterial, material);
        // One matching entry is enough, and a track with an empty list has no slow ground.
        controller->pDrivingOffTrack = slow;
        return;
    }
    // Puddles, turbo pads and hazards count as on the track, even when they lie on slow ground.
    controller->pDrivingOffTrack = false;
}

void KartScript::ReadStreetMaterial() {
    // Cleared first, so each early return below leaves null and ReadSurface falls back to
    // "Default".
    currentMaterial = nullptr;
    currentTexture = nullptr;
    const std::string& name = rayCastHit.collider->gameObject()->name();
    const auto subMeshes = TrackData::streetSubMeshData.find(name);
    const auto renderer = TrackData::streetRendererData.find(name);
    if (subMeshes == TrackData::streetSubMeshData.end() || renderer == TrackData::streetRendererData.end() ||
        !renderer->second || rayCastHit.triangleIndex < 0)
        return;
    // Entry k counts the triangles of sub-meshes 0..k: the hit's sub-mesh is the first entry beyond it.
    const std::vector<int>& counts = subMeshes->second;
    // With counts 10, 25, 40, triangle 12 passes 10 and stops at 25, which is sub-mesh 1. Triangle
    // 10 also lands there, as sub-mesh 0 holds 0 to 9.
    std::size_t subMesh = 0;
    while (subMesh < counts.size() && rayCastHit.triangleIndex >= counts[subMesh])
        ++subMesh;
    const auto& materials = renderer->second->sharedMaterials();
    // The counts and the materials come from separate tables, so the index is checked against
    // both.
    if (subMesh >= counts.size() || subMesh >= materials.size() || !materials[subMesh]) return;
    currentMaterial = materials[subMesh];
    currentTexture = currentMaterial->mainTexture();
}

void KartScript::AlignStraight() {
    engine::Transform* model = kart->transform();
    // Works on the local rotation, so an airborne model levels out relative to its root and not to
    // the road below.
    model->setLocalRotation(Quaternion::Slerp(model->localRotation(), kModelRest, kModelStraightenFactor));
}

// --- jump and reactions ----------------------------------------------------------------------------------

float KartScript::CalculateJumpVerticalSpeed() const {
    // The launch speed that just reaches pJumpHeight under normal gravity: height 2 with gravity
    // 25 gives the root of 100, so 10.
    return Mathf::Sqrt(2.0f * pJumpHeight * pGravity);
}

void KartScript::Jump() {
    const Vector3 velocity = rigidBody->velocity();
    // Only the vertical part is replaced, so a jump keeps the speed along the road.
    rigidBody->setVelocity({velocity.x, tuning.jumpSpeedFactor * CalculateJumpVerticalSpeed(), velocity.z});
    isGrounded = false;
}

void KartScript::hitItemRocket() {
    kartState = KartState::HIT;
    isGrounded = false;
    // The kart has to pick up speed from nothing once the tumble is over.
    currentSpeed = 0.0f;
    if (IsPlayer()) CameraManager::ShakeCamera(1.5f, controller->playerID);
    // The kart goes straight up and tumbles; it may not drift sideways meanwhile.
    rigidBody->setConstraints(engine::RigidbodyConstraints::FreezePositionX |
                              engine::RigidbodyConstraints::FreezePositionZ |
                              engine::RigidbodyConstraints::FreezeRotation);
    // Set after the hold, with no sideways part. The tumble's own gravity scale decides the
    // height: a scale of 2 would halve the normal jump.
    rigidBody->setVelocity({0.0f, CalculateJumpVerticalSpeed(), 0.0f});
}

void KartScript::hitItemHammer() {
    // The motion is the same; CheckSpecificKartState tells the two apart by the controller's
    // state.
    hitItemRocket();
}

void KartScript::hitItemBlock() {
    if (IsPlayer() && pImpactSoundDelay <= 0.0f) {
        pImpactSoundDelay = kBlockSoundPause;
        PlayCollisionSound();
        // The shake grows with speed: 0.1 at pMaxSpeed, 0.05 at half. It must come before the
        // speed is cut below.
        CameraManager::ShakeCamera(currentSpeed * 0.1f / pMaxSpeed, controller->playerID);
    }
    // Applies to computer karts too, and regardless of the sound delay.
    currentSpeed *= tuning.blockSpeedKept;
}

void KartScript::hitItemTornado() {
    isGrounded = false;
    currentSpeed = tuning.tornadoSpeed;
    // Half of the old motion is kept and a lift is added. Since the kart is marked airborne,
    // ApplyVelocity leaves this alone until the next ground contact.
    rigidBody->setVelocity(rigidBody->velocity() * 0.5f +
                           Vector3{0.0f, tuning.tornadoLiftFactor * CalculateJumpVerticalSpeed(), 0.0f});
}

void KartScript::equipItemTank() {
    // A tank taken in the frame a tumble or spin ended would keep that state's pose, and a tumble's hold
    // on the kart's position for good: the kart would never move again.
    if (kartState == KartState::HIT || kartState == KartState::SKID) {
        // SetModelLocalEuler is absolute, so one call removes whatever spin or tumble was left.
        SetModelLocalEuler(kModelRestEuler);
        rigidBody->setConstraints(engine::RigidbodyConstraints::FreezeRotation);
    }
    kartState = KartState::TANK;
    if (presentation) presentation->ShowShield(true);
}

// --- contacts --------------------------------------------------------------------------------------------

namespace {
// The contact's own collider comes first, as it names the exact part touched. The empty name is
// static so that the returned reference stays valid.
const std::string& OtherName(const engine::Collision& aCollision, const engine::ContactPoint& aContact) {
    static const std::string none;
    if (aContact.otherCollider) return aContact.otherCollider->gameObject()->name();
    if (aCollision.collider) return aCollision.collider->gameObject()->name();
    return none;
}
} // namespace

void KartScript::OnCollisionEnter(const engine::Collision& aCollision) {
    if (Data::pause) return;
    // A collision may bring several contacts. The first one that makes a sound sets the delay,
    // which keeps the others in this loop quiet.
    for (const engine::ContactPoint& contact : aCollision.contacts) {
        const std::string& other = OtherName(aCollision, contact);
        if (Contains(other, "InvisibleWall"))
            HitWall(contact);
        else if (Contains(other, "Kart"))
            HitKart(contact);
    }
}

void KartScript::HitWall(const engine::ContactPoint& aContact) {
    if (pImpactSoundDelay < 0.0f && currentSpeed > kWallSoundSpeed && IsPlayer()) {
        pImpactSoundDelay = kImpactSoundPause;
        PlayCollisionSound();
    }
    // Independent of the sound delay and of who drives. The sparks are not attached, so they stay
    // at the wall while the kart moves on.
    if (currentSpeed > kWallSparksSpeed) SpawnSparks("Effects/ImpactSparks_PS", aContact, false);
}

void KartScript::HitKart(const engine::ContactPoint& aContact) {
    if (pImpactSoundDelay < 0.0f) {
        // Computer drivers bump each other often; their sounds are spread out.
        pImpactSoundDelay = IsPlayer() ? kImpactSoundPause : engine::Random::Range(0.5f, 10.5f);
        PlayCollisionSound();
        // Attached, so these sparks travel with the kart.
        SpawnSparks("Effects/SmallImpactSparks_PS", aContact, true);
    }
    if (pHornSoundDelay <= 0.0f) {
        const std::string& character = controller->controllerCharacter;
        if (Scripts::audioManager && KartController::RaceState() != LevelScript::FINISHED)
            Scripts::audioManager->PlaySFX3D("Characters/" + character + "/" + character + "Horn",
                                             gameObject());
        // Drawn again even when no horn was played, so the wait restarts either way.
        pHornSoundDelay = engine::Random::Range(3.0f, 20.0f);
    }
}

void KartScript::PlayCollisionSound() {
    if (!Scripts::audioManager || KartController::RaceState() == LevelScript::FINISHED) return;
    // With the upper bound left out, this picks one of KartCollision1 to KartCollision3.
    Scripts::audioManager->PlaySFX3D("Effects/KartCollision" + std::to_string(engine::Random::Range(1, 4)),
                                     gameObject());
}

void KartScript::SpawnSparks(const std::string& anEffect, const engine::ContactPoint& aContact,
                             bool anAttach) {
    engine::GameObject* sparks = Loader::LoadInstance("Shared", anEffect);
    if (!sparks) return;
    sparks->transform()->SetPositionAndRotation(aContact.point, Quaternion::LookRotation(aContact.normal));
    // The world position is set before attaching, so the sparks start at the contact point and
    // then move with the kart.
    if (anAttach) sparks->transform()->SetParent(transform());
    engine::Object::Destroy(sparks, kSparksSeconds);
}

// Runs while contact lasts. Whatever is not an InvisibleWall counts as ground, other karts
// included, and makes the next step a driving one.
void KartScript::OnCollisionStay(const engine::Collision& aCollision) {
    if (Data::pause) return;
    for (const engine::ContactPoint& contact : aCollision.contacts) {
        if (Contains(OtherName(aCollision, contact), "InvisibleWall"))
            TurnAlongWall(contact.normal);
        else
            isGrounded = true;
    }
}

void KartScript::OnCollisionExit(const engine::Collision&) {
    if (Data::pause) return;
    // Leaving one object clears the flag even if another still carries the kart; that contact's
    // next OnCollisionStay sets it again.
    isGrounded = false;
}

void KartScript::TurnAlongWall(Vector3 aNormal) {
    engine::Transform* root = transform();
    const Vector3 up = Vector3::up();
    const Vector3 forward = root->forward();
    // Picks the direction along the wall that points against the travel. With a wall on the left
    // and its normal pointing right, up crossed with the normal points backward.
    const Vector3 along = Vector3::Dot(aNormal, root->right()) > 0.0f ? Vector3::Cross(up, aNormal)
                                                                      : Vector3::Cross(aNormal, up);
    // Subtracting the backward direction bends the heading along the wall: forward (-0.6, 0, 0.8)
    // with a wallTurn of 0.1 leans to (-0.6, 0, 0.9). The speed loss below uses this new heading.
    root->setForward(forward - tuning.wallTurn * along);
    // A head-on contact costs 30 % of the speed per step, a grazing one almost nothing.
    currentSpeed *=
        1.0f - tuning.wallSpeedLoss * Mathf::Abs(Vector3::Dot(aNormal.normalized(), root->forward()));
}

} // namespace game
