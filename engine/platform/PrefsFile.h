// The on-disk form of the stored preferences: a versioned, length-prefixed list of typed entries.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored preference: a 32-bit integer, a float or any text (line breaks and all).
using PrefsValue = std::variant<int, float, std::string>;
using PrefsTable = std::map<std::string, PrefsValue, std::less<>>;

// File layout, all lengths in bytes:
//   WildkartPrefs 1\n
//   <tag> <key length> <value length>\n<key><value>\n      one per entry; tag i, f or s
//   end <entry count>\n
// Lengths let keys and values hold any bytes; the closing line tells a complete file from a cut one.
namespace PrefsFile {

std::string Write(const PrefsTable& table);

struct ReadResult {
    std::optional<PrefsTable> table; // empty when the text is not a complete prefs file
    std::string problem;             // why it was rejected
};
ReadResult Read(std::string_view text);

// Everything a damaged file still holds: every entry that reads whole, also after a bad value, a cut-off
// end or junk after the closing line. A text entry cut off inside its value keeps its complete lines (the
// game's texts are line based; the cut line could read as another value). Reading stops where the
// lengths can no longer be trusted.
struct RecoverResult {
    PrefsTable table;
    std::string problem; // empty when the file was complete and sound
};
RecoverResult Recover(std::string_view text);

} // namespace PrefsFile
} // namespace engine
