#pragma once
// The budget workbook: budgets per job, account and period, added into the report lines.
#include <string>
#include <vector>

#include "core/report_request.h"

namespace tallis {

struct AppState;
class Ui;
class AccountList;
class JobList;
class ReportLines;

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

struct BudgetFileRequest {
  const AccountList& accounts;
  const JobList& jobs;
  const std::vector<std::string>& SelectedJobNumbers;
  BudgetSums sums = BudgetSums::Periods;
  int HighestPeriod = 12;                       // ReportedRange only
  PeriodRange range = PeriodRange::YearToDate;  // ReportedRange only
};

// Reads BudgetPath + BudgetFile into the lines; answers BudgetFileValid.
bool ReadBudgetFile(AppState& state, Ui& ui, const BudgetFileRequest& request, ReportLines& lines);

}  // namespace tallis
