// Real-time wait.
#include "game/core/CoroutineUtil.h"

#include "engine/scene/Time.h"

namespace game::CoroutineUtil {

// Checks the real-time clock once per frame until `time` seconds have passed; zero or less ends
// without waiting.
engine::Sequence WaitForRealSeconds(float time) {
    float start = engine::Time::realtimeSinceStartup();
    while (engine::Time::realtimeSinceStartup() < start + time)
        co_await engine::NextFrame();
}

} // namespace game::CoroutineUtil
