// Which half of the road texture lies under a kart (the skid marks pick their side by it).
#pragma once

#include <cstdint>

namespace game {

enum class DirectionEnum : std::int32_t { LEFT = 0, MIDDLE = 1, RIGHT = 2 };

} // namespace game
