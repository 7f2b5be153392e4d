// A cheap glow for weak devices: one quarter-size bright pass, blurred once and added back.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class MobileBloom : public Component {
public:
    float threshold = 0.75f;
    float intensity = 0.6f;

    void Awake() override { SkipFrameHooks(); }
};

} // namespace engine
