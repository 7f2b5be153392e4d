// Holders that let arrays of numbers be stored as elements of stored lists (the street mesh tables).
#pragma once

#include <cstdint>
#include <vector>

namespace game::HelperClasses {

struct IntWrapper {
    std::vector<std::int32_t> array;
};

struct FloatWrapper {
    std::vector<float> array;
};

} // namespace game::HelperClasses
