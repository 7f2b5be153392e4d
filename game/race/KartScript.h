// The kart's physics: an arcade driving model run every physics step on the root's rigid body, the road
// under the kart, jumps, the reactions to items, and contacts with walls and other karts.
//
// The root carries the rigid body (rotation frozen; this component turns it about world up only) and a
// capsule collider. Its child "Kart" is the visible model, built in axes turned against the root's: at rest
// its local rotation is Euler (-90, 180, 0), so its forward is the kart's up and its up the kart's forward.
// Speeds are units per second; the speed, steering and drift constants are per physics step (0.02 s).
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "game/race/DirectionEnum.h"
#include "game/race/KartState.h"
#include "game/race/KartTuning.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class CapsuleCollider;
class Material;
class Rigidbody;
class Texture;
struct ContactPoint;
} // namespace engine

namespace game {

class KartController;
class KartPresentation;

class KartScript : public engine::Component {
public:
    // The model's rest rotation relative to the root, in degrees.
    static constexpr engine::Vector3 kModelRestEuler{-90.0f, 180.0f, 0.0f};

    engine::Ref<KartController> controller;
    // Karts race without their looks (a benchmark's measure of what they cost): the body alone.
    static inline bool bareKarts = false;

    // The kart's looks: driver, wheels, skid marks, effects.
    engine::Ref<KartPresentation> presentation;
    engine::Ref<engine::GameObject> kart; // the visible model, child "Kart"
    engine::Vector3 pSteeringAngle;       // yaw per physics step before scaling, degrees
    bool pDrivingForward = true;          // the velocity points along the root's forward
    float currentSpeed = 0.0f;            // signed, along the driving direction
    // The numbers it drives by, from the track set-up.
    DrivingTuning tuning;
    float pMaxSpeed = 40.0f;
    float pOffTrackMaxSpeed = 20.0f;
    float pJumpHeight = 1.5f;
    float pGravity = 60.0f;       // units per second squared
    float pDriftDirection = 0.0f; // about -1..1, the sign is the side
    std::string pCurrentStreetMaterial;
    std::string pCurrentStreetTexture;
    float pImpactSoundDelay = 0.0f; // seconds until the next collision sound may play
    float pHornSoundDelay = 0.0f;   // seconds until the next horn may play
    KartState kartState = KartState::DEFAULT;
    engine::Ref<engine::GameObject> pHelper; // invisible alignment marker under "KartAlignHelpers"
    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Ref<engine::CapsuleCollider> pCollider;
    // The road materials of the current track that slow a kart down, read once when the kart is made.
    std::vector<std::string> pSlowMaterials;
    engine::Vector3 pOldPosition;
    engine::Vector3 pRayPosition;
    float pPositionDelta = 0.0f; // distance of the last step, negative when driving forward
    bool canJump = true;         // the jump input was released since the last jump
    bool isGrounded = false;     // touching something other than a wall
    bool returnFromDrift = false;
    DirectionEnum pTexturePosition = DirectionEnum::MIDDLE;
    std::uint32_t layerMask = 0; // the road ray's layers, 12 and 14, set at creation
    engine::RaycastHit rayCastHit;
    bool hitResult = false;
    float driftMultiplier = 12.0f; // degrees of velocity bend per unit of drift
    int id = -1;                   // index in TrackData.kartList
    // The road material and its main texture under the kart, from the last road ray.
    std::shared_ptr<engine::Material> currentMaterial;
    std::shared_ptr<engine::Texture> currentTexture;

    KartScript();

    // Kart creation: aControllerName is the character key, aDriver the kart's controller the track set-up
    // chose (a KartPlayer or a KartAI on this kart), aPlayer the player number (0 single player and computer
    // drivers, 1 and 2 on a split screen).
    void Initialize(const std::string& aControllerName, KartController& aDriver, int aPlayer);

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& aCollision) override;
    void OnCollisionStay(const engine::Collision& aCollision) override;
    void OnCollisionExit(const engine::Collision& aCollision) override;

    // True when a special state took over this physics step.
    bool CheckSpecificKartState();
    void GroundCheckAndAlignment();
    void AlignStraight();
    void Jump();
    float CalculateJumpVerticalSpeed() const;

    // Reactions; the controller decides whether they apply.
    void hitItemRocket();
    void hitItemHammer();
    void hitItemBlock();
    void hitItemTornado();
    void equipItemTank();

private:
    void CastRoadRay();
    void Drive();
    void UpdateDrift(float aStep);
    void ApplySpeed();
    void ApplyVelocity();
    void Steer();
    void AddGravity(float aScale);
    void ReadSurface();
    void ReadStreetMaterial();
    void SetModelLocalEuler(engine::Vector3 anEuler);
    void TurnAlongWall(engine::Vector3 aNormal);
    void HitWall(const engine::ContactPoint& aContact);
    void HitKart(const engine::ContactPoint& aContact);
    // One of the three collision sounds at the kart, unless the race is over.
    void PlayCollisionSound();
    // Sparks at a contact, facing along its normal, gone after 1.5 s; attached ones ride with the kart.
    void SpawnSparks(const std::string& anEffect, const engine::ContactPoint& aContact, bool anAttach);
    bool IsPlayer() const;
};

} // namespace game
