#pragma once
// The budget workbook: budgets per job, account and period, added into the report lines.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/named_file.h"
#include "core/report_request.h"
#include "engine/budget_row.h"
#include "platform/result.h"
#include "sources/read_progress.h"

namespace tallis {

class AccountList;
class JobList;

inline constexpr const char* kBudgetFileInvalidTitle = "External file for Job Budgets";
inline constexpr const char* kErrorMessageTitle = "Error Message";
inline constexpr const char* kReadingBudgetCaption = "Reading Budget figures ... ";

std::string BudgetFileMissingText(const std::string& file);
std::string BudgetFileInvalidText();

// True when none of the characters comes after "9": digits and punctuation pass, letters fail.
bool IsAccountNumber(const std::string& text);

// What the budget amounts of a row become: the twelve periods, or one sum over the reported
// periods (the year to date, or the highest period alone).
enum class BudgetSums { Periods, ReportedRange };

constexpr std::array<bool, 12> AllPeriods() {
  std::array<bool, 12> all{};
  all.fill(true);
  return all;
}

struct BudgetFileRequest {
  NamedFile workbook;
  const AccountList& accounts;
  const JobList& jobs;
  const std::vector<std::string>& SelectedJobNumbers;
  // The periods whose budgets feed the report: only their cells are read, so only they can
  // stop it.
  std::array<bool, 12> used = AllPeriods();
};

struct BudgetFileRows {
  std::vector<BudgetRow> rows;
  // When ticked jobs have no rows: the warning that their budgets are reported as 0.
  std::string warning;
};

// The budget rows of the ticked jobs, with the amounts of the periods the request uses (0 in the
// others); a Failure, with its title, saying why when the file is missing, not valid or holds
// unreadable amounts.
Result<BudgetFileRows> ReadBudgetFile(const BudgetFileRequest& request,
                                      const ReadProgress& progress = {});

// The message of rows whose budgets added up beyond the range of an amount.
std::string BudgetsBeyondRangeText(const std::string& file, const AccountList& accounts,
                                   const std::vector<const BudgetRow*>& rows);

}  // namespace tallis
