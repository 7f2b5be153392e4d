// Locale-free number parsing and formatting on std::from_chars / std::to_chars.
#include "game/core/InvariantNumbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace game::InvariantNumbers {

namespace {

// Parses and prints numbers without consulting the locale. Both parsers trim blanks, drop a
// leading plus and then require std::from_chars to consume the whole remaining text; failure comes
// back as an empty optional, not as an exception. Floats also pass a check of their shape first.
// FormatFloat lets std::to_chars do the rounding, then takes its scientific text apart and lays
// the digits out again.
bool IsBlank(char aChar) {
    return aChar == ' ' || aChar == '\t';
}
bool IsDigit(char aChar) {
    return aChar >= '0' && aChar <= '9';
}

// Narrows the view without copying, so the caller's text must outlive the result. Text of blanks
// alone becomes empty, which WithoutPlus refuses.
std::string_view TrimBlanks(std::string_view aText) {
    while (!aText.empty() && IsBlank(aText.front()))
        aText.remove_prefix(1);
    while (!aText.empty() && IsBlank(aText.back()))
        aText.remove_suffix(1);
    return aText;
}

// Drops a leading "+" (from_chars takes only "-"); a sign must be followed by a digit or ".".
std::optional<std::string_view> WithoutPlus(std::string_view aText) {
    if (aText.empty()) return std::nullopt;
    bool hasSign = aText.front() == '+' || aText.front() == '-';
    std::size_t first = hasSign ? 1 : 0;
    // Refuses a lone sign and a doubled one such as "+-5", which would otherwise reach from_chars
    // as "-5".
    if (first >= aText.size() || !(IsDigit(aText[first]) || aText[first] == '.')) return std::nullopt;
    return aText.front() == '+' ? aText.substr(1) : aText;
}

// Returns the first position that holds no digit, or the text's size. A result equal to the start
// means there were no digits.
std::size_t SkipDigits(std::string_view aText, std::size_t aPosition) {
    while (aPosition < aText.size() && IsDigit(aText[aPosition]))
        ++aPosition;
    return aPosition;
}

// digits [. digits] [e|E [sign] digits], with at least one mantissa digit. Keeps from_chars away from
// "inf", "nan" and the other forms it would take.
bool IsPlainDecimal(std::string_view aUnsigned) {
    std::size_t position = SkipDigits(aUnsigned, 0);
    std::size_t mantissaDigits = position;
    if (position < aUnsigned.size() && aUnsigned[position] == '.') {
        std::size_t fractionStart = position + 1;
        position = SkipDigits(aUnsigned, fractionStart);
        // For "12.5" this adds 1 to the 2 digits before the point. "5." and ".5" pass as well, but
        // "." alone counts 0 and is refused.
        mantissaDigits += position - fractionStart;
    }
    if (mantissaDigits == 0) return false;
    if (position < aUnsigned.size() && (aUnsigned[position] == 'e' || aUnsigned[position] == 'E')) {
        ++position;
        if (position < aUnsigned.size() && (aUnsigned[position] == '+' || aUnsigned[position] == '-'))
            ++position;
        std::size_t exponentStart = position;
        position = SkipDigits(aUnsigned, exponentStart);
        // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
        if (position == exponentStart) return false;
    }
    return position == aUnsigned.size();
}

} // namespace

std::optional<std::int32_t> ParseInt(std::string_view aText) {
    auto number = WithoutPlus(TrimBlanks(aText));
    if (!number) return std::nullopt;
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(number->data(), number->data() + number->size(), value);
    // from_chars stops at the first character it cannot use, so the end test is what refuses
    // "12.5". The error test catches 2147483648, one above the range.
    if (error != std::errc() || end != number->data() + number->size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view aText) {
    auto number = WithoutPlus(TrimBlanks(aText));
    if (!number) return std::nullopt;
    // The minus is hidden from the shape check only; from_chars below still reads it.
    std::string_view unsigned_part = number->front() == '-' ? number->substr(1) : *number;
    if (!IsPlainDecimal(unsigned_part)) return std::nullopt;
    float value = 0.0f;
    auto [end, error] = std::from_chars(number->data(), number->data() + number->size(), value);
    if (error != std::errc() || end != number->data() + number->size()) return std::nullopt;
    return value;
}

std::string FormatInt(std::int32_t aValue) {
    // The longest value, "-2147483648", takes 11 characters, so the conversion always fits.
    std::array<char, 16> buffer{};
    auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), aValue);
    return std::string(buffer.data(), written.ptr);
}

std::string FormatFloat(float aValue) {
    // Non-finite values leave here because the code below relies on a mantissa and an 'e' in the
    // text.
    if (std::isnan(aValue)) return "NaN";
    if (std::isinf(aValue)) return aValue < 0.0f ? "-Infinity" : "Infinity";

    // Seven significant digits, correctly rounded: "[-]d.dddddde[+-]xx".
    std::array<char, 32> buffer{};
    auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), aValue, std::chars_format::scientific, 6);
    std::string_view scientific(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));

    std::string result;
    if (scientific.front() == '-') {
        result = "-";
        scientific.remove_prefix(1);
    }
    std::size_t exponentAt = scientific.find('e');
    std::string digits;
    digits += scientific[0];
    // Skips the point at index 1: 1234.5 is written "1.234500e+03" and gives the digits "1234500".
    digits += scientific.substr(2, exponentAt - 2);
    // Keeps at least one digit, so that zero still prints as "0".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string_view exponentText = scientific.substr(exponentAt + 1);
    // from_chars does not accept a plus sign, so "+03" must become "03" first.
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    // The limits in numbers: 0.00001 (exponent -5) stays plain and 0.000001 becomes "1E-06";
    // 1234567 (exponent 6) stays plain and 10000000 becomes "1E+07".
    if (exponent < -5 || exponent >= 7) {
        result += digits[0];
        if (digits.size() > 1) result += "." + digits.substr(1);
        result += exponent < 0 ? "E-" : "E+";
        int magnitude = std::abs(exponent);
        if (magnitude < 10) result += '0';
        result += std::to_string(magnitude);
    } else if (exponent >= 0) {
        auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        // Too few digits are filled up with zeros: 1200 has digits "12" and exponent 3, so two
        // zeros follow. 1234.5 has more than four digits and gets a point after the fourth.
        if (digits.size() <= integerDigits) {
            result += digits + std::string(integerDigits - digits.size(), '0');
        } else {
            result += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
        }
    } else {
        // 0.05 has exponent -2, so one zero goes between the point and the 5.
        result += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return result;
}

} // namespace game::InvariantNumbers
