// Render targets lent out for a frame or two (dynamic resolution, screen passes) and reused by size.
#pragma once

#include "engine/render/RenderTexture.h"

#include <memory>
#include <vector>

namespace engine {

class TemporaryTexturePool {
public:
    // A free target of that size and depth, else a new one; making one drops the free targets not used
    // this frame, so a size change does not hold two sizes for a while.
    std::shared_ptr<RenderTexture> Get(int width, int height, int depthBits);
    void Release(const std::shared_ptr<RenderTexture>& texture);
    // Once a frame: drops free targets unused for `maxIdleFrames` frames.
    void EndFrame(int maxIdleFrames = 4);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<RenderTexture> texture;
        bool inUse;
        int idleFrames;
    };
    std::vector<Entry> entries_;
};

} // namespace engine
