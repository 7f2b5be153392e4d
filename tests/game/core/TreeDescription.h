// Test helper: a configuration tree as one canonical line, so a mismatch shows exactly which node differs.
#pragma once

#include "game/core/DicEntry.h"
#include "game/core/Dictionary.h"

#include <array>
#include <charconv>
#include <string>

namespace game::test {

std::string Describe(const Dictionary& aDictionary);

// Kinds as letters; floats in their shortest exact form, so two descriptions match only for the same bits.
inline std::string Describe(const DicEntry& aNode) {
    switch (aNode.type) {
    case EntryType::BOOL:
        return aNode._b ? "B:true" : "B:false";
    case EntryType::INT:
        return "I:" + std::to_string(aNode._i);
    case EntryType::FLOAT: {
        std::array<char, 32> buffer{};
        auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), aNode._f);
        return "F:" + std::string(buffer.data(), written.ptr);
    }
    case EntryType::STRING:
        return "S:'" + aNode._s + "'";
    case EntryType::DICT:
        return "D{" + Describe(*aNode._d) + "}";
    case EntryType::LIST: {
        std::string text = "L[";
        for (std::size_t i = 0; i < aNode._l->size(); ++i)
            text += (i ? "," : "") + Describe(*(*aNode._l)[i]);
        return text + "]";
    }
    }
    return "?";
}

inline std::string Describe(const Dictionary& aDictionary) {
    std::string text;
    for (const auto& [key, node] : aDictionary)
        text += (text.empty() ? "" : ",") + key + "=" + Describe(*node);
    return text;
}

} // namespace game::test
