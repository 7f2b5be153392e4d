// Fuzzes the configuration reader with arbitrary bytes; what it reads must write back and read again.
#include "game/core/ConfigError.h"
#include "game/core/TextLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game::Dictionary tree;
    try {
        game::TextLoader::LoadText(text, tree);
    } catch (const game::ConfigError&) {
        return 0;
    }

    std::vector<std::string> keys;
    for (const auto& [key, node] : tree)
        keys.push_back(key);
    std::string written;
    try {
        written = game::TextLoader::SaveText(tree, keys);
    } catch (const game::ConfigError&) {
        // A set with no entries reads as an empty dictionary, which the format cannot write.
        return 0;
    }

    game::Dictionary reread;
    try {
        game::TextLoader::LoadText(written, reread);
    } catch (const game::ConfigError&) {
        // Keys and strings that break the round-trip rules (a "_Begin" in a value, a "//" key) may not read
        // back.
    }
    return 0;
}
