// The step watch of a time trial watched again.
#include "game/replay/ReplayStepWatch.h"

#include "game/replay/ReplayPlayer.h"

namespace game {

void ReplayStepWatch::FixedUpdate() {
    if (ReplayPlayer* playback = player.get()) playback->RaceStepDriven();
}

} // namespace game
