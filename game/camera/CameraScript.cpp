// The race camera's phases: intro flights, countdown, chase and results view.
#include "game/camera/CameraScript.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraRescaleScript.h"
#include "game/core/ConfigTree.h"
#include "game/core/Data.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/GameLayers.h"
#include "game/core/Scripts.h"
#include "game/race/KartController.h"
#include "game/race/KartScript.h"
#include "game/race/LevelScript.h"
#include "game/race/TrackData.h"

#include <cmath>

namespace game {

using engine::Vector3;
using engine::Mathf::Lerp;

namespace {

// The ray that finds the road under the camera starts this far above the wanted position...
constexpr float kGroundRayLift = 4.0f;
// ...and reaches this far down.
constexpr float kGroundRayLength = 20.0f;
// A results camera watches from the TV camera whose dummy the kart passes within this distance.
constexpr float kTvCameraReach = 30.0f;
// Beyond this distance the results camera has zoomed in to its narrowest view.
constexpr float kTvZoomDistance = 100.0f;
constexpr float kTvNarrowestFov = 4.0f;

// The smoothing factor of a rate over one step, as the physics rate expects it.
float StepFactor(float aRate, float aDeltaTime) {
    // The bracket grows from 0 towards 1 with the step length: 0.02 s gives 1 - e^-1.8, about
    // 0.835, so a rate of 0.5 covers some 42 % of the way. The clamp keeps a large rate from
    // overshooting the goal; it then lands exactly on it.
    return engine::Mathf::Clamp01(aRate * (1.0f - std::exp(-90.0f * aDeltaTime)));
}

void RemoveLayer(engine::Camera& aCamera, const char* aLayer) {
    const int layer = engine::LayerMask::NameToLayer(aLayer);
    // A negative number means there is no layer of that name. Shifting by it would be undefined,
    // so the mask is then left as it is.
    if (layer >= 0) aCamera.cullingMask &= ~(1u << static_cast<unsigned>(layer));
}

} // namespace

// =========================================================================================================
// Set-up
// =========================================================================================================

void CameraScript::Awake() {
    // Fetched first: SetCameraEnabled does nothing while cameraComponent is null.
    cameraComponent = GetComponent<engine::Camera>();
    gameObject()->AddComponent<CameraRescaleScript>();
    // Dark until UpdateIntro or SplitScreen switches the camera on.
    SetCameraEnabled(false);
}

void CameraScript::Initialize(int anAmount) {
    gameObject()->setName("Camera" + std::to_string(anAmount));
    // Outside a split screen just the first camera stays active, so GetActiveCamera passes over
    // the others unless nothing else is left.
    if (anAmount > 1 && !GameData::splitScreen) gameObject()->SetActive(false);
    if (cameraComponent) {
        RemoveLayer(*cameraComponent, "Interface");
        RemoveLayer(*cameraComponent, "Skybox");
    }
    pIntroAnimationTime = 0.0f;
    pIntroCameraIndex = 0;
    xOffset = 0.0f;
    // May be null; Step tests it before dragging it along.
    audio = engine::GameObject::Find("GameAudio");
}

// Each value read passes the field's present value as its fallback, so an entry that lacks a key
// keeps what the camera already had.
void CameraScript::SetupCamera(engine::GameObject* aTarget, const std::string& aSetting, int aPlayer) {
    target = aTarget;
    const ConfigTree setting = ConfigTree::Shared().At({"CarCameraSettings", aSetting});
    height = setting.Float({"Height"}, height);
    lookatHeight = setting.Float({"LookatHeight"}, lookatHeight);
    distance = setting.Float({"Distance"}, distance);
    nitroDistance = setting.Float({"NitroDistance"}, nitroDistance);
    defaultFov = setting.Float({"FOV"}, defaultFov);
    nitroFov = setting.Float({"NitroFOV"}, nitroFov);
    interpolation = setting.Float({"Interpolation"}, interpolation);
    angleInterpolation = setting.Float({"AngleInterpolation"}, angleInterpolation);
    // The rates are scaled once, here (10 becomes 20), so useFixedUpdate must have its final value
    // before this call; a later switch would leave them scaled for the other kind of step.
    if (CameraManager::useFixedUpdate) {
        interpolation *= 2.0f;
        angleInterpolation *= 2.0f;
    }
    kartScript = aTarget ? aTarget->GetComponent<KartScript>() : nullptr;
    kartController = aTarget ? aTarget->GetComponent<KartController>() : nullptr;
    showResultsCamera = false;
    // Picks the half of the screen in SplitScreen and the entry of GameData::playerData in
    // UpdateChaseCamera.
    playerID = aPlayer;
}

void CameraScript::ShowResultsCamera() {
    showResultsCamera = true;
    // Gives the view a place to start from, since UpdateResultsCamera moves the camera only once
    // the kart is near a dummy. Without a first TV camera it stays where the chase left it.
    if (!TrackData::tvCameraList.empty() && TrackData::tvCameraList[0])
        transform()->setPosition(TrackData::tvCameraList[0]->transform()->position());
}

void CameraScript::SplitScreen() {
    if (!GameData::splitScreen || !cameraComponent) return;
    const bool one = playerID == 1;
    // Player one's rectangle starts at 0.5 with size 1 and so runs past the screen's edge; clipped
    // to the screen it covers the half from 0.5 on, and player two has the half that starts at 0.
    if (GameData::verticalSplit)
        cameraComponent->setRect(one ? engine::Rect(0.5f, 0.0f, 1.0f, 1.0f)
                                     : engine::Rect(0.0f, 0.0f, 0.5f, 1.0f));
    else
        cameraComponent->setRect(one ? engine::Rect(0.0f, 0.5f, 1.0f, 1.0f)
                                     : engine::Rect(0.0f, 0.0f, 1.0f, 0.5f));
    SetCameraEnabled(true);
}

// =========================================================================================================
// The camera step
// =========================================================================================================

void CameraScript::FixedUpdate() {
    if (CameraManager::useFixedUpdate) Step(engine::Time::fixedDeltaTime());
}

void CameraScript::LateUpdate() {
    if (!CameraManager::useFixedUpdate) Step(engine::Time::deltaTime());
}

void CameraScript::Step(float aDeltaTime) {
    // A pause also freezes the intro clock and the fading of a shake, as both advance inside
    // UpdateCamera.
    if (Data::pause) return;
    pLookBackward = kartController && kartController->inputLookBack > 0.0f;
    pDeltaTime = aDeltaTime;
    UpdateCamera();
    // Comes after UpdateCamera so the listener gets this step's position, not the previous one.
    if (audio) audio->transform()->setPosition(transform()->position());
}

void CameraScript::UpdateCamera() {
    // Fades by 5 % a step, not by time: about half is left after 14 steps. ShakeCamera can raise
    // it again at any moment.
    shakeAmount *= 0.95f;
    shakeVector = Vector3(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                          engine::Random::Range(-1.0f, 1.0f)) *
                  shakeAmount;
    targetSpeed = kartScript ? kartScript->currentSpeed : 0.0f;
    LevelScript* level = Scripts::levelScript.get();
    if (!level) return;
    switch (level->levelState) {
    case LevelScript::INTRO:
        UpdateIntro();
        break;
    case LevelScript::COUNTDOWN:
        UpdateCountdown();
        break;
    case LevelScript::RACE:
    case LevelScript::FINISHED:
        if (!target) return;
        // Lets go of an intro camera that may still be the parent, keeping the place in the world
        // so the chase smooths on from there.
        transform()->SetParent(nullptr, true);
        if (showResultsCamera)
            UpdateResultsCamera();
        else
            UpdateChaseCamera();
        break;
    }
}

// Rides each intro camera for the length of the track's intro clip, then hands over to the countdown.
void CameraScript::UpdateIntro() {
    const auto& intro = TrackData::introCameraList;
    if (!intro.empty()) {
        // Player two's view stays dark until the countdown.
        SetCameraEnabled(playerID != 2);
        const std::size_t index = static_cast<std::size_t>(pIntroCameraIndex);
        // A missing intro camera leaves the view where it is, but its share of time still passes.
        if (index < intro.size() && intro[index]) {
            transform()->SetParent(intro[index]->transform(), false);
            transform()->setLocalPosition(Vector3::zero());
            // Half a turn about the vertical axis: the view looks against the intro object's own
            // forward direction.
            transform()->setLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        }
        pIntroAnimationTime += engine::Time::deltaTime();
        const float duration = TrackData::introCameraAnimationDuration;
        if (pIntroAnimationTime > duration * 0.98f) transform()->SetParent(nullptr, true);
        if (pIntroAnimationTime <= duration) return;
        pIntroAnimationTime = 0.0f;
        ++pIntroCameraIndex;
        // More flights remain, and the next step attaches to the next one. After the last, control
        // falls through to the countdown.
        if (static_cast<std::size_t>(pIntroCameraIndex) < intro.size()) return;
        transform()->SetParent(nullptr, true);
    } else {
        // Without intro flights nothing else would switch a single player's camera on.
        SetCameraEnabled(true);
    }
    // Not null here, because UpdateCamera returns early without a level script.
    Scripts::levelScript->StartCountdown();
}

void CameraScript::UpdateCountdown() {
    if (!target) return;
    SplitScreen();
    transform()->SetParent(nullptr, true);
    const engine::Transform& kart = *target->transform();
    targetForward = pLookBackward ? -kart.forward() : kart.forward();
    // Placed without smoothing, so the chase starts from a camera already behind the kart.
    transform()->setPosition(kart.position() - targetForward * distance + Vector3::up() * height);
    transform()->LookAt(kart.position() + Vector3::up() * lookatHeight);
    SetFieldOfView(defaultFov);
}

void CameraScript::UpdateResultsCamera() {
    const Vector3 kart = target->transform()->position();
    const auto& dummies = TrackData::tvCameraDummyList;
    // There is no break, so of several dummies in reach the last in the list wins. With none in
    // reach the camera keeps its last post and goes on turning after the kart.
    for (std::size_t i = 0; i < dummies.size(); ++i)
        if (dummies[i] && i < TrackData::tvCameraList.size() && TrackData::tvCameraList[i] &&
            Vector3::Distance(kart, dummies[i]->transform()->position()) < kTvCameraReach)
            transform()->setPosition(TrackData::tvCameraList[i]->transform()->position());
    transform()->LookAt(kart + GetPanOffset());
    const float away = Vector3::Distance(transform()->position(), kart);
    // With a default of 45 degrees, a kart 50 units away gives 45 + (4 - 45) × 0.5 = 24.5 degrees.
    SetFieldOfView(Lerp(defaultFov, kTvNarrowestFov, away / kTvZoomDistance));
}

void CameraScript::UpdateChaseCamera() {
    // The index is not checked: playerID must have an entry in playerData.
    const PlayerData& player = GameData::playerData[static_cast<std::size_t>(playerID)];
    const engine::Transform& kart = *target->transform();
    const float d = player.playerControllerNitroEnabled ? nitroDistance : distance;
    if (pLookBackward) {
        pLookingForward = false;
        targetForward = -kart.forward();
    } else if (pLookingForward) {
        targetForward =
            Vector3::Lerp(targetForward, kart.forward(), StepFactor(angleInterpolation, pDeltaTime));
    } else {
        // The first step after looking back, or of the race, snaps to the kart's direction.
        // Blending between opposite directions would pass through zero length and drag the camera
        // over the kart.
        pLookingForward = true;
        targetForward = kart.forward();
    }
    // Drifting looks further into the bend, and sooner.
    const float k = player.isDrifting ? 1.5f : 0.5f;
    const float t = player.isDrifting ? 0.05f : 0.1f;
    xOffset *= 0.95f;
    // As the offset shrinks by 5 % first, it settles below its goal: full steering at
    // speedPercentage 1 ends near 0.34 instead of 0.5, or 0.77 instead of 1.5 while drifting.
    xOffset = Lerp(xOffset, k * player.horizontal * player.speedPercentage, t);

    Vector3 wanted = kart.position() - targetForward * d + Vector3::up() * height;
    const Vector3 lookAt = kart.position() + Vector3::up() * lookatHeight + kart.right() * xOffset;
    // Raises only the camera's place; the point looked at keeps its height.
    wanted += Vector3::up() * GetAdditionalHeight(wanted);
    transform()->setPosition(
        Vector3::Lerp(transform()->position(), wanted, StepFactor(interpolation, pDeltaTime)));
    // The shake moves the point looked at, not the camera, so it jolts the view without disturbing
    // the position smoothing.
    transform()->LookAt(lookAt + shakeVector);
    // Must follow LookAt, which sets the whole rotation anew and would wipe out the roll.
    CameraBanking();
    SetFieldOfView(Lerp(FieldOfView(), player.playerControllerNitroEnabled ? nitroFov : defaultFov, 0.1f));
}

float CameraScript::GetAdditionalHeight(Vector3 anOrigin) const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(anOrigin + Vector3::up() * kGroundRayLift, Vector3::down(), hit,
                                  kGroundRayLength, 1u << GameLayers::Road))
        return 0.0f;
    // With a height of 1, an origin at 10 and road at 9.5 the gap is 0.5 and the rise 0.5. Road
    // above the origin, say at 11, makes the gap -1 and the rise 2. The result is never negative,
    // so the camera is not pulled down.
    const float gap = anOrigin.y - hit.point.y;
    return height > gap ? height - gap : 0.0f;
}

// Rolls a little against the steering, more the faster the kart goes.
void CameraScript::CameraBanking() {
    const float h = engine::Input::GetAxis("Horizontal");
    // Full steering at speed 20 aims for -15, approached by a tenth a step.
    bankOffset = Lerp(bankOffset, h * -1.5f * std::abs(targetSpeed * 0.5f), 0.1f);
    bank = Vector3(0.0f, 0.0f, bankOffset);
    const Vector3 current = transform()->localEulerAngles();
    // Built from the current angles, so the blend below adds 7.5 % of the bank (-15 gives about
    // -1.1 degrees) and cannot swing the long way round at 360.
    tTargetRotation = current + bank;
    transform()->setLocalEulerAngles(Vector3::Lerp(current, tTargetRotation, 0.075f));
}

Vector3 CameraScript::GetPanOffset() {
    float wanted = 0.0f;
    if (kartController) {
        const float steer = kartController->inputHorAxis;
        // At speed 40 and full steering the pan aims for 1.4 along the kart's right while
        // drifting, and for -1 otherwise.
        wanted = kartController->inputDrift > 0.0f ? steer * (targetSpeed / 40.0f) * 1.4f
                                                   : steer * (targetSpeed / -40.0f);
    }
    // Just 2.5 % a step, so the pan takes about 27 steps to cover half the way; without a
    // controller it drifts back to 0.
    panOffset = Lerp(panOffset, wanted, 0.025f);
    return target->transform()->right() * panOffset;
}

// =========================================================================================================
// The engine camera
// =========================================================================================================

void CameraScript::SetCameraEnabled(bool aValue) {
    if (cameraComponent) cameraComponent->setEnabled(aValue);
}

void CameraScript::SetFieldOfView(float aDegrees) {
    if (cameraComponent) cameraComponent->fieldOfView = aDegrees;
}

float CameraScript::FieldOfView() const {
    return cameraComponent ? cameraComponent->fieldOfView : defaultFov;
}

} // namespace game
