// A full-screen radial blur a camera can carry: feeds its settings to the blur shader and draws the
// camera's image through it.
#pragma once

#include "engine/render/CameraHooks.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {
class Material;
class Shader;
} // namespace engine

namespace game {

class RadialBlurDTD : public engine::Component, public engine::ImageEffect {
public:
    // Set on the component ("Hidden/RadialBlur").
    const engine::Shader* rbShader = nullptr;
    float blurStrength = 2.2f;
    float blurWidth = 1.0f;
    // Offset of the blur's centre from the image's middle, in image fractions.
    float deltaCenterX = 0.0f;
    float deltaCenterY = 0.0f;
    // Made from the shader on first use.
    std::shared_ptr<engine::Material> rbMaterial;
    bool isOpenGL = false;

    void Awake() override { SkipFrameHooks(); }
    void OnEnable() override;
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination) override;

private:
    bool pEnabledBefore = false;
};

} // namespace game
