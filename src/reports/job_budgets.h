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
inline constexpr const char* kJobBudgetsTitle = "Job Budgets";

// The warning when the job budgets cannot be read (a user without the right, a failed read).
std::string JobBudgetsUnreadText(const std::string& why);

// Index (from 1) of `value` in the ascending or descending list values[0..], or 0 when absent.
// Only elements 1..upper are searched (the whole list without upper).
int BinarySearch(const std::vector<std::int64_t>& values, std::int64_t value,
                 std::optional<int> upper = std::nullopt);

// Adds, per ticked job and account, the annual budget divided by 12 (rounded to whole units,
// halves away from zero) times `months` into the line budgets. An error ends the reading with a
// warning; what was added before it stays.
void ReadJobBudgets(AppState& state, Ui& ui, const AccountList& accounts, const JobList& jobs,
                    const std::vector<bool>& jobSelected, ReportLines& lines, int months = 1);

}  // namespace tallis
