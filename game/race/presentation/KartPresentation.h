// A kart's looks beyond its physics: the driver riding it and its animations, the turning and steering
// wheels, the shadow on the road, the skid marks and drift sparks of a drift, the wheel smoke of the road
// under it, the idle and nitro exhausts, the tank's shield and the road light it takes.
//
// It only reads the driving model (KartScript) and the controller: nothing here changes how a kart drives,
// so it and the driver's animation are visual-only and a headless race runs none of it. The kart's physics
// calls PlaceShadow and UpdateWheelRotation in its physics step; the rest runs in this component's own frame
// hooks.
#pragma once

#include "engine/scene/Component.h"
#include "game/race/presentation/CharacterAnimation.h"
#include "game/race/presentation/KartLightTint.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class Animation;
class Material;
class ParticleSystem;
class ParticleSystemRenderer;
} // namespace engine

namespace game {

class KartScript;
class Skidmarks;
class ShieldAnimationScript;

class KartPresentation : public engine::Component {
public:
    // The front wheels turn this far at full steering, degrees.
    static constexpr float kSteerDegrees = 25.0f;
    // Cross-fades between the driver's animations, and into a one-shot one, seconds.
    static constexpr float kCrossFade = 0.3f;
    static constexpr float kOneShotFade = 0.1f;
    // The idle exhaust puffs below this speed.
    static constexpr float kIdleExhaustSpeed = 2.0f;

    engine::Ref<engine::GameObject> pCharacter;
    std::string pCharacterName;      // prefix of the driver's animation names
    float pAnimationOverride = 0.0f; // seconds left of a one-shot animation
    engine::Ref<engine::Transform> pWheelLF, pWheelRF, pWheelLFDummy, pWheelRFDummy;
    engine::Ref<engine::Transform> pWheelsBack;
    float pWheelRadius = 0.6f; // height of the front wheel's drawn bounds
    float pWheelCircumference = 0.6f * 3.14159265f;
    float pWheelRotation = 0.0f; // degrees
    engine::Ref<engine::Transform> pKartShadow;
    std::array<engine::Ref<Skidmarks>, 4> pSkidMarkScript;
    std::array<int, 4> pSkidMarkLastIndex{-1, -1, -1, -1};
    std::array<engine::Ref<engine::Transform>, 4> pSkidMarkDummy;
    std::array<engine::Ref<engine::ParticleSystem>, 2> pDriftParticle;
    std::array<engine::Ref<engine::ParticleSystem>, 2> pWheelSmoke;
    std::array<engine::Ref<engine::ParticleSystemRenderer>, 2> wheelParticleRenderer;
    engine::Ref<engine::GameObject> pItemShield;
    engine::Ref<ShieldAnimationScript> itemShieldScript;
    engine::Ref<engine::GameObject> pExhaustEffect;
    std::array<engine::Ref<engine::ParticleSystem>, 2> exhaustEmission;
    engine::Ref<engine::GameObject> nitroEffect;
    KartLightTint lightTint;

    // Kart creation, after the physics set-up: driver, wheels, shadow, skid marks, effects, light.
    void Initialize(KartScript& aKart, const std::string& aCharacterKey);

    KartPresentation() { MarkVisualOnly(); }

    void Update() override;
    void LateUpdate() override;

    // Physics step: the shadow on the road under the kart.
    void PlaceShadow();
    // Physics step: the wheels roll by the distance driven and the front ones steer.
    void UpdateWheelRotation();

    void PlayHitAnimation();
    void PlayUseAnimation();
    void PlayYeahAnimation();
    // The nitro exhaust; for a player's kart still racing on a single screen also the speed lines in
    // front of its camera.
    void SpawnExhaustNitroEffect();
    // The tank's shield, grown in or shrunk away.
    void ShowShield(bool aShown);

    void UpdateCharacterAnimation();
    void UpdateSkidMarks();
    void UpdateEffects();

private:
    void InitializeCharacter(const std::string& aCharacterKey);
    void InitializeWheels();
    void InitializeSkidMarks();
    void InitializeEffects();
    void PlayOneShot(DriverAnimation anAnimation);
    void CrossFade(DriverAnimation anAnimation, float aFade);
    void UpdateWheelSmoke();
    engine::GameObject* AttachEffect(const std::string& aPath, engine::Transform& aParent);

    engine::Ref<KartScript> pKartScript;
    engine::Ref<engine::Animation> pAnimation;
    // The driver's clip names, made once so a frame builds no strings.
    std::array<std::string, static_cast<std::size_t>(DriverAnimation::Count)> pClipNames;
    std::shared_ptr<engine::Material> pWheelSmokeMaterial;
};

} // namespace game
