// Race-camera scenes: the real race scene with its cameras, and the player's kart they follow.
#pragma once

#include "../race/flow/RaceFlowSupport.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraScript.h"

namespace game::testing {

class RaceCameraTest : public RaceFlowTest {
protected:
    RaceCameraTest() {
        CameraManager::cameraList.clear();
        CameraManager::activeCamera = nullptr;
        GameData::verticalSplit = false;
    }
    ~RaceCameraTest() override {
        CameraManager::cameraList.clear();
        CameraManager::activeCamera = nullptr;
        GameData::verticalSplit = false;
        GameData::splitScreen = false;
    }

    static CameraScript* Camera(std::size_t anIndex = 0) {
        return anIndex < CameraManager::cameraList.size()
                   ? CameraManager::ScriptOf(CameraManager::cameraList[anIndex].get())
                   : nullptr;
    }
    // The human player's kart: playerID 0 alone, 1 or 2 on a split screen.
    static KartScript* PlayerKart(int aPlayer = 0) {
        for (const auto& kart : TrackData::kartList)
            if (kart && !kart->controller->isAIController && kart->controller->playerID == aPlayer)
                return kart.get();
        return nullptr;
    }
    // Steps until the state leaves aState; false when it does not within aLimit steps.
    bool RunWhile(LevelScript& aLevel, LevelScript::gameState aState, int aLimit) {
        for (int i = 0; i < aLimit; ++i) {
            if (aLevel.levelState != aState) return true;
            Frames(1);
        }
        return aLevel.levelState != aState;
    }
    // Where the chase camera settles behind a standing kart.
    static Vector3 Behind(const KartScript& aKart, const CameraScript& aCamera, float aDistance) {
        const engine::Transform& kart = *aKart.transform();
        return kart.position() - kart.forward() * aDistance + Vector3::up() * aCamera.height;
    }
};

} // namespace game::testing
