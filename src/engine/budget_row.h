#pragma once
// One budget as a reader found it: a job's budget for an account, by period, and where it was
// read, before it is added into the report lines.
#include <array>
#include <string>

#include "platform/money.h"

namespace tallis {

struct BudgetRow {
  int job = 0;                      // index in the job list
  int account = 0;                  // index in the account list
  std::array<Money, 12> amounts{};  // periods 1..12 at 0..11
  std::string where;                // "Sheet 'North', cell A7", "JobBudgets record of JobID 3, ..."
};

}  // namespace tallis
