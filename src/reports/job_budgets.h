#pragma once
// Job budgets kept in the company file, and the sorted-list search they use.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallis {

struct AppState;
class Ui;
class AccountList;
class JobList;
class ReportLines;

inline constexpr const char* kJobBudgetsSql =
    "SELECT JobID, AccountID, Amount FROM MYOB.JobBudgets ;";
inline constexpr const char* kReadingBudgetFiguresCaption = "Reading Budget figures ...";

// Index (from 1) of `value` in the ascending or descending list values[0..], or 0 when absent.
// Only elements 1..upper are searched (the whole list without upper).
int BinarySearch(const std::vector<std::int64_t>& values, std::int64_t value,
                 std::optional<int> upper = std::nullopt);

inline constexpr const char* kJobBudgetsTitle = "Job Budgets";
// The message of a budget report that stops because the company file's budgets were not read.
std::string JobBudgetsUnreadableText(const std::string& why);

// What came of reading the budgets. When `read` is false the budgets are missing or incomplete
// and the report must not show them as figures.
struct JobBudgetsRead {
  bool read = false;
  bool accessDenied = false;  // the user may not read the JobBudgets table
  std::string why;            // the engine's message, or the records that could not be read
};

// Adds, per ticked job and account, the annual budget divided by 12 (rounded to whole units,
// halves away from zero) times `months` into the line budgets. Shows no message of its own: the
// caller stops or warns with `why`.
JobBudgetsRead ReadJobBudgets(AppState& state, Ui& ui, const AccountList& accounts,
                              const JobList& jobs, const std::vector<bool>& jobSelected,
                              ReportLines& lines, int months = 1);

}  // namespace tallis
