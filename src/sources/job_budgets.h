#pragma once
// Job budgets kept in the company file.
#include <string>
#include <vector>

#include "engine/budget_row.h"
#include "platform/result.h"
#include "sources/read_progress.h"

namespace tallis {

class Connection;
class AccountList;
class JobList;

inline constexpr const char* kJobBudgetsSql =
    "SELECT JobID, AccountID, Amount FROM MYOB.JobBudgets ;";
inline constexpr const char* kReadingBudgetFiguresCaption = "Reading Budget figures ...";

inline constexpr const char* kJobBudgetsTitle = "Job Budgets";
// The message of a budget report that stops because the company file's budgets were not read.
std::string JobBudgetsUnreadableText(const std::string& why);

struct JobBudgets {
  // Per ticked job and account, the annual budget divided by 12 (rounded to whole units, halves
  // away from zero) in each period.
  std::vector<BudgetRow> rows;
  std::vector<Money> annual;  // each row's amount as the company file holds it
};

// The budgets of the ticked jobs. A Failure, with JobBudgetsUnreadableText of the engine's
// message or of the records that could not be read, when they are missing or incomplete: the
// report must not show them as figures. Its kind is AccessDenied when the user may not read the
// JobBudgets table.
Result<JobBudgets> ReadJobBudgets(Connection* connection, const AccountList& accounts,
                                  const JobList& jobs, const std::vector<bool>& jobSelected,
                                  const ReadProgress& progress = {});

// The reason of rows whose budgets added up beyond the range of an amount.
std::string JobBudgetsBeyondRangeText(const JobBudgets& read,
                                      const std::vector<const BudgetRow*>& rows);

}  // namespace tallis
