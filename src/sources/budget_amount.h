#pragma once
// The amount of a budget cell, read exactly from the cell's text.
#include <string_view>

#include "platform/money.h"

namespace tallis {

enum class AmountStatus { Read, Unreadable, OutOfRange };

struct BudgetAmount {
  AmountStatus status = AmountStatus::Read;
  Money amount;
};

// Reads a budget cell. Empty or blank is 0. Accepted: an optional sign, or brackets for a
// negative amount ("(1,000)"), an optional "$", digits with "," or a blank as a thousands
// separator only before groups of exactly three digits ("1,500", "1 000"), a decimal point, an
// exponent ("1.5E+05", as numeric cells read), blanks around. Anything else is Unreadable; a
// value beyond Money's range is OutOfRange. More than four decimals round half away from zero.
BudgetAmount ReadBudgetAmount(std::string_view text);

// a + b, or nothing when the sum leaves Money's range.
bool AddWithinRange(Money& sum, Money add);

}  // namespace tallis
