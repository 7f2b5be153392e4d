// Waits that ignore the game's time scale (used while the game is paused).
#pragma once

#include "engine/scene/Sequence.h"

namespace game::CoroutineUtil {

// Lasts `time` seconds of real time; checks at once, then once a frame.
engine::Sequence WaitForRealSeconds(float time);

} // namespace game::CoroutineUtil
