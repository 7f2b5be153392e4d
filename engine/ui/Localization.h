// Interface texts by key in the current language. Each language is a table "localization/<name>.txt" of
// "Key<TAB>Text" lines ("#" starts a comment line; "\n" in a text is a line break).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Localization {
public:
    Localization() = delete;

    static const std::string& language() { return language_; }
    // Counts the language changes, so texts shown by key know when to read them again.
    static std::uint64_t revision() { return revision_; }
    // Loads the language's table and remembers the choice in the stored preferences ("Language").
    // An unknown language is logged and keeps the current table.
    static void SetLanguage(std::string_view name);
    // The text for the key, or the key itself when the table has no such entry.
    static std::string Get(std::string_view key);
    static bool Exists(std::string_view key);
    // Parses a table text; bad lines are logged and skipped.
    static std::unordered_map<std::string, std::string> ParseTable(std::string_view text,
                                                                   std::string_view source);

private:
    static inline std::string language_;
    static inline std::uint64_t revision_ = 0;
    static inline std::unordered_map<std::string, std::string> table_;
};

} // namespace engine
