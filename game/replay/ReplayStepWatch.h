// Sits on the kart a time trial's recorded run drives when it is watched again, after the kart's driver:
// each physics step, once the driver has driven by the step's recorded controls and before the physics
// world moves, it tells the playback, which counts the step and checks the kart where the recording took
// its checksums.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class ReplayPlayer;

class ReplayStepWatch : public engine::Component {
public:
    engine::Ref<ReplayPlayer> player;

    void FixedUpdate() override;
};

} // namespace game
