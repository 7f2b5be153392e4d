// The radial blur pass.
#include "game/camera/RadialBlurDTD.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "game/core/Debug.h"

namespace game {

// Draws a camera's image through the blur material. OnEnable does its work on the first enable
// only: it logs an absent shader and records whether the device is OpenGL. OnRenderImage reads
// that flag, creates the material once and uploads the settings before each blit, so changed
// fields show on the next image.
void RadialBlurDTD::OnEnable() {
    if (pEnabledBefore) return;
    pEnabledBefore = true;
    if (!rbShader) Debug::LogError("shader missing!");
    isOpenGL = engine::Graphics::deviceVersion().starts_with("OpenGL");
}

void RadialBlurDTD::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination) {
    if (!rbMaterial) rbMaterial = std::make_shared<engine::Material>(rbShader);
    // OpenGL gets the source size in pixels, other devices get 1 for both: an 800 by 450 image
    // gives 800 and 450, or 1 and 1.
    const float w = isOpenGL ? static_cast<float>(source.width()) : 1.0f;
    const float h = isOpenGL ? static_cast<float>(source.height()) : 1.0f;
    rbMaterial->SetFloat("_BlurStrength", blurStrength);
    rbMaterial->SetFloat("_BlurWidth", blurWidth);
    // The shader reads the width from "_iHeight" and the height from "_iWidth".
    rbMaterial->SetFloat("_iHeight", w);
    rbMaterial->SetFloat("_iWidth", h);
    rbMaterial->SetFloat("_iDeltaCenterX", deltaCenterX);
    rbMaterial->SetFloat("_iDeltaCenterY", deltaCenterY);
    engine::Graphics::Blit(source, destination, rbMaterial.get());
}

} // namespace game
