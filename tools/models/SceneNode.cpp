// Scene node look-up and clip length.
#include "tools/models/SceneNode.h"

#include <algorithm>

namespace models {

// Searches a subtree by name, the node itself first, and measures a clip by the latest final key
// among its channels, 0 when none has keys.
SceneNode* SceneNode::Find(const std::string& aName) {
    if (name == aName) return this;
    for (SceneNode& child : children)
        if (SceneNode* found = child.Find(aName)) return found;
    return nullptr;
}

float AnimationClip::duration() const {
    float d = 0.0f;
    for (const AnimationChannel& c : channels)
        if (!c.times.empty()) d = std::max(d, c.times.back());
    return d;
}

} // namespace models
