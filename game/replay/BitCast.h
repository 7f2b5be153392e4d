// A value's bits as another type of the same size: the browser build's library has no std::bit_cast yet.
#pragma once

#include <cstring>
#include <type_traits>

namespace game {

template <typename To, typename From>
To BitCast(const From& aValue) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From>);
    To bits;
    std::memcpy(&bits, &aValue, sizeof bits);
    return bits;
}

} // namespace game
