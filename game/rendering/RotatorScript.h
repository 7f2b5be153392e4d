// Turns its object every frame about its own axes (windmills, fans, signs); still while the game is paused.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/ExtrasValue.h"
#include "engine/scene/Component.h"

namespace game {

class RotatorScript : public engine::Component {
public:
    engine::Vector3 RotationVector; // degrees per frame about the local axes

    static engine::Component* AddFromSettings(engine::GameObject& anObject,
                                              const engine::ExtrasValue& aSettings);

    void Update() override;
};

} // namespace game
