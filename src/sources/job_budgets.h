#pragma once
// Job budgets kept in the company file.
#include <string>
#include <vector>

#include "engine/budget_row.h"

namespace tallis {

class Connection;
class Ui;
class AccountList;
class JobList;

inline constexpr const char* kJobBudgetsSql =
    "SELECT JobID, AccountID, Amount FROM MYOB.JobBudgets ;";
inline constexpr const char* kReadingBudgetFiguresCaption = "Reading Budget figures ...";

inline constexpr const char* kJobBudgetsTitle = "Job Budgets";
// The message of a budget report that stops because the company file's budgets were not read.
std::string JobBudgetsUnreadableText(const std::string& why);

// What came of reading the budgets. When `read` is false the budgets are missing or incomplete
// and the report must not show them as figures.
struct JobBudgetsRead {
  bool read = false;
  bool accessDenied = false;  // the user may not read the JobBudgets table
  std::string why;            // the engine's message, or the records that could not be read
  // Per ticked job and account, the annual budget divided by 12 (rounded to whole units, halves
  // away from zero) in each period.
  std::vector<BudgetRow> rows;
  std::vector<Money> annual;  // each row's amount as the company file holds it
};

// Reads the budgets of the ticked jobs. Shows no message of its own: the caller stops or warns
// with `why`.
JobBudgetsRead ReadJobBudgets(Connection* connection, Ui& ui, const AccountList& accounts,
                              const JobList& jobs, const std::vector<bool>& jobSelected);

// The `why` of rows whose budgets added up beyond the range of an amount.
std::string JobBudgetsBeyondRangeText(const JobBudgetsRead& read,
                                      const std::vector<const BudgetRow*>& rows);

}  // namespace tallis
