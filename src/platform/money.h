#pragma once
// Exact currency: a count of ten-thousandths, like the accounting program's own currency type.
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallis {

// An amount or a sum beyond what Money holds (about 9.2e14 either side of zero). Every conversion
// and every sum is checked: an amount never wraps around into a wrong figure.
struct MoneyOverflow : std::overflow_error {
  MoneyOverflow()
      : std::overflow_error("The amount is beyond the largest amount a report holds.") {}
};

class Money {
 public:
  static constexpr std::int64_t kScale = 10000;
  // The range is symmetric, so that negating never overflows.
  static constexpr std::int64_t kMaxUnits = INT64_MAX;

  constexpr Money() = default;
  // Takes units as they are; for values that came out of a Money.
  static constexpr Money fromUnits(std::int64_t tenThousandths) {
    Money m;
    m.units_ = tenThousandths;
    return m;
  }
  // These throw MoneyOverflow when the amount does not fit.
  static constexpr Money whole(std::int64_t amount) { return checked(multiply(amount, kScale)); }
  // Rounds to the nearest ten-thousandth, halves away from zero; NaN and infinities throw too.
  static Money fromDouble(double value);
  // Like whole and fromDouble, but nothing instead of a throw.
  static std::optional<Money> tryWhole(std::int64_t amount);
  static std::optional<Money> tryFromDouble(double value);
  // Exact decimal text such as "-1234.5" or "12.3456"; more than four decimals round half away
  // from zero. Blanks around the number are allowed; anything else gives nothing.
  static std::optional<Money> parse(std::string_view text);

  constexpr std::int64_t units() const { return units_; }
  double toDouble() const { return static_cast<double>(units_) / kScale; }
  constexpr bool isZero() const { return units_ == 0; }

  // Rounded to whole currency units, halves away from zero.
  Money roundedWhole() const;
  // Divides and rounds the quotient to whole units, halves away from zero.
  Money dividedRoundedWhole(std::int64_t divisor) const;

  // Shortest decimal text: "1500", "-12.25", "0.0001".
  std::string toString() const;

  // Checked: a result beyond the range throws MoneyOverflow.
  constexpr Money operator-() const { return checked(subtract(0, units_)); }
  constexpr Money operator+(Money o) const { return checked(add(units_, o.units_)); }
  constexpr Money operator-(Money o) const { return checked(subtract(units_, o.units_)); }
  constexpr Money operator*(std::int64_t k) const { return checked(multiply(units_, k)); }
  constexpr Money& operator+=(Money o) { return *this = *this + o; }
  constexpr Money& operator-=(Money o) { return *this = *this - o; }
  constexpr auto operator<=>(const Money&) const = default;

 private:
  static constexpr std::int64_t add(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) throw MoneyOverflow();
    return sum;
  }
  static constexpr std::int64_t subtract(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) throw MoneyOverflow();
    return difference;
  }
  static constexpr std::int64_t multiply(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) throw MoneyOverflow();
    return product;
  }
  static constexpr Money checked(std::int64_t units) {
    if (units < -kMaxUnits) throw MoneyOverflow();  // INT64_MIN has no negative
    return fromUnits(units);
  }

  std::int64_t units_ = 0;
};

}  // namespace tallis
