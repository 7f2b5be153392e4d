// Writer and strict reader of the stored-preferences file.
#include "engine/platform/PrefsFile.h"

#include <charconv>
#include <cstddef>

namespace engine::PrefsFile {

namespace {

constexpr std::string_view kHeader = "WildkartPrefs 1\n";
constexpr std::string_view kEnd = "end ";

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
    explicit Cursor(std::string_view text) : rest_(text) {}

    bool atEnd() const { return rest_.empty(); }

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
        if (error != std::errc() || (digits > 1 && rest_.front() == '0')) return std::nullopt;
        rest_.remove_prefix(digits);
        return value;
    }

    std::optional<std::string_view> Bytes(std::size_t count) {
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

ReadResult Reject(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

} // namespace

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
    Cursor cursor(text);
    if (!cursor.Expect(kHeader)) return Reject("unknown header");
    PrefsTable table;
    while (!cursor.Expect(kEnd)) {
        const auto tag = cursor.Char();
        if (!tag || !cursor.Expect(" "))
            return Reject("entry " + std::to_string(table.size()) + " has no tag");
        const auto keyLength = cursor.Count();
        if (!keyLength || !cursor.Expect(" ")) return Reject("bad key length");
        const auto valueLength = cursor.Count();
        if (!valueLength || !cursor.Expect("\n")) return Reject("bad value length");
        const auto key = cursor.Bytes(*keyLength);
        const auto valueText = cursor.Bytes(*valueLength);
        if (!key || !valueText || !cursor.Expect("\n")) return Reject("cut off inside an entry");
        auto value = ParseValue(*tag, *valueText);
        if (!value) return Reject("bad value for key \"" + std::string(*key) + "\"");
        if (!table.emplace(*key, std::move(*value)).second)
            return Reject("key \"" + std::string(*key) + "\" appears twice");
    }
    const auto count = cursor.Count();
    if (!count || !cursor.Expect("\n") || !cursor.atEnd()) return Reject("bad closing line");
    if (*count != table.size()) return Reject("closing line counts a different number of entries");
    return {std::move(table), {}};
}

} // namespace engine::PrefsFile
