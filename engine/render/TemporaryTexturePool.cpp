// Reuse of temporary render targets.
#include "engine/render/TemporaryTexturePool.h"

#include <algorithm>

namespace engine {

std::shared_ptr<RenderTexture> TemporaryTexturePool::Get(int width, int height, int depthBits) {
    auto probe = RenderTexture(width, height, depthBits);
    for (Entry& entry : entries_) {
        const RenderTexture& t = *entry.texture;
        if (!entry.inUse && t.width() == probe.width() && t.height() == probe.height() &&
            t.depth() == probe.depth() && !t.isCubemap()) {
            entry.inUse = true;
            entry.idleFrames = 0;
            return entry.texture;
        }
    }
    // A target that changed size (dynamic resolution) leaves its old one idle: it goes now rather than
    // after a few frames beside the new one.
    std::erase_if(entries_, [](const Entry& e) { return !e.inUse && e.idleFrames > 0; });
    auto texture = std::make_shared<RenderTexture>(width, height, depthBits);
    texture->name = "Temporary";
    entries_.push_back({texture, true, 0});
    return texture;
}

void TemporaryTexturePool::Release(const std::shared_ptr<RenderTexture>& texture) {
    for (Entry& entry : entries_)
        if (entry.texture == texture) entry.inUse = false;
}

void TemporaryTexturePool::EndFrame(int maxIdleFrames) {
    for (Entry& entry : entries_)
        if (!entry.inUse) ++entry.idleFrames;
    std::erase_if(entries_,
                  [maxIdleFrames](const Entry& e) { return !e.inUse && e.idleFrames > maxIdleFrames; });
}

} // namespace engine
