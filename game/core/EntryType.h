// The kinds of value a configuration node can hold; there is no kind 0.
#pragma once

#include <cstdint>

namespace game {

enum class EntryType : std::int32_t {
    BOOL = 1,
    INT = 2,
    FLOAT = 3,
    STRING = 4,
    DICT = 5,
    LIST = 6,
};

} // namespace game
