// Checks the localisation table by hand: L logs the English start text.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class LocTest : public engine::Component {
public:
    void Awake() override;
    void Update() override;
};

} // namespace game
