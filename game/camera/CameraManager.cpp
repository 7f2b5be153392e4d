// Making, finding, shaking and clearing the race cameras.
#include "game/camera/CameraManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CameraScript.h"
#include "game/core/Debug.h"
#include "game/core/GameData.h"
#include "game/core/Loader.h"

#include <vector>

namespace game {

namespace {

engine::GameObject* LoadTemplate() {
    const std::string path =
        std::string("Cameras/") + (GameData::isMobile ? "DefaultCameraMobile" : "DefaultCameraHQ");
    if (engine::GameObject* camera = Loader::LoadInstance("Shared", path)) return camera;
    // Without its template the race would be seen through nothing: a plain camera stands in.
    Debug::LogProblem("CameraManager - no camera template " + path + "; no camera is added");
    engine::GameObject* camera = engine::GameObject::Create(path);
    camera->AddComponent<engine::Camera>();
    return camera;
}

} // namespace

engine::GameObject* CameraManager::AddCamera() {
    // Cameras of a race left without Reset went with their scene; they must not count as this race's.
    std::erase_if(cameraList, [](const engine::Ref<engine::GameObject>& aCamera) { return !aCamera; });
    engine::GameObject* camera = LoadTemplate();
    auto* script = camera->AddComponent<CameraScript>();
    script->Initialize(static_cast<int>(cameraList.size()) + 1);
    if (cameraList.empty()) activeCamera = camera;
    cameraList.emplace_back(camera);
    return camera;
}

engine::GameObject* CameraManager::GetActiveCamera() {
    for (const auto& camera : cameraList)
        if (camera && camera->activeSelf()) return camera.get();
    return cameraList.empty() ? nullptr : cameraList.back().get();
}

void CameraManager::ShakeCamera(float anAmount, int aPlayer) {
    const std::size_t index = GameData::splitScreen ? static_cast<std::size_t>(aPlayer - 1) : 0;
    if (index >= cameraList.size()) return;
    CameraScript* script = ScriptOf(cameraList[index].get());
    if (!script) return;
    const float amount = shakeMultiplier * anAmount;
    if (amount > script->shakeAmount) script->shakeAmount = amount;
}

void CameraManager::Reset() {
    for (const auto& camera : cameraList)
        if (camera) engine::Object::Destroy(camera.get());
    cameraList = {};
}

CameraScript* CameraManager::ScriptOf(engine::GameObject* aCamera) {
    return aCamera ? aCamera->GetComponent<CameraScript>() : nullptr;
}

} // namespace game
