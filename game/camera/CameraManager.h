// The race cameras: one per human player, made when the race is built, shaken by hits on the player's
// kart and destroyed when the race is left. Static; the list outlives the race scene's objects.
#pragma once

#include "engine/scene/Object.h"

#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace game {

class CameraScript;

class CameraManager {
public:
    CameraManager() = delete;

    // In creation order; entry 0 is player one's (or the only) camera.
    static inline std::vector<engine::Ref<engine::GameObject>> cameraList;
    // The first camera made for the current race.
    static inline engine::Ref<engine::GameObject> activeCamera;
    // The cameras follow in the physics step rather than after the frame's updates; karts and props are
    // then not interpolated, so camera and kart move in the same steps.
    static inline bool useFixedUpdate = true;
    // Scale of every shake request.
    static inline float shakeMultiplier = 0.5f;

    // A new race camera from the camera template, named "Camera" + its number.
    static engine::GameObject* AddCamera();
    // The first camera whose object is active, else the last one; null when there is none.
    static engine::GameObject* GetActiveCamera();
    // aPlayer picks the camera on a split screen (1 or 2); the strongest request wins, shakes do not add.
    static void ShakeCamera(float anAmount, int aPlayer);
    // Destroys every race camera.
    static void Reset();

    // The race script of a camera object, null for a camera that is gone.
    static CameraScript* ScriptOf(engine::GameObject* aCamera);
};

} // namespace game
