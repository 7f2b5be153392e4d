// Advances and samples every enabled Animation once per frame, after Update and the sequences; a visual-only
// one only while the frames are shown.
#pragma once

#include "engine/scene/Subsystem.h"

#include <vector>

namespace engine {

class Animation;

class AnimationSystem final : public Subsystem {
public:
    // Game time: a time scale of 0 freezes every animation.
    void AfterUpdate() override;

    // Animations register while enabled; the list holds plain references.
    void Register(Animation* animation);
    void Unregister(Animation* animation);

private:
    std::vector<Animation*> animations_;
};

} // namespace engine
