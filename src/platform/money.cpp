#include "platform/money.h"

#include <cstdlib>
#include <stdexcept>

namespace tallis {

std::optional<Money> Money::tryFromDouble(double value) {
  const double scaled = value * kScale;
  // Half away from zero: the size plus a half, cut to a whole number. Cutting is floor() for a
  // positive number and, unlike floor() on the baseline x86-64, needs no call: every amount read
  // passes here.
  const double half = scaled < 0 ? -scaled + 0.5 : scaled + 0.5;
  // 2^63 is exact in a double; anything at or beyond it (or NaN) does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  if (!(half < kLimit)) return std::nullopt;
  const auto whole = static_cast<std::int64_t>(half);
  return fromUnits(scaled < 0 ? -whole : whole);
}

Money Money::fromDouble(double value) {
  if (auto m = tryFromDouble(value)) return *m;
  throw MoneyOverflow();
}

std::optional<Money> Money::tryWhole(std::int64_t amount) {
  std::int64_t units = 0;
  if (__builtin_mul_overflow(amount, kScale, &units) || units < -kMaxUnits) return std::nullopt;
  return fromUnits(units);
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
  // |units| / (divisor * scale), rounded half away from zero, in unsigned integers only.
  if (divisor == 0) throw std::domain_error("Money divided by zero");
  const bool negative = (units_ < 0) != (divisor < 0);
  const auto magnitude =
      units_ < 0 ? 0 - static_cast<std::uint64_t>(units_) : static_cast<std::uint64_t>(units_);
  const auto divisorMagnitude =
      divisor < 0 ? 0 - static_cast<std::uint64_t>(divisor) : static_cast<std::uint64_t>(divisor);
  std::uint64_t denominator = 0;
  if (__builtin_mul_overflow(divisorMagnitude, static_cast<std::uint64_t>(kScale), &denominator))
    return Money{};  // a divisor beyond any amount: the quotient rounds to nothing
  std::uint64_t quotient = magnitude / denominator;
  const std::uint64_t remainder = magnitude % denominator;
  if (remainder >= denominator - remainder) ++quotient;
  if (quotient > static_cast<std::uint64_t>(INT64_MAX)) throw MoneyOverflow();
  const auto q = static_cast<std::int64_t>(quotient);
  return whole(negative ? -q : q);
}

std::string Money::toString() const {
  const auto magnitude =
      units_ < 0 ? 0 - static_cast<std::uint64_t>(units_) : static_cast<std::uint64_t>(units_);
  std::string text = std::to_string(magnitude / kScale);
  const auto fraction = static_cast<std::int64_t>(magnitude % kScale);
  if (fraction != 0) {
    std::string digits = std::to_string(fraction + kScale).substr(1);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return units_ < 0 ? "-" + text : text;
}

}  // namespace tallis
