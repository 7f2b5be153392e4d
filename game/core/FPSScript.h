// A developer's frame-rate readout: frames counted over each refresh period, shown in the label on its
// object.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class FPSScript : public engine::Component {
public:
    float refreshTime = 0.5f; // seconds between readings
    int pFrameCounter = 0;
    float pTimeCounter = 0.0f;
    float pLastFramerate = 0.0f;

    void Update() override;

private:
    void Count();
    void Show() const;
};

} // namespace game
