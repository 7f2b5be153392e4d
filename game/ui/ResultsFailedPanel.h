// The short results screen: the time to beat and the player's time.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class ResultsFailedPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> targetTime; // label
    engine::Ref<engine::GameObject> time;       // label

    void Start() override;
};

} // namespace game
