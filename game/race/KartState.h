// The physical state of a kart: driving normally, tumbling after a hit, spinning on a hazard, a tank, a
// tornado.
#pragma once

#include <cstdint>

namespace game {

enum class KartState : std::int32_t { DEFAULT = 0, HIT = 1, SKID = 2, TANK = 3, TORNADO = 4 };

} // namespace game
