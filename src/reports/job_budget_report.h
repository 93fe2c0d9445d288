#pragma once
#include "core/report_request.h"

namespace tallis {

struct AppState;
class Ui;
class JobList;

inline constexpr const char* kBudgetReportTitle = "Budget Report";

// The Job Budget Report: actual against budget and previous year for a period, the year to date,
// or the year to date against one period's budget.
void JobBudgetReport(AppState& state, Ui& ui, const ReportRequest& request, const JobList& jobs);

// The Consolidated Budget Report: the budget workbook's figures of the ticked jobs together.
void ConsolidatedBudgetReport(AppState& state, Ui& ui, const ReportRequest& request,
                              const JobList& jobs);

}  // namespace tallis
