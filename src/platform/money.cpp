#include "platform/money.h"

#include <cmath>
#include <cstdlib>

namespace tallis {

Money Money::fromDouble(double value) {
  double scaled = value * kScale;
  return fromUnits(static_cast<std::int64_t>(scaled < 0 ? -std::floor(-scaled + 0.5)
                                                        : std::floor(scaled + 0.5)));
}

std::optional<Money> Money::parse(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text.front() == '-' || text.front() == '+') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::int64_t whole = 0;
  std::int64_t fraction = 0;
  int fractionDigits = 0;
  bool roundUp = false;
  bool anyDigit = false;
  bool seenPoint = false;
  for (char c : text) {
    if (c == '.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    anyDigit = true;
    int digit = c - '0';
    if (!seenPoint) {
      if (whole > (INT64_MAX / kScale - 9) / 10) return std::nullopt;
      whole = whole * 10 + digit;
    } else if (fractionDigits < 4) {
      fraction = fraction * 10 + digit;
      ++fractionDigits;
    } else if (fractionDigits == 4) {
      roundUp = digit >= 5;
      ++fractionDigits;
    }
  }
  if (!anyDigit) return std::nullopt;
  for (int i = std::min(fractionDigits, 4); i < 4; ++i) fraction *= 10;
  std::int64_t units = whole * kScale + fraction + (roundUp ? 1 : 0);
  return fromUnits(negative ? -units : units);
}

Money Money::roundedWhole() const {
  return dividedRoundedWhole(1);
}

Money Money::dividedRoundedWhole(std::int64_t divisor) const {
  // |units| / (divisor * scale), rounded half away from zero, in integers only.
  std::int64_t denominator = divisor * kScale;
  std::int64_t magnitude = units_ < 0 ? -units_ : units_;
  bool negative = (units_ < 0) != (divisor < 0);
  if (denominator < 0) denominator = -denominator;
  std::int64_t quotient = magnitude / denominator;
  if ((magnitude % denominator) * 2 >= denominator) ++quotient;
  return whole(negative ? -quotient : quotient);
}

std::string Money::toString() const {
  std::int64_t magnitude = units_ < 0 ? -units_ : units_;
  std::string text = std::to_string(magnitude / kScale);
  std::int64_t fraction = magnitude % kScale;
  if (fraction != 0) {
    std::string digits = std::to_string(fraction + kScale).substr(1);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return units_ < 0 ? "-" + text : text;
}

}  // namespace tallis
