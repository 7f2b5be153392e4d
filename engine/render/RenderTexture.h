// An image the renderer draws into: a camera's target, a cube map of six faces, or a post-pass buffer.
#pragma once

#include "engine/render/Texture.h"

#include <memory>

namespace engine {

enum class RenderTextureFormat { ARGB32, ARGBHalf };

class RenderTexture : public Texture {
public:
    // depthBits: 0 (none), 16 or 24.
    RenderTexture(int aWidth, int aHeight, int depthBits = 24,
                  RenderTextureFormat aFormat = RenderTextureFormat::ARGB32);

    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    bool isCubemap() const { return dimension_ == TextureDimension::Cube; }
    // A cube map has six square faces of width × width; set before the first use.
    void setIsCubemap(bool cube);
    // Changing the size drops the old image.
    void setSize(int aWidth, int aHeight);
    // The back-end creates the image on first use; these say whether it has and drop it.
    bool IsCreated() const { return gpuData() != nullptr; }
    void Release() { setGpuData(nullptr); }

    // A target from the frame's pool: an unused one of the same size and depth, or a new one. Give it
    // back with ReleaseTemporary; the pool drops targets not used for a few frames.
    static std::shared_ptr<RenderTexture> GetTemporary(int aWidth, int aHeight, int depthBits = 24);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

private:
    int depth_;
    RenderTextureFormat format_;
};

} // namespace engine
