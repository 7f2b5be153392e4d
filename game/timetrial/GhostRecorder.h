// The recording of a time trial's run: the controls the player's kart held on the grid when the race
// started, then its controls in every physics step of the race, as the kart read them, and the kart's
// position checksums every few seconds, as a one-kart replay that becomes the track's ghost when the run is
// the best. It sits on the player's kart after its driver, so that it sees each step's controls once the
// driver has read them.
#pragma once

#include "engine/scene/Component.h"
#include "game/replay/Replay.h"

#include <optional>

namespace game {

class KartPlayer;

class GhostRecorder : public engine::Component {
public:
    void Begin(KartPlayer& aPlayer, const ReplaySetup& aSetup);
    void FixedUpdate() override;

    // The run so far, whole once the player has finished; null before Begin.
    const Replay* Run() const { return pRun ? &*pRun : nullptr; }

private:
    engine::Ref<KartPlayer> pPlayer;
    std::optional<Replay> pRun;
    // The controls of the last step before the race: the run's first tick.
    DriverInput pGridInput;
};

} // namespace game
