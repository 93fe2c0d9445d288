#pragma once
// Exact currency: a count of ten-thousandths, like the accounting program's own currency type.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallis {

class Money {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Money() = default;
  static constexpr Money fromUnits(std::int64_t tenThousandths) {
    Money m;
    m.units_ = tenThousandths;
    return m;
  }
  static constexpr Money whole(std::int64_t amount) { return fromUnits(amount * kScale); }
  // Rounds to the nearest ten-thousandth, halves away from zero.
  static Money fromDouble(double value);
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

  constexpr Money operator-() const { return fromUnits(-units_); }
  constexpr Money operator+(Money o) const { return fromUnits(units_ + o.units_); }
  constexpr Money operator-(Money o) const { return fromUnits(units_ - o.units_); }
  constexpr Money operator*(std::int64_t k) const { return fromUnits(units_ * k); }
  constexpr Money& operator+=(Money o) {
    units_ += o.units_;
    return *this;
  }
  constexpr Money& operator-=(Money o) {
    units_ -= o.units_;
    return *this;
  }
  constexpr auto operator<=>(const Money&) const = default;

 private:
  std::int64_t units_ = 0;
};

}  // namespace tallis
