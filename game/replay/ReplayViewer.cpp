// The replay viewer: pace, controls and the orbit camera.
#include "game/replay/ReplayViewer.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILabel.h"
#include "game/camera/CameraManager.h"
#include "game/core/Data.h"
#include "game/core/Scripts.h"
#include "game/race/KartController.h"
#include "game/race/KartScript.h"
#include "game/race/LevelScript.h"
#include "game/race/TrackData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace game {

using engine::Input;
using engine::KeyCode;
using engine::PadButton;
using engine::Vector3;

namespace {
// Real time is turned into game seconds owed to the replay. FramesToRun adds to that balance and
// says how many recorded frames it covers, and RanFrame pays off the frames that were run.
// ReadControls changes the pause, the speed, the target kart and the orbit angles, which the next
// FramesToRun and PlaceOrbitCamera then use. SetOrbiting swaps the race cameras' pictures for the
// viewer's own camera, and OnDestroy swaps them back. The target is kept as an index into
// TrackData::kartList, so TargetKart checks it on each use.
constexpr float kOrbitDegreesPerSecond = 90.0f;
constexpr float kMouseDegreesPerPixel = 0.3f;
constexpr float kZoomPerSecond = 1.5f;
constexpr float kZoomPerWheelStep = 0.9f;
constexpr float kNearest = 4.0f;
constexpr float kFurthest = 60.0f;
constexpr float kLowestPitch = 5.0f;
constexpr float kHighestPitch = 85.0f;
constexpr float kStickDeadZone = 0.2f;
// The orbit camera looks at this point above the kart's middle.
constexpr float kLookHeight = 1.0f;

// True only in the frame the key or button goes down, so a held button toggles or steps once. Only
// the first pad is read.
bool Pressed(KeyCode aKey, PadButton aPadButton) {
    return Input::GetKeyDown(aKey) || Input::GetKeyDown(engine::PadKey(0, aPadButton));
}

// Gives 1, -1 or 0; both keys held together cancel out.
float Held(KeyCode aPositive, KeyCode aNegative) {
    return (Input::GetKey(aPositive) ? 1.0f : 0.0f) - (Input::GetKey(aNegative) ? 1.0f : 0.0f);
}

// The rest of the range is not rescaled: 0.19 gives 0, while 0.2 gives 0.2.
float Stick(engine::PadAxis anAxis) {
    const float value = Input::system().GetPadAxis(0, anAxis);
    return engine::Mathf::Abs(value) < kStickDeadZone ? 0.0f : value;
}
} // namespace

ReplayViewer* ReplayViewer::Create() {
    engine::GameObject* object = engine::GameObject::Create("_ReplayViewer");
    return object->AddComponent<ReplayViewer>();
}

// The search for player one's kart skips empty entries and karts without a controller. If none
// matches, the target stays at index 0, which TargetKart still checks against the list.
void ReplayViewer::Awake() {
    auto* camera = gameObject()->AddComponent<engine::Camera>();
    // It sees what the race camera sees, drawn in its place.
    if (engine::GameObject* race = CameraManager::GetActiveCamera())
        if (const auto* raceCamera = race->GetComponent<engine::Camera>()) {
            camera->fieldOfView = raceCamera->fieldOfView;
            camera->nearClipPlane = raceCamera->nearClipPlane;
            camera->farClipPlane = raceCamera->farClipPlane;
            camera->cullingMask = raceCamera->cullingMask;
            camera->clearFlags = raceCamera->clearFlags;
            camera->backgroundColor = raceCamera->backgroundColor;
            camera->depth = raceCamera->depth;
        }
    // The viewer's camera starts switched off, matching pOrbiting = false; SetOrbiting changes
    // both together.
    camera->setEnabled(false);
    pCamera = camera;
    // The first drag is measured from here, not from a zero position that would swing the camera.
    pLastMouse = Input::mousePosition();
    // The orbit camera starts at player one's kart.
    for (std::size_t kart = 0; kart < TrackData::kartList.size(); ++kart)
        if (const KartScript* script = TrackData::kartList[kart].get())
            if (script->controller && script->controller->controllerCharacter == Data::kartPlayerOne)
                pTargetKart = static_cast<int>(kart);
    pCaption = engine::GameObject::Find("ReplayCaption");
    ShowCaption();
}

// Does nothing when the scene has no caption object or the object has no label.
void ReplayViewer::ShowCaption() const {
    engine::GameObject* caption = pCaption.get();
    auto* label = caption ? caption->GetComponent<engine::UILabel>() : nullptr;
    if (!label) return;
    char speedText[16];
    // %g drops trailing zeros, so 0.25 is shown as "0.25x" and 1.0 as "1x".
    std::snprintf(speedText, sizeof speedText, "%gx", static_cast<double>(speed()));
    std::string text = std::string("Replay  ") + (pPaused ? "paused" : speedText);
    if (pOrbiting) {
        const KartScript* kart = TargetKart();
        text += "  -  orbit camera";
        if (kart && kart->controller) text += ", " + kart->controller->controllerName;
    }
    // ReadControls comes here for each shown frame, so the label is written only when the text
    // differs.
    if (label->text != text) label->text = text;
}

// Only counts frames; pPace keeps the whole debt until RanFrame is called for each frame run, or
// the same frames would be asked for again. At 0.25x with redraws and frames of 1/60 s, a redraw
// adds about 0.0042 s, so one frame falls due on the fourth. At 4x the same redraw adds 0.0667 s
// and four frames run.
int ReplayViewer::FramesToRun(float aRealSeconds, float aNextFrameSeconds) {
    // Leaves before any time is added, so a long pause builds up no debt.
    if (pPaused) return 0;
    pPace += static_cast<double>(aRealSeconds) * speed();
    int frames = 0;
    // The loop works on a copy and takes the next frame's length for all the frames it counts. The
    // added 1e-6 keeps a rounding error from holding back a frame that is just due.
    double owed = pPace;
    // Frames of no game time (a pause in the race as it was driven) run at once.
    while (frames < kMostFramesPerRedraw && owed + 1e-6 >= aNextFrameSeconds) {
        owed -= aNextFrameSeconds;
        ++frames;
    }
    return frames;
}

void ReplayViewer::RanFrame(float aFrameSeconds) {
    pPace -= aFrameSeconds;
    // Behind by more than a redraw's worth: let the rest go rather than race to catch up.
    if (pPace > 0.25) pPace = 0.0;
    // The same limit the other way: a large lead is dropped so the replay does not stand still
    // while real time catches up. Smaller leads stay and delay the next frame.
    if (pPace < -0.25) pPace = 0.0;
}

void ReplayViewer::ReadControls(float aRealSeconds) {
    if (Pressed(KeyCode::P, PadButton::A) || Input::GetKeyDown(KeyCode::Space)) pPaused = !pPaused;
    // Key i picks kSpeeds[i], so this array must have at least as many entries as kSpeeds.
    const KeyCode speedKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                                 KeyCode::Alpha5};
    for (std::size_t i = 0; i < kSpeeds.size(); ++i)
        if (Input::GetKeyDown(speedKeys[i])) pSpeed = i;
    if (Pressed(KeyCode::Minus, PadButton::LeftShoulder)) ChangeSpeed(-1);
    if (Pressed(KeyCode::Equals, PadButton::RightShoulder)) ChangeSpeed(1);
    if (Pressed(KeyCode::C, PadButton::Y)) SetOrbiting(!pOrbiting);
    // The check for an empty list also keeps the remainder from dividing by zero. After the last
    // kart the index wraps to 0.
    if (Pressed(KeyCode::Tab, PadButton::X) && !TrackData::kartList.empty())
        pTargetKart = (pTargetKart + 1) % static_cast<int>(TrackData::kartList.size());
    if (Pressed(KeyCode::Escape, PadButton::B)) {
        // Leaving skips the orbit and caption work below.
        if (LevelScript* level = Scripts::levelScript.get()) level->QuitGame();
        return;
    }

    // Keys and stick add up, so an arrow and its matching letter held together turn at twice the
    // rate.
    const float yaw = Held(KeyCode::RightArrow, KeyCode::LeftArrow) + Held(KeyCode::D, KeyCode::A) +
                      Stick(engine::PadAxis::RightX);
    const float pitch = Held(KeyCode::UpArrow, KeyCode::DownArrow) + Held(KeyCode::W, KeyCode::S) +
                        Stick(engine::PadAxis::RightY);
    // Q gives a positive exponent, which lengthens the distance, and E a negative one, which
    // shortens it.
    const float zoom = Held(KeyCode::Q, KeyCode::E);
    // The zoom is a factor raised to the time held, so it does not depend on the frame rate: two
    // half seconds of Q multiply to the same 1.5 as one whole second. One wheel step of +1 takes a
    // distance of 12 to 10.8. Real seconds are used, so the camera moves at the same rate at any
    // replay speed.
    Orbit(yaw * kOrbitDegreesPerSecond * aRealSeconds, pitch * kOrbitDegreesPerSecond * aRealSeconds,
          std::pow(kZoomPerSecond, zoom * aRealSeconds) *
              std::pow(kZoomPerWheelStep, Input::mouseScrollDelta().y));
    const Vector3 mouse = Input::mousePosition();
    if (Input::GetMouseButton(0))
        Orbit((mouse.x - pLastMouse.x) * kMouseDegreesPerPixel,
              (mouse.y - pLastMouse.y) * kMouseDegreesPerPixel, 1.0f);
    // Stored even when the button is up, so a new drag starts from the current position without a
    // jump.
    pLastMouse = mouse;
    ShowCaption();
}

// Works in int because stepping below 0 would wrap an unsigned index. At either end of kSpeeds the
// step has no effect.
void ReplayViewer::ChangeSpeed(int aStep) {
    const int next = static_cast<int>(pSpeed) + aStep;
    pSpeed = static_cast<std::size_t>(std::clamp(next, 0, static_cast<int>(kSpeeds.size()) - 1));
}

// Yaw may grow past 360 degrees, as it is only used as an angle. Pitch stops at 85, short of
// straight overhead, where LookAt would have no clear up direction.
void ReplayViewer::Orbit(float aYawDegrees, float aPitchDegrees, float aZoom) {
    pYaw += aYawDegrees;
    pPitch = std::clamp(pPitch + aPitchDegrees, kLowestPitch, kHighestPitch);
    pDistance = std::clamp(pDistance * aZoom, kNearest, kFurthest);
}

// The race cameras go on following (and shaking) unseen, so the race runs as it was recorded.
void ReplayViewer::SetOrbiting(bool anOrbiting) {
    pOrbiting = anOrbiting;
    for (const auto& race : CameraManager::cameraList)
        if (engine::GameObject* object = race.get())
            if (auto* camera = object->GetComponent<engine::Camera>()) camera->setEnabled(!anOrbiting);
    if (engine::Camera* camera = pCamera.get()) camera->setEnabled(anOrbiting);
    // Places the camera at once, so its first picture is not taken from where it last stood.
    PlaceOrbitCamera();
}

// Returns null for an index past the end, as with an empty list, and for an entry whose kart is
// gone; callers must check.
KartScript* ReplayViewer::TargetKart() const {
    const auto& karts = TrackData::kartList;
    if (pTargetKart >= static_cast<int>(karts.size())) return nullptr;
    return karts[static_cast<std::size_t>(pTargetKart)].get();
}

// Around the kart, turning with it: yaw 0 looks over its back.
void ReplayViewer::PlaceOrbitCamera() {
    const KartScript* kart = TargetKart();
    if (!pOrbiting || !kart) return;
    const Vector3 target = kart->transform()->position() + Vector3(0.0f, kLookHeight, 0.0f);
    const float heading = kart->transform()->eulerAngles().y;
    // The offset points from the camera towards the kart, which is why it is subtracted below.
    // With pitch 25 and distance 12 the camera stands about 10.9 behind the look point and 5.1
    // above it.
    const Vector3 offset =
        engine::Quaternion::Euler(pPitch, heading + pYaw, 0.0f) * Vector3(0.0f, 0.0f, pDistance);
    transform()->setPosition(target - offset);
    transform()->LookAt(target);
}

// Runs after the frame's updates, so the camera follows the kart's latest position.
void ReplayViewer::LateUpdate() {
    PlaceOrbitCamera();
}

// Gives the picture back to the race cameras, which would otherwise stay switched off, and blanks
// the caption if it still exists.
void ReplayViewer::OnDestroy() {
    if (pOrbiting) SetOrbiting(false);
    if (engine::GameObject* caption = pCaption.get())
        if (auto* label = caption->GetComponent<engine::UILabel>()) label->text.clear();
}

} // namespace game
