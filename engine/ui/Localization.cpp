// Language tables from the resource store.
#include "engine/ui/Localization.h"

#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"

namespace engine {

namespace {
// Turns a language's text file into a map from key to text and makes it the current table.
// SetLanguage loads the file, ParseTable splits it into keys and texts, and Unescape restores the
// line breaks in each text. The state is static, so all callers share one language, and lookups
// see only the table loaded last.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}
} // namespace

std::unordered_map<std::string, std::string> Localization::ParseTable(std::string_view text,
                                                                      std::string_view source) {
    std::unordered_map<std::string, std::string> table;
    int lineNumber = 0;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still parsed: substr(0, npos) takes the rest, and text
        // then becomes empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        auto tab = line.find('\t');
        if (tab == std::string_view::npos || tab == 0) {
            Log::Warning(std::string(source) + ":" + std::to_string(lineNumber) +
                         ": no key and tab, line skipped");
            continue;
        }
        // Only the first tab separates, so a text may be empty or hold further tabs. A key that
        // appears twice keeps its later text.
        table[std::string(line.substr(0, tab))] = Unescape(line.substr(tab + 1));
    }
    return table;
}

void Localization::SetLanguage(std::string_view name) {
    std::string path = "localization/" + std::string(name) + ".txt";
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Localization: no table for the language " + std::string(name));
        return;
    }
    table_ = ParseTable(*text, path);
    language_ = std::string(name);
    // Rises even when the same language is set again, because the table has been read anew.
    ++revision_;
    PlayerPrefs::SetString("Language", language_);
}

std::string Localization::Get(std::string_view key) {
    auto found = table_.find(std::string(key));
    return found == table_.end() ? std::string(key) : found->second;
}

bool Localization::Exists(std::string_view key) {
    return table_.count(std::string(key)) > 0;
}

} // namespace engine
