// The reflection camera and cube image of a reflective object.
#include "game/camera/CubemapScript.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {
// Keeps a cube image of an object's surroundings up to date. Awake stores the transform and
// renders all six faces, then LateUpdate renders again, either every face or one per frame. Both
// go through UpdateCubemap, which builds the camera and the image when they are missing, so an
// update after OnDisable starts with new ones.
constexpr int kAllFaces = 63;
// The layer the reflection leaves out (the engine's "Ignore Raycast").
constexpr unsigned kUnreflectedLayer = 2;
constexpr float kReflectionReach = 200.0f;
} // namespace

void CubemapScript::Awake() {
    pTransform = transform();
    // Overwrites a value set before Awake; one-face mode has to be switched on afterwards.
    oneFacePerFrame = false;
    UpdateCubemap(kAllFaces);
}

void CubemapScript::LateUpdate() {
    const int face = static_cast<int>(engine::Time::state().frameCount % 6);
    // With one face per frame, frame 8 gives 8 % 6 = 2 and the mask 1 << 2 = 4, the +Y face.
    UpdateCubemap(oneFacePerFrame ? 1 << face : kAllFaces);
}

void CubemapScript::OnDisable() {
    if (pCam) engine::Object::Destroy(pCam->gameObject());
    pCam = nullptr;
    rtex = nullptr;
}

void CubemapScript::UpdateCubemap(int aFaceMask) {
    if (!pCam) {
        engine::GameObject* holder = engine::GameObject::Create("CubemapCamera");
        engine::Camera* camera = holder->AddComponent<engine::Camera>();
        // Clears bit 2 alone (1 << 2 = 4), so every other layer stays in the reflection.
        camera->cullingMask = ~(1u << kUnreflectedLayer);
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
        holder->transform()->SetPositionAndRotation(pTransform->position(), engine::Quaternion::identity());
        camera->farClipPlane = kReflectionReach;
        camera->setEnabled(false);
        pCam = camera;
    }
    if (!rtex) {
        rtex = std::make_shared<engine::RenderTexture>(cubemapSize, cubemapSize, 16);
        rtex->setIsCubemap(true);
        if (auto* renderer = GetComponent<engine::Renderer>(); renderer && renderer->sharedMaterial())
            renderer->sharedMaterial()->SetTexture("_Cube", rtex);
    }
    // Only the position follows the object. The rotation stays at the identity set on creation, so
    // turning the object does not turn the faces.
    pCam->transform()->setPosition(pTransform->position());
    pCam->RenderToCubemap(*rtex, aFaceMask);
}

} // namespace game
