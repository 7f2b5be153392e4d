// Render targets and the pool of temporary ones.
#include "engine/render/RenderTexture.h"

#include "engine/render/RenderSystem.h"

namespace engine {

// Holds the shape of a render target and drops its device image whenever that shape changes. Sizes
// under 1 become 1, and depth bits go up to the next step: 0 or less gives 0, 1 to 16 gives 16,
// anything above gives 24. Temporary targets come from the render system's pool and go back to it.
RenderTexture::RenderTexture(int aWidth, int aHeight, int depthBits, RenderTextureFormat aFormat)
    : depth_(depthBits <= 0 ? 0 : (depthBits <= 16 ? 16 : 24)), format_(aFormat) {
    width_ = aWidth < 1 ? 1 : aWidth;
    height_ = aHeight < 1 ? 1 : aHeight;
    wrapMode_ = TextureWrapMode::Clamp;
}

void RenderTexture::setIsCubemap(bool cube) {
    TextureDimension wanted = cube ? TextureDimension::Cube : TextureDimension::Tex2D;
    if (wanted == dimension_) return;
    dimension_ = wanted;
    Release();
    MarkChanged();
}

void RenderTexture::setSize(int aWidth, int aHeight) {
    aWidth = aWidth < 1 ? 1 : aWidth;
    aHeight = aHeight < 1 ? 1 : aHeight;
    // Compared after clamping, so asking for 0 × 0 on a 1 × 1 target keeps its image.
    if (aWidth == width_ && aHeight == height_) return;
    width_ = aWidth;
    height_ = aHeight;
    Release();
    MarkChanged();
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int aWidth, int aHeight, int depthBits) {
    return RenderSystem::Instance().temporaryTextures().Get(aWidth, aHeight, depthBits);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    RenderSystem::Instance().temporaryTextures().Release(texture);
}

} // namespace engine
