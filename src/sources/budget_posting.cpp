/*
 * Adds budget rows into the report lines and picks which of the twelve periods a reported-range
 * budget sums. PostBudgetRows finds or makes each row's line by account and job. It then adds
 * either one sum of the periods that BudgetPeriodsUsed marks, or each period on its own. A row
 * that throws MoneyOverflow is left out and handed back to the caller.
 */
#include "sources/budget_posting.h"

#include "data/job_list.h"
#include "engine/accounts.h"
#include "engine/report_lines.h"

namespace tallis {

std::vector<const BudgetRow*> PostBudgetRows(const std::vector<BudgetRow>& rows, BudgetSums sums,
                                             const std::array<bool, 12>& used,
                                             const AccountList& accounts, const JobList& jobs,
                                             ReportLines& lines) {
  std::vector<const BudgetRow*> beyondRange;
  for (const BudgetRow& row : rows) {
    // The line is found by account and job, and made when missing, so a row that later overflows
    // can still leave a new empty line behind.
    ReportLine& line = lines.at(lines.findReportLine(row.account, accounts.at(row.account).Number,
                                                     jobs.at(row.job).Number, row.job));
    // Worked out whole before anything is added, so a row beyond the range leaves no part behind.
    try {
      if (sums == BudgetSums::ReportedRange) {
        Money sum;
        for (size_t k = 0; k < 12; ++k)
          if (used[k]) sum = sum + row.amounts[k];
        line.Budget = line.Budget + sum;
      } else {
        std::array<Money, 12> added{};
        for (size_t k = 0; k < 12; ++k) added[k] = line.PeriodBudget[k] + row.amounts[k];
        line.PeriodBudget = added;
      }
    } catch (const MoneyOverflow&) {
      beyondRange.push_back(&row);
    }
  }
  return beyondRange;
}

std::array<bool, 12> BudgetPeriodsUsed(PeriodRange range, int highest) {
  std::array<bool, 12> used{};
  // Period k is marked when it is at or before highest, and for a range other than YearToDate only
  // when it is highest itself. For example, YearToDate with highest 3 marks periods 1 to 3, while
  // any other range marks only period 3. A highest of 0 marks none.
  for (int k = 1; k <= 12; ++k)
    used[static_cast<size_t>(k - 1)] =
        k <= highest && (range == PeriodRange::YearToDate || k == highest);
  return used;
}

}  // namespace tallis
