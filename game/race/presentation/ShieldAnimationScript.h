// The tank's shield: scales the shield's parts in when it goes up and out before it goes away.
#pragma once

#include "engine/render/ExtrasValue.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

#include <vector>

namespace game {

class ShieldAnimationScript : public engine::Component {
public:
    enum class States : int { In = 0, Out = 1, Idle = 2 };

    // Scale over the animation's progress, 0 to 1 (linear keys).
    engine::ParticleCurve curveIn;
    engine::ParticleCurve curveOut;
    float factor = 0.0f;
    // Seconds of one animation; from creation on the running animation's time.
    float duration = 0.5f;
    float sourceDuration = 0.5f;
    float percentage = 0.0f;
    std::vector<engine::Ref<engine::Transform>> transforms; // the shield's direct children
    States state = States::Idle;
    bool toggleIn = false; // authoring switches: start the in or out animation
    bool toggleOut = false;

    static engine::Component* AddFromSettings(engine::GameObject& anObject,
                                              const engine::ExtrasValue& aSettings);

    void Awake() override;
    void Update() override;

    // Shows the shield; animated, it grows from nothing.
    void Activate(bool animate = false);
    // Hides the shield; animated, it shrinks first and hides at the end.
    void Deactivate(bool animate = false);
    void AnimateIn();
    void AnimateOut();

private:
    void Restart(States aState);
    void ScaleParts(float aFactor);
};

} // namespace game
