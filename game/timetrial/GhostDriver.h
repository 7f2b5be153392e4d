// The driver of a ghost kart: on the grid the controls the run started with, then the recorded run's
// controls handed in physics step by physics step, as the player's kart read them, with the same hop and
// drift, resets and steering limits; after the run the ghost coasts. At each checkpoint of the recording its
// position is checked against the recorded one: a ghost that no longer matches has drifted from its run, and
// says so.
#pragma once

#include "game/race/DriverInput.h"
#include "game/race/KartController.h"
#include "game/replay/Replay.h"

#include <cstddef>
#include <optional>

namespace game {

class GhostDriver : public KartController {
public:
    GhostDriver();

    // The run to replay, from the first step of the race on.
    void Play(Replay aRun);

    void FixedUpdate() override;
    void UpdateSpecific() override;
    bool SteersFreely() const override;

    bool Drifted() const { return pDriftedAt.has_value(); }
    // Seconds into the race of the checkpoint that did not match.
    float DriftedAt() const { return pDriftedAt.value_or(0.0f); }
    int CheckpointsMatched() const { return pMatched; }

private:
    void CheckPosition();

    std::optional<Replay> pRun;
    bool pStarted = false;
    std::size_t pTick = 0;
    DriverInput pInput;
    int pMatched = 0;
    std::optional<float> pDriftedAt;
};

} // namespace game
