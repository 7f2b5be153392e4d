// The kart's driver, wheels, shadow, skid marks, particles, shield and light tint.
#include "game/race/presentation/KartPresentation.h"

#include "engine/animation/Animation.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraManager.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/Loader.h"
#include "game/race/KartController.h"
#include "game/race/KartScript.h"
#include "game/race/TrackData.h"
#include "game/race/presentation/ShieldAnimationScript.h"
#include "game/race/presentation/Skidmarks.h"
#include "game/rendering/TextureScrollScript.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {
// Skid marks start this close to the road only: a hop's first moments lay none.
constexpr float kSkidLift = 0.1f;
// Marks are laid slightly above the dummies' points, so that they do not fight with the road
// surface for the same depth.
constexpr float kSkidMarkRaise = 0.02f;
// Marks darken with speed up to this intensity.
constexpr float kSkidPerSpeed = 0.01f;
// At kSkidPerSpeed a speed of 50 gives an intensity of 0.5, and the limit is reached at 70.
constexpr float kSkidMostIntensity = 0.7f;
// Keeps the shadow just off the road along its normal, so that the two surfaces do not flicker
// into each other.
constexpr float kShadowLift = 0.01f;
// A one-shot holds the driver for this share of its clip; the rest is left for fading back to the
// driving animations.
constexpr float kOneShotShare = 0.9f;
// The speed lines in front of a player's camera under nitro.
constexpr float kTurboFxDistance = 25.0f;
constexpr float kTurboFxScale = 2.5f;
constexpr float kTurboFxSeconds = 2.0f;
// The nitro exhaust burns for as long as a turbo lasts.
constexpr float kNitroSeconds = 2.0f;
const Vector3 kEffectEuler{-90.0f, 180.0f, 0.0f};

// A missing node, or one that is not a dictionary, gives null. Lookups can therefore be nested and
// only the last result needs a check.
std::shared_ptr<DicEntry> Entry(const std::shared_ptr<DicEntry>& aNode, std::string_view aKey) {
    return aNode && aNode->type == EntryType::DICT ? aNode->d().TryGet(aKey) : nullptr;
}

// The emission switch of a particle system, when there is one.
void SetEmission(engine::ParticleSystem* aSystem, bool anEmitting) {
    if (aSystem) aSystem->emission.enabled = anEmitting;
}
} // namespace

// --- creation --------------------------------------------------------------------------------------------

void KartPresentation::Initialize(KartScript& aKart, const std::string& aCharacterKey) {
    // The script is kept even when the kart has no model. In that case none of the parts below are
    // set up, which is why the later methods test for the pieces they use.
    pKartScript = &aKart;
    if (!aKart.kart) return;
    // The order matters. The driver and the repainted wheels must be in place before the light
    // manager gathers the kart, and the effects need the skid mark dummies and the wheel size.
    InitializeCharacter(aCharacterKey);
    InitializeWheels();
    if (engine::Transform* shadow = transform()->Find("KartShadow")) pKartShadow = shadow;
    InitializeSkidMarks();
    // The light reaches the kart body, its wheels and its driver; the effects keep their own colours.
    lightTint.SetupLightManager(*aKart.kart);
    InitializeEffects();
}

void KartPresentation::InitializeCharacter(const std::string& aCharacterKey) {
    const auto karts = Data::Shared.TryGet("Karts");
    const auto character = Entry(Entry(karts, aCharacterKey), "Character");
    if (!character || character->type != EntryType::STRING) return;
    pCharacterName = character->s();
    // Entry 0 is None and has no clip, so it stays empty. Every other name is the character's name
    // plus its suffix, found under the animation's own number.
    for (std::size_t i = 1; i < pClipNames.size(); ++i)
        pClipNames[i] =
            pCharacterName + std::string(CharacterAnimation::Suffix(static_cast<DriverAnimation>(i)));
    engine::GameObject* driver = Loader::LoadInstance("Shared", "Characters/" + pCharacterName + "_Prefab");
    if (!driver) {
        Debug::LogError("No driver Characters/" + pCharacterName + "_Prefab for the kart of " +
                        aCharacterKey);
        return;
    }
    pCharacter = driver;
    driver->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    // The driver already stands at the kart's position and keeps it when parented. The local
    // rotation set next replaces the one it was given in the world.
    driver->transform()->SetParent(pKartScript->kart->transform(), true);
    driver->transform()->setLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // One driver material would carry the light of whichever kart wrote it last: each driver has its own.
    // The kart's shadow covers the driver's, which would cost every shadow pass four more draws a kart.
    for (auto* renderer : driver->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Called for its effect on the renderer alone; the returned materials are not needed here.
        renderer->materials();
        renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    }
    pAnimation = driver->GetComponentInChildren<engine::Animation>(true);
    if (pAnimation) pAnimation->MarkVisualOnly();
    // CharacterAnimation::Choose gives None until the race runs, so the idle clip has to be
    // started here for the driver to move before the start.
    CrossFade(DriverAnimation::Idle, kCrossFade);
}

void KartPresentation::InitializeWheels() {
    engine::Transform* model = pKartScript->kart->transform();
    // Each front wheel hangs below a dummy. The dummy takes the steering and the wheel the
    // rolling, so neither rotation overwrites the other.
    pWheelLFDummy = model->Find("KartWheel_LFDummy");
    pWheelRFDummy = model->Find("KartWheel_RFDummy");
    pWheelLF = model->Find("KartWheel_LFDummy/KartWheel_LF");
    pWheelRF = model->Find("KartWheel_RFDummy/KartWheel_RF");
    pWheelsBack = model->Find("KartWheels_Back");
    // The wheels wear the kart's own paint, so the kart's light reaches them with the body.
    const auto* body = pKartScript->kart->GetComponent<engine::MeshRenderer>();
    for (engine::Transform* wheel : {pWheelLF.get(), pWheelRF.get(), pWheelsBack.get()})
        if (auto* renderer = wheel ? wheel->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
            renderer && body && body->sharedMaterial())
            renderer->setSharedMaterial(body->sharedMaterial());
    if (pWheelLF)
        if (auto* renderer = pWheelLF->gameObject()->GetComponent<engine::MeshRenderer>()) {
            const float height = renderer->bounds().size().y;
            // The left front wheel is measured for all the wheels. A height of zero is refused,
            // because it would make the circumference zero and UpdateWheelRotation divides by
            // that.
            if (height > 0.0f) pWheelRadius = height;
        }
    // The stored size is the wheel's full height, so it is multiplied by pi once: a height of 0.6
    // gives about 1.88 units a turn.
    pWheelCircumference = pWheelRadius * Mathf::PI;
}

void KartPresentation::InitializeSkidMarks() {
    engine::Transform* model = pKartScript->kart->transform();
    for (int i = 0; i < 4; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // The model's dummies count from 1 and the strips from 0: the first strip, ending in
        // "Skidmark0", follows "KartSkidmark1_Dummy".
        pSkidMarkDummy[slot] = model->Find("KartSkidmark" + std::to_string(i + 1) + "_Dummy");
        engine::GameObject* strip =
            engine::GameObject::Create(gameObject()->name() + "Skidmark" + std::to_string(i));
        // The strip stays inactive until its mesh filter, renderer and script are all there, so
        // nothing on it runs half built.
        strip->SetActive(false);
        strip->AddComponent<engine::MeshFilter>();
        auto* renderer = strip->AddComponent<engine::MeshRenderer>();
        renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
        if (auto material = Loader::LoadMaterial("Shared", "Effects/Skidmarks_Material"))
            renderer->setSharedMaterial(material);
        pSkidMarkScript[slot] = strip->AddComponent<Skidmarks>();
        // The strips hang below the track's shared parent and not below the kart, or the marks
        // would travel along with it.
        if (TrackData::kartSkidMarks) strip->transform()->SetParent(TrackData::kartSkidMarks->transform());
        strip->SetActive(true);
        pSkidMarkLastIndex[slot] = -1;
    }
}

engine::GameObject* KartPresentation::AttachEffect(const std::string& aPath, engine::Transform& aParent) {
    engine::GameObject* effect = Loader::LoadInstance("Shared", aPath);
    if (!effect) return nullptr;
    // The local pose is zeroed after parenting, so the effect sits exactly on its parent. Callers
    // that want an offset or a turn must set it after this call.
    effect->transform()->SetParent(&aParent, false);
    effect->transform()->setLocalPosition(Vector3::zero());
    effect->transform()->setLocalRotation(Quaternion::identity());
    return effect;
}

void KartPresentation::InitializeEffects() {
    engine::Transform* model = pKartScript->kart->transform();
    // Only the first two skid mark dummies carry sparks and smoke. Where one is missing its
    // entries stay null, which SetEmission accepts.
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Transform* dummy = pSkidMarkDummy[i].get();
        if (!dummy) continue;
        const auto drift = Loader::LoadMaterial("Shared", "Effects/KartDrift_Material");
        for (auto [path, system] : {std::pair{"Effects/KartDrift_PS", &pDriftParticle[i]},
                                    std::pair{"Effects/KartWheelSmoke_PS", &pWheelSmoke[i]}}) {
            engine::GameObject* effect = AttachEffect(path, *dummy);
            if (!effect) continue;
            effect->transform()->setLocalPosition({0.0f, 0.0f, pWheelRadius});
            *system = effect->GetComponentInChildren<engine::ParticleSystem>(true);
            // Nothing may emit before UpdateEffects has decided whether the kart is drifting or
            // smoking.
            SetEmission(system->get(), false);
            // Only the sparks get a fixed material here; UpdateWheelSmoke picks the smoke's by the
            // road surface.
            if (path == std::string_view("Effects/KartDrift_PS"))
                if (auto* renderer = effect->GetComponentInChildren<engine::ParticleSystemRenderer>(true);
                    renderer && drift)
                    renderer->setSharedMaterial(drift);
        }
        // The renderers are kept so that a change of surface can swap the smoke's material without
        // a search.
        if (pWheelSmoke[i])
            wheelParticleRenderer[i] = pWheelSmoke[i]->GetComponent<engine::ParticleSystemRenderer>();
    }
    // A shield without its script is switched off and stays so, because ShowShield does nothing
    // without the script.
    if (engine::GameObject* shield = AttachEffect("Items/ItemShield_Prefab", *model)) {
        pItemShield = shield;
        itemShieldScript = shield->GetComponent<ShieldAnimationScript>();
        if (itemShieldScript)
            itemShieldScript->Deactivate(false);
        else
            shield->SetActive(false);
    }
    if (engine::GameObject* exhaust = AttachEffect("Effects/ExhaustDefault_PS", *model)) {
        // This replaces the neutral rotation AttachEffect has just set.
        exhaust->transform()->setLocalRotation(Quaternion::Euler(kEffectEuler));
        pExhaustEffect = exhaust;
        // At most two children are taken as exhaust pipes. With fewer, the remaining entries stay
        // null.
        for (int i = 0; i < 2 && i < exhaust->transform()->childCount(); ++i)
            exhaustEmission[static_cast<std::size_t>(i)] =
                exhaust->transform()->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>();
    }
    if (engine::GameObject* nitro = AttachEffect("Effects/ExhaustNitro_PS", *model)) {
        nitro->transform()->setLocalRotation(Quaternion::Euler(kEffectEuler));
        nitroEffect = nitro;
        for (auto* system : nitro->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            // The nitro flame is turned into a burst that runs once and only on demand. Stopping
            // and clearing it also removes anything that began when the instance was loaded.
            system->main.playOnAwake = false;
            system->main.loop = false;
            system->main.duration = kNitroSeconds;
            system->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        }
    }
}

// --- physics step ----------------------------------------------------------------------------------------

void KartPresentation::PlaceShadow() {
    // Without ground under the kart the shadow is not moved and keeps its last place.
    if (!looksShown() || !pKartShadow || !pKartScript || !pKartScript->hitResult) return;
    const engine::RaycastHit& hit = pKartScript->rayCastHit;
    engine::Transform* model = pKartScript->kart->transform();
    pKartShadow->SetPositionAndRotation(hit.point + hit.normal * kShadowLift,
                                        Quaternion::FromToRotation(model->up(), hit.normal) *
                                            model->rotation());
}

void KartPresentation::UpdateWheelRotation() {
    if (!looksShown() || !pKartScript) return;
    // The distance covered becomes an angle: with a circumference of 2, half a unit adds 90
    // degrees. The remainder keeps the sum below a full turn, so it does not lose precision in a
    // long race; driving backwards may make it negative.
    pWheelRotation =
        std::fmod(pWheelRotation + pKartScript->pPositionDelta / pWheelCircumference * 360.0f, 360.0f);
    // Computer drivers steer up to three times a player's input; the wheels stop at full lock.
    const float steering = Mathf::Clamp(pKartScript->controller->inputHorAxis, -1.0f, 1.0f);
    const Quaternion steer = Quaternion::Euler(0.0f, 0.0f, steering * kSteerDegrees);
    for (const auto& dummy : {pWheelLFDummy, pWheelRFDummy})
        if (dummy) dummy->setLocalRotation(steer);
    const Quaternion roll = Quaternion::Euler(pWheelRotation, 0.0f, 0.0f);
    for (const auto& wheel : {pWheelLF, pWheelRF, pWheelsBack})
        if (wheel) wheel->setLocalRotation(roll);
}

// --- driver ----------------------------------------------------------------------------------------------

void KartPresentation::CrossFade(DriverAnimation anAnimation, float aFade) {
    // None is dropped here, so the clip that is playing goes on. Callers can pass on what Choose
    // returns without testing it.
    if (pAnimation && anAnimation != DriverAnimation::None)
        pAnimation->CrossFade(pClipNames[static_cast<std::size_t>(anAnimation)], aFade);
}

void KartPresentation::PlayOneShot(DriverAnimation anAnimation) {
    if (!pAnimation) return;
    CrossFade(anAnimation, kOneShotFade);
    // A clip of one second blocks the normal choice for 0.9 seconds. If the animation has no such
    // clip, no block is set and the next update chooses as usual.
    if (const engine::AnimationState* state =
            (*pAnimation)[pClipNames[static_cast<std::size_t>(anAnimation)]])
        pAnimationOverride = kOneShotShare * state->length();
}

void KartPresentation::PlayHitAnimation() {
    PlayOneShot(DriverAnimation::Hit);
}

void KartPresentation::PlayUseAnimation() {
    PlayOneShot(DriverAnimation::Use);
}

void KartPresentation::PlayYeahAnimation() {
    PlayOneShot(DriverAnimation::Yeah);
}

void KartPresentation::Update() {
    UpdateCharacterAnimation();
}

void KartPresentation::UpdateCharacterAnimation() {
    // While the block runs, the driving animations are not even chosen, since a cross-fade to one
    // would cut the one-shot short. The frame that uses up the time still returns; the next one
    // chooses again.
    if (pAnimationOverride > 0.0f) {
        pAnimationOverride -= engine::Time::deltaTime();
        return;
    }
    if (!pKartScript || !pKartScript->controller) return;
    const KartController& controller = *pKartScript->controller;
    DriverSituation situation;
    situation.raceState = KartController::RaceState();
    situation.isFinished = controller.isFinished;
    situation.drivingForward = pKartScript->pDrivingForward;
    situation.steering = controller.inputHorAxis;
    situation.racePosition = controller.racePosition;
    CrossFade(CharacterAnimation::Choose(situation), kCrossFade);
}

// --- after the frame's updates ---------------------------------------------------------------------------

void KartPresentation::LateUpdate() {
    // This check covers UpdateSkidMarks and UpdateEffects below, which use the script, its model
    // and its controller without testing them again.
    if (!pKartScript || !pKartScript->kart || !pKartScript->controller) return;
    // A ghost leaves no marks, smoke or sparks on the road of the live race.
    if (pKartScript->controller->isGhost) return;
    UpdateSkidMarks();
    UpdateEffects();
    lightTint.UpdateLightManager(KartLightTint::CanUpdate(engine::Time::frameCount(), pKartScript->id),
                                 pKartScript->hitResult, pKartScript->rayCastHit);
}

void KartPresentation::UpdateSkidMarks() {
    const KartScript& kart = *pKartScript;
    const float intensity = Mathf::Min(kSkidMostIntensity, kSkidPerSpeed * kart.currentSpeed);
    const bool onRoad = transform()->position().y - kart.pRayPosition.y < kSkidLift;
    // All three must hold: drift input, ground contact and closeness to the road. A kart that has
    // just hopped can still count as grounded, so the height is checked as well.
    if (kart.controller->inputDrift <= 0.0f || !kart.isGrounded || !onRoad) {
        // Forgetting the last marks keeps the next drift from being joined to the place where this
        // one ended.
        pSkidMarkLastIndex.fill(-1);
        return;
    }
    const Vector3 normal = kart.kart->transform()->forward();
    for (std::size_t i = 0; i < 4; ++i) {
        if (!pSkidMarkDummy[i] || !pSkidMarkScript[i]) continue;
        const Vector3 position = pSkidMarkDummy[i]->position() + Vector3{0.0f, kSkidMarkRaise, 0.0f};
        // The returned index is handed back on the next frame, which links each wheel's new mark
        // to its previous one.
        pSkidMarkLastIndex[i] =
            pSkidMarkScript[i]->AddSkidMark(position, normal, intensity, pSkidMarkLastIndex[i], "Tarmac");
    }
}

void KartPresentation::UpdateEffects() {
    const KartScript& kart = *pKartScript;
    UpdateWheelSmoke();
    // Sparks ask only for drift input and ground contact, without the height test the skid marks
    // use.
    const bool drifting = kart.controller->inputDrift > 0.0f && kart.isGrounded;
    for (const auto& sparks : pDriftParticle)
        SetEmission(sparks.get(), drifting);
    // The absolute speed counts, so a kart creeping backwards puffs like one standing still.
    const bool idle = Mathf::Abs(kart.currentSpeed) < kIdleExhaustSpeed;
    for (const auto& puff : exhaustEmission)
        SetEmission(puff.get(), idle);
}

void KartPresentation::UpdateWheelSmoke() {
    const KartScript& kart = *pKartScript;
    const auto table = Data::Shared.TryGet("WheelSmoke");
    auto entry = Entry(table, kart.pCurrentStreetTexture);
    // A road texture without an entry of its own falls back to "Default". If that is missing too,
    // every lookup below gives null and the wheels do not smoke.
    if (!entry) entry = Entry(table, "Default");
    // Any position other than RIGHT uses the left half of the entry. Both wheels share the one
    // result.
    const bool right = kart.pTexturePosition == DirectionEnum::RIGHT;
    const auto enabled = Entry(entry, right ? "RightEnabled" : "LeftEnabled");
    const auto material = Entry(entry, right ? "RightMaterial" : "LeftMaterial");
    const bool smoking = enabled && enabled->type == EntryType::BOOL && enabled->b() && kart.isGrounded &&
                         material && material->type == EntryType::STRING;
    if (smoking) {
        const std::string& wanted = material->s();
        // The loaded material's name is the file's: the wanted name followed by "_Material".
        const bool same = pWheelSmokeMaterial && pWheelSmokeMaterial->name.size() == wanted.size() + 9 &&
                          pWheelSmokeMaterial->name.compare(0, wanted.size(), wanted) == 0;
        if (!same) {
            Debug::Log("Loading new wheel smoke");
            pWheelSmokeMaterial = Loader::LoadMaterial("Shared", "WheelSmoke/" + wanted + "_Material");
            // If no material was loaded, the renderers keep the one they have.
            for (const auto& renderer : wheelParticleRenderer)
                if (renderer && pWheelSmokeMaterial) renderer->setSharedMaterial(pWheelSmokeMaterial);
        }
    }
    // Only the emission is switched off when smoking ends. The material stays, so returning to the
    // same surface loads nothing.
    for (const auto& smoke : pWheelSmoke)
        SetEmission(smoke.get(), smoking);
}

// --- items -----------------------------------------------------------------------------------------------

void KartPresentation::SpawnExhaustNitroEffect() {
    if (nitroEffect)
        for (auto* system : nitroEffect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            // Stopping before playing lets a second nitro restart the flame while the first is
            // still burning.
            system->Stop(false);
            system->Play(false);
        }
    const KartController& controller = *pKartScript->controller;
    // The speed lines are for a human still racing on an undivided screen; other karts show the
    // exhaust flame alone.
    if (!controller.IsHumanDriver() || controller.isFinished || GameData::splitScreen) return;
    engine::GameObject* camera = CameraManager::GetActiveCamera();
    if (!camera) return;
    engine::GameObject* lines = Loader::LoadInstance("Shared", "Effects/TurboFX_Prefab");
    if (!lines) return;
    // Hanging below the camera, the lines stay in front of the view wherever it turns.
    lines->transform()->SetParent(camera->transform(), false);
    lines->transform()->setLocalPosition({0.0f, 0.0f, kTurboFxDistance});
    lines->transform()->setLocalScale({kTurboFxScale, kTurboFxScale, kTurboFxScale});
    lines->transform()->setLocalRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    for (auto* renderer : lines->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->gameObject()->AddComponent<TextureScrollScript>()->ScrollVector = {0.0f, -2.0f};
    // Each nitro makes its own set of lines, so each set has to be removed again when its time is
    // up.
    engine::Object::Destroy(lines, kTurboFxSeconds);
}

void KartPresentation::ShowShield(bool aShown) {
    if (!itemShieldScript) return;
    if (aShown)
        itemShieldScript->Activate(true);
    else
        itemShieldScript->Deactivate(true);
}

} // namespace game
