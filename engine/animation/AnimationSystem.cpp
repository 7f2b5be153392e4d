// The per-frame animation pass.
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animation.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace engine {

// Steps the registered animations that are shown and playing, all with the same frame time, in the
// order they registered.
void AnimationSystem::AfterUpdate() {
    const float deltaSeconds = Time::deltaTime();
    for (Animation* animation : animations_)
        if (animation->looksShown() && animation->isPlaying()) animation->Step(deltaSeconds);
}

void AnimationSystem::Register(Animation* animation) {
    // Registering twice must not add a second entry, or the animation would be stepped twice a
    // frame.
    if (std::find(animations_.begin(), animations_.end(), animation) == animations_.end())
        animations_.push_back(animation);
}

void AnimationSystem::Unregister(Animation* animation) {
    animations_.erase(std::remove(animations_.begin(), animations_.end(), animation), animations_.end());
}

} // namespace engine
