// Watching a replay in a window: the race camera or a free orbit camera around a kart, pause, five speeds
// and leaving. The program runs the recorded frames at the pace the viewer asks for (FramesToRun) and calls
// ReadControls after every frame it shows; while paused it only redraws, and the orbit camera still moves.
//
// Keys: P or Space pause, 1 to 5 (or - and =) pick 0.25x, 0.5x, 1x, 2x, 4x, C switches the camera, Tab the
// kart the orbit camera circles, the arrow keys, W A S D or a held left mouse button orbit, the wheel or Q
// and E zoom, Escape leaves for the menu. Pad: A pauses, Y switches the camera, the shoulders change the
// speed, the right stick orbits, X picks the next kart, B leaves.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstddef>

namespace game {

class KartScript;

class ReplayViewer : public engine::Component {
public:
    static constexpr std::array<float, 5> kSpeeds = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    // At 4x on a slow machine the replay falls behind rather than piling frames up.
    static constexpr int kMostFramesPerRedraw = 8;

    // The viewer of the race on screen, with its orbit camera (off until switched to).
    static ReplayViewer* Create();

    // Recorded frames to run for a redraw `aRealSeconds` after the last one, each taking the game time the
    // player asks for; 0 while paused or between the frames of a slow speed.
    int FramesToRun(float aRealSeconds, float aNextFrameSeconds);
    // Takes one run frame off the pace.
    void RanFrame(float aFrameSeconds);
    // The keys, mouse and pad of the frame just shown.
    void ReadControls(float aRealSeconds);
    // Puts the orbit camera around its kart (after every frame, and while paused).
    void PlaceOrbitCamera();

    bool paused() const { return pPaused; }
    float speed() const { return kSpeeds[pSpeed]; }
    bool orbiting() const { return pOrbiting; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SetOrbiting(bool anOrbiting);
    // The caption at the bottom of the screen (empty but for a replay): the speed, pause and camera.
    void ShowCaption() const;
    KartScript* TargetKart() const;
    void ChangeSpeed(int aStep);
    void Orbit(float aYawDegrees, float aPitchDegrees, float aZoom);

    engine::Ref<engine::Camera> pCamera;
    engine::Ref<engine::GameObject> pCaption;
    bool pPaused = false;
    std::size_t pSpeed = 2;
    bool pOrbiting = false;
    int pTargetKart = 0;
    float pYaw = 0.0f;    // degrees around the kart, from behind it
    float pPitch = 25.0f; // degrees above the road
    float pDistance = 12.0f;
    double pPace = 0.0; // game seconds owed to the replay
    engine::Vector3 pLastMouse;
};

} // namespace game
