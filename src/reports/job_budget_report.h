#pragma once
#include <string>

namespace tallis {

struct AppState;
class Ui;

inline constexpr const char* kBudgetReportTitle = "Budget Report";

// The Job Budget Report: actual beside budget and beside the previous year, with variances.
void JobBudgetReport(AppState& state, Ui& ui, std::string& reportCode);

// The Consolidated Budget Report: the budgets of all ticked jobs together, by period.
void ConsolidatedBudgetReport(AppState& state, Ui& ui, std::string& reportCode);

}  // namespace tallis
