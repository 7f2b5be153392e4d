// Numbers read and written in the invariant culture: "." as decimal point, no grouping, whatever the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::InvariantNumbers {

// A signed 32-bit decimal integer: optional sign, digits, blanks allowed around it. Out of range is no int.
std::optional<std::int32_t> ParseInt(std::string_view aText);

// A 32-bit float in plain decimal notation: optional sign, digits with an optional ".", optional exponent,
// blanks allowed around it. The words for infinity and not-a-number are not numbers here (the game's texts
// never hold them), and a value beyond the float range is no float either.
std::optional<float> ParseFloat(std::string_view aText);

// Decimal digits, "-" for negative numbers.
std::string FormatInt(std::int32_t aValue);

// The general format with at most seven significant digits and no trailing zeros; exponent form
// ("E", sign, at least two digits) when the decimal exponent is below -5 or at least 7.
// Non-finite values are written "NaN", "Infinity" and "-Infinity".
std::string FormatFloat(float aValue);

} // namespace game::InvariantNumbers
