#pragma once
// Budget rows of either reader (the budget workbook, the company file's job budgets) added into
// the report lines.
#include <array>
#include <vector>

#include "engine/budget_row.h"
#include "sources/budget_file.h"

namespace tallis {

class AccountList;
class JobList;
class ReportLines;

// Adds each row into the line of its job and account: period by period (Periods), or as one sum
// of the periods marked in `used` (ReportedRange). Answers the rows whose total would leave the
// range of an amount; those are not added.
std::vector<const BudgetRow*> PostBudgetRows(const std::vector<BudgetRow>& rows, BudgetSums sums,
                                             const std::array<bool, 12>& used,
                                             const AccountList& accounts, const JobList& jobs,
                                             ReportLines& lines);

// The periods whose budgets a report of `range` up to period `highest` adds up.
std::array<bool, 12> BudgetPeriodsUsed(PeriodRange range, int highest);

}  // namespace tallis
