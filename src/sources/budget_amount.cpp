/*
 * Turns a budget cell's text into an exact Money amount without floating point. The text is
 * trimmed, then an optional bracket pair, dollar sign and plus or minus sign are taken off, and
 * the digits are gathered into one string with a power of ten. That string is shifted to
 * ten-thousandths, rounded at the fifth decimal and built into 64-bit units with overflow checks.
 * Each result is marked Read, Unreadable or OutOfRange.
 */
#include "sources/budget_amount.h"

#include <cstdint>
#include <string>

namespace tallis {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

void TrimBlanks(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
}

bool Consume(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// Digits of the whole part: one group of any length without separators, or a first group of
// one to three digits followed by groups of exactly three, all separated by the same character.
bool WholeDigits(std::string_view& text, std::string& digits) {
  size_t i = 0;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == 0) return false;
  digits.append(text.substr(0, i));
  const size_t first = i;
  char separator = 0;
  // "1,500" appends "500" to give "1500". "1234,567" stops at the comma because its first group
  // has more than three digits, and "1,000 000" stops at the blank; the text left over then makes
  // the caller return Unreadable.
  while (i < text.size() && (text[i] == ',' || text[i] == ' ')) {
    if (separator && text[i] != separator) break;
    size_t k = i + 1;
    while (k < text.size() && IsDigit(text[k])) ++k;
    if (k - i - 1 != 3 || first > 3) break;
    separator = text[i];
    digits.append(text.substr(i + 1, 3));
    i = k;
  }
  text.remove_prefix(i);
  return true;
}

}  // namespace

BudgetAmount ReadBudgetAmount(std::string_view text) {
  const BudgetAmount unreadable{AmountStatus::Unreadable, {}};
  TrimBlanks(text);
  if (text.empty()) return {};
  bool negative = false;
  // Inside brackets no sign is looked for, so "(-5)" leaves "-5" for the digits and is Unreadable.
  const bool bracketed = Consume(text, '(');
  if (bracketed) {
    if (text.empty() || text.back() != ')') return unreadable;
    text.remove_suffix(1);
    TrimBlanks(text);
    negative = true;
  }
  // "$-5" and "-$5" both read, because the dollar sign is tried again after the sign.
  bool dollar = Consume(text, '$');
  if (!bracketed && (text.starts_with('-') || text.starts_with('+'))) {
    negative = text.front() == '-';
    text.remove_prefix(1);
    if (!dollar) dollar = Consume(text, '$');
  }
  // Digits of the number without point, and the power of ten they are scaled by.
  std::string digits;
  long long exponent = 0;
  const bool whole = WholeDigits(text, digits);
  if (Consume(text, '.')) {
    // ".5" and "5." both read, but a lone "." does not.
    if (!whole && (text.empty() || !IsDigit(text.front()))) return unreadable;
    while (!text.empty() && IsDigit(text.front())) {
      digits += text.front();
      --exponent;
      text.remove_prefix(1);
    }
  } else if (!whole) {
    return unreadable;
  }
  if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
    text.remove_prefix(1);
    bool negativeExponent = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
      negativeExponent = text.front() == '-';
      text.remove_prefix(1);
    }
    if (text.empty() || !IsDigit(text.front())) return unreadable;
    long long power = 0;
    while (!text.empty() && IsDigit(text.front())) {
      // Digits beyond a power of 100000 are skipped, so a long exponent cannot overflow; the
      // amount still ends as OutOfRange or the default below.
      if (power < 100000) power = power * 10 + (text.front() - '0');
      text.remove_prefix(1);
    }
    exponent += negativeExponent ? -power : power;
  }
  if (!text.empty()) return unreadable;

  // Units are ten-thousandths: value = digits * 10^(exponent + 4).
  const size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) return {};
  digits.erase(0, lead);
  long long shift = exponent + 4;
  bool roundUp = false;
  // "1.23456" gives digits "123456" with exponent -5, so shift is -1: one digit is dropped, and
  // its 6 rounds the kept 12345 up to 12346 units. When more digits would be dropped than exist,
  // as with "1E-6", the default is returned.
  if (shift < 0) {
    const long long drop = -shift;
    if (drop > static_cast<long long>(digits.size())) return {};
    const size_t keep = digits.size() - static_cast<size_t>(drop);
    roundUp = digits[keep] >= '5';
    digits.erase(keep);
    shift = 0;
  }
  // A quick bound: more than 19 digits can never fit in int64 units, while 19 digits may fit and
  // are caught by the overflow builtins.
  if (static_cast<long long>(digits.size()) + shift > 19) return {AmountStatus::OutOfRange, {}};
  std::int64_t units = 0;
  for (char c : digits)
    if (__builtin_mul_overflow(units, 10, &units) || __builtin_add_overflow(units, c - '0', &units))
      return {AmountStatus::OutOfRange, {}};
  for (long long k = 0; k < shift; ++k)
    if (__builtin_mul_overflow(units, 10, &units)) return {AmountStatus::OutOfRange, {}};
  if (roundUp && __builtin_add_overflow(units, 1, &units)) return {AmountStatus::OutOfRange, {}};
  return {AmountStatus::Read, Money::fromUnits(negative ? -units : units)};
}

bool AddWithinRange(Money& sum, Money add) {
  std::int64_t units = 0;
  // On overflow, sum keeps its old value.
  if (__builtin_add_overflow(sum.units(), add.units(), &units)) return false;
  sum = Money::fromUnits(units);
  return true;
}

}  // namespace tallis
