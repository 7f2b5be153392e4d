// The race camera of one human player: rides the track's intro cameras and then hands the race over to
// the countdown, sits behind the kart during the countdown, chases it with smoothing during the race
// (look-back, nitro pull-back, ground clearance, roll, shake) and can turn into a roadside results
// camera. Steps in the physics step (CameraManager.useFixedUpdate) or after the frame's updates.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace game {

class KartController;
class KartScript;

class CameraScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    float height = 1.0f;       // above the kart, world units
    float lookatHeight = 0.0f; // of the point looked at, above the kart
    float distance = 1.0f;     // behind the kart
    float nitroDistance = 2.0f;
    float defaultFov = 45.0f; // vertical, degrees
    float nitroFov = 55.0f;
    float interpolation = 10.0f;     // position smoothing rate
    float angleInterpolation = 1.6f; // direction smoothing rate
    engine::Vector3 targetForward;   // the smoothed viewing direction
    // 0 in a single-player race, 1 or 2 on a split screen.
    int playerID = 0;
    float targetSpeed = 0.0f;
    float shakeAmount = 0.0f;
    engine::Vector3 shakeVector;
    float panOffset = 0.0f;  // sideways pan of the results camera
    float bankOffset = 0.0f; // roll target from steering
    bool pLookBackward = false;
    bool pLookingForward = false;
    float pDeltaTime = 0.0f;
    float pIntroAnimationTime = 0.0f;
    int pIntroCameraIndex = 0;
    bool showResultsCamera = false;
    engine::Ref<engine::GameObject> audio; // "GameAudio", the listener, dragged along
    engine::Ref<engine::Camera> cameraComponent;
    float xOffset = 0.0f; // sideways offset of the look-at point
    engine::Ref<KartController> kartController;
    engine::Ref<KartScript> kartScript;
    engine::Vector3 tTargetRotation;
    engine::Vector3 bank; // only z (roll) is used

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // anAmount: this camera's number (1 for the first).
    void Initialize(int anAmount);
    // Follows aTarget with the "CarCameraSettings" entry aSetting; aPlayer as in playerID.
    void SetupCamera(engine::GameObject* aTarget, const std::string& aSetting, int aPlayer);
    void ShowResultsCamera();
    // On a split screen: this player's half of the screen, and the camera on.
    void SplitScreen();
    // How far the wanted position must rise to stay `height` above the road below it.
    float GetAdditionalHeight(engine::Vector3 anOrigin) const;
    void CameraBanking();
    engine::Vector3 GetPanOffset();
    void UpdateCamera();

private:
    // One camera step of aDeltaTime seconds.
    void Step(float aDeltaTime);
    void UpdateIntro();
    void UpdateCountdown();
    void UpdateResultsCamera();
    void UpdateChaseCamera();
    void SetCameraEnabled(bool aValue);
    void SetFieldOfView(float aDegrees);
    float FieldOfView() const;
};

} // namespace game
