// A live reflection: renders the surroundings of its object into a cube image every frame and hands it to
// the object's material as "_Cube".
#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace engine {
class Camera;
class RenderTexture;
class Transform;
} // namespace engine

namespace game {

class CubemapScript : public engine::Component {
public:
    // Edge of each cube face, pixels.
    int cubemapSize = 256;
    // Render one face a frame (frame number modulo 6) instead of all six.
    bool oneFacePerFrame = false;
    // The hidden camera that renders the faces, on its own object "CubemapCamera".
    engine::Ref<engine::Camera> pCam;
    std::shared_ptr<engine::RenderTexture> rtex;
    engine::Transform* pTransform = nullptr;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Renders the faces in aFaceMask (bit 0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z).
    void UpdateCubemap(int aFaceMask);
};

} // namespace game
