// The temporary race states of a kart's controller that road surfaces and items put it in.
#pragma once

#include <cstdint>

namespace game {

enum class ControllerState : std::int32_t {
    RACING = 0,
    HITTURBOPAD = 1,
    HITPUDDLE = 2,
    HITHAZARD = 3,
    HITTORNADO = 4,
    HITROCKET = 5,
    HITHAMMER = 6,
    EQUIPTANK = 7,
    EQUIPHAMMER = 8
};

} // namespace game
