#pragma once
// Numeric reading of text the way the original's general-purpose parse did it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tallis {

// The leading number of the text: blanks (space, tab, line feed) are skipped wherever they
// stand, an optional sign, digits, one decimal point, an optional exponent. Reading stops at the
// first character that cannot continue the number; no number gives 0.
double LeadingNumber(std::string_view text);

// Like LeadingNumber, but a "," between digits is a thousands separator ("1,500" is 1500).
double LeadingNumberWithThousands(std::string_view text);

// Nearest whole number with halves to the even neighbour, as a 16-bit integer; nothing when the
// result is outside -32768..32767.
std::optional<std::int16_t> ToInteger16(double value);

}  // namespace tallis
