/*
 * Reads the number at the start of a text by copying its sign, digits, one point and exponent,
 * blanks dropped, into a compact string for std::stod; also rounds a double into 16 bits.
 */
#include "platform/numeric_text.h"

#include <cmath>
#include <string>

namespace tallis {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

double ParseLeading(std::string_view text, bool thousands) {
  std::string compact;
  compact.reserve(text.size());
  size_t i = 0;
  auto peekDigitAfter = [&](size_t pos) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
  };
  auto skipBlanks = [&] {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  skipBlanks();
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) compact += text[i++];
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (IsBlank(c)) continue;
    if (c >= '0' && c <= '9') {
      compact += c;
      digits = true;
    } else if (c == '.' && !point) {
      compact += c;
      point = true;
    } else if (c == ',' && thousands && digits && !point && peekDigitAfter(i + 1)) {
      continue;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  // A 'd' or 'D' marks an exponent too; a marker without digits is left out, so "2e" reads 2 and
  // "1.5 e 3" reads 1500.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::string exponent = "e";
    size_t j = i + 1;
    while (j < text.size() && IsBlank(text[j])) ++j;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
    bool expDigits = false;
    for (; j < text.size(); ++j) {
      if (IsBlank(text[j])) continue;
      if (text[j] < '0' || text[j] > '9') break;
      exponent += text[j];
      expDigits = true;
    }
    if (expDigits) compact += exponent;
  }
  try {
    return std::stod(compact);
  } catch (...) {
    return 0.0;
  }
}

}  // namespace

double LeadingNumber(std::string_view text) {
  return ParseLeading(text, false);
}

double LeadingNumberWithThousands(std::string_view text) {
  return ParseLeading(text, true);
}

std::optional<std::int16_t> ToInteger16(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double rounded = std::nearbyint(value);  // default rounding mode: halves to even
  // Checked before the cast, which is undefined outside the type's range: 2.5 rounds to 2, while
  // 32767.5 rounds to 32768 and gives nothing.
  if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

}  // namespace tallis
