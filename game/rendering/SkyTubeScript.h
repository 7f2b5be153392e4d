// The sky tube round the track: a cloud band that turns slowly about its length and breathes a little.
#pragma once

#include "engine/render/ExtrasValue.h"
#include "engine/scene/Component.h"

namespace game {

class SkyTubeScript : public engine::Component {
public:
    static engine::Component* AddFromSettings(engine::GameObject& anObject,
                                              const engine::ExtrasValue& aSettings);

    void OnEnable() override;
    void FixedUpdate() override;

private:
    bool pTurned = false;
};

} // namespace game
