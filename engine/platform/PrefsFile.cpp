// Writer and strict reader of the stored-preferences file.
#include "engine/platform/PrefsFile.h"

#include <charconv>
#include <cstddef>

namespace engine::PrefsFile {

namespace {

// Turns the preferences table into text and back. An entry is a line with a kind tag and two byte
// lengths, followed by the raw key and value, so keys and values may hold any bytes, line breaks
// included, without escaping. The closing line carries the entry count, which exposes a truncated
// file. Parsing happens in one tolerant pass that collects what it can and records the first
// problem; the strict read runs that same pass and rejects its result if there was a problem.
constexpr std::string_view kHeader = "WildkartPrefs 1\n";
constexpr std::string_view kEnd = "end ";

// Relies on the order of the variant's alternatives: int first, float second, text last.
// Reordering them would write wrong tags.
char TagOf(const PrefsValue& value) {
    switch (value.index()) {
    case 0:
        return 'i';
    case 1:
        return 'f';
    default:
        return 's';
    }
}

std::string ValueText(const PrefsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    // Ample for both kinds: the longest int, -2147483648, takes 11 characters. to_chars adds no
    // terminating null, so the string is built from the end pointer it returns.
    char buffer[32];
    // to_chars gives the shortest text that reads back to the same bits, independent of the locale.
    const auto result = std::holds_alternative<int>(value)
                            ? std::to_chars(buffer, buffer + sizeof buffer, std::get<int>(value))
                            : std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
    return std::string(buffer, result.ptr);
}

// Walks the text front to back; every step either consumes exactly what it expects or fails.
class Cursor {
public:
    // Holds only a view, so the text must outlive the cursor and the slices it hands out.
    explicit Cursor(std::string_view text) : rest_(text) {}

    bool atEnd() const { return rest_.empty(); }

    // A mismatch consumes nothing, which lets the caller try another literal at the same place.
    bool Expect(std::string_view literal) {
        if (!rest_.starts_with(literal)) return false;
        rest_.remove_prefix(literal.size());
        return true;
    }

    std::optional<char> Char() {
        if (rest_.empty()) return std::nullopt;
        const char c = rest_.front();
        rest_.remove_prefix(1);
        return c;
    }

    // A decimal count: digits only, no sign, no leading zeros beyond a lone "0".
    std::optional<std::size_t> Count() {
        std::size_t value = 0;
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        const std::size_t digits = static_cast<std::size_t>(end - rest_.data());
        // "0" passes, while "007" is refused, as are an empty count and one too large for size_t.
        if (error != std::errc() || (digits > 1 && rest_.front() == '0')) return std::nullopt;
        rest_.remove_prefix(digits);
        return value;
    }

    void SkipLine() {
        const std::size_t end = rest_.find('\n');
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    }

    std::string_view Rest() const { return rest_; }

    std::optional<std::string_view> Bytes(std::size_t count) {
        // Comparing with what is left avoids an addition that a huge length could overflow. A
        // refusal consumes nothing, so Rest still returns the cut-off bytes.
        if (count > rest_.size()) return std::nullopt;
        const std::string_view bytes = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return bytes;
    }

private:
    std::string_view rest_;
};

template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12" is read, "12x" and an empty text are not.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<PrefsValue> ParseValue(char tag, std::string_view text) {
    switch (tag) {
    case 'i':
        if (auto number = WholeNumber<int>(text)) return PrefsValue(*number);
        return std::nullopt;
    case 'f':
        if (auto number = WholeNumber<float>(text)) return PrefsValue(*number);
        return std::nullopt;
    case 's':
        return PrefsValue(std::string(text));
    default:
        return std::nullopt;
    }
}

// A text value cut off by the end of the file: its lines up to the last line break, when there is one.
void KeepCompleteLines(PrefsTable& table, std::string_view key, std::string_view cutValue) {
    const std::size_t lastBreak = cutValue.rfind('\n');
    if (lastBreak == std::string_view::npos) return;
    // For a cut value "a\nb\nc" the last break is at index 3, so "a\nb\n" is kept and the partial
    // "c" dropped. An earlier entry with the same key stays as it is.
    table.emplace(std::string(key), std::string(cutValue.substr(0, lastBreak + 1)));
}

ReadResult Reject(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

} // namespace

// An integer 12 stored under "lap" becomes "i 3 2", a line break, "lap12" and another line break;
// with no other entry the text closes with "end 1".
std::string Write(const PrefsTable& table) {
    std::string out(kHeader);
    for (const auto& [key, value] : table) {
        const std::string text = ValueText(value);
        out += TagOf(value);
        out += ' ' + std::to_string(key.size()) + ' ' + std::to_string(text.size()) + '\n';
        out += key;
        out += text;
        out += '\n';
    }
    out += kEnd;
    out += std::to_string(table.size()) + '\n';
    return out;
}

ReadResult Read(std::string_view text) {
    RecoverResult recovered = Recover(text);
    // Any problem discards the whole table, even the entries that were recovered.
    if (!recovered.problem.empty()) return Reject(std::move(recovered.problem));
    return {std::move(recovered.table), {}};
}

RecoverResult Recover(std::string_view text) {
    RecoverResult result;
    // The first problem names the damage; reading goes on past the ones it can step over.
    auto note = [&result](std::string problem) {
        if (result.problem.empty()) result.problem = std::move(problem);
    };
    Cursor cursor(text);
    if (!cursor.Expect(kHeader)) {
        note("unknown header");
        // The name without its number is enough to go on: the rest of that line is skipped and the
        // entries are tried in the known layout, with the problem already noted.
        if (!cursor.Expect(kHeader.substr(0, kHeader.find(' ')))) return result;
        cursor.SkipLine();
    }
    PrefsTable& table = result.table;
    std::size_t entries = 0;
    // An entry has a space right after its one-character tag, so it cannot be mistaken for the
    // closing "end ".
    while (!cursor.Expect(kEnd)) {
        const auto tag = cursor.Char();
        if (!tag || !cursor.Expect(" ")) {
            note(cursor.atEnd() ? "cut off after entry " + std::to_string(entries)
                                : "entry " + std::to_string(entries) + " has no tag");
            return result;
        }
        const auto keyLength = cursor.Count();
        if (!keyLength || !cursor.Expect(" ")) {
            note("bad key length");
            return result;
        }
        const auto valueLength = cursor.Count();
        if (!valueLength || !cursor.Expect("\n")) {
            note("bad value length");
            return result;
        }
        // Counted before the value is checked, so an entry with a bad value or a repeated key
        // still counts towards the closing total, which would not match the table's size.
        ++entries;
        const auto key = cursor.Bytes(*keyLength);
        const auto valueText = cursor.Bytes(*valueLength);
        if (!key || !valueText) {
            note("cut off inside an entry");
            // Only text is salvaged: a cut number could still parse, as 123 cut to 12 would, and
            // give a wrong value.
            if (key && *tag == 's') KeepCompleteLines(table, *key, cursor.Rest());
            return result;
        }
        // Without the line break the lengths cannot be relied on to locate the next entry. This
        // entry is still stored if its value parses, and then reading stops.
        const bool closed = cursor.Expect("\n");
        if (!closed) note("entry \"" + std::string(*key) + "\" is not closed by a line break");
        // The lengths have already moved the cursor past this entry, so a bad value or unknown tag
        // loses only this one. For a repeated key emplace keeps the first value.
        auto value = ParseValue(*tag, *valueText);
        if (!value)
            note("bad value for key \"" + std::string(*key) + "\"");
        else if (!table.emplace(*key, std::move(*value)).second)
            note("key \"" + std::string(*key) + "\" appears twice");
        if (!closed) return result;
    }
    // Problems in the closing line are noted, but the entries read so far stay in the result.
    const auto count = cursor.Count();
    if (!count || !cursor.Expect("\n") || !cursor.atEnd())
        note("bad closing line");
    else if (*count != entries)
        note("closing line counts a different number of entries");
    return result;
}

} // namespace engine::PrefsFile
