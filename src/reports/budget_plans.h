#pragma once
#include "reports/report_plan.h"

namespace tallis {

struct ReportContext;
struct ReportRequest;

inline constexpr const char* kBudgetReportTitle = "Budget Report";
inline constexpr const char* kConsolidatedBudgetTitle = "Consolidated Budget";

// The Job Budget Report: actual against budget and previous year for a period, the year to date,
// or both side by side.
ReportPlan BudgetReportPlan(const ReportContext& context, const ReportRequest& request);

// The Consolidated Budget Report: the budget workbook's figures of the ticked jobs together.
ReportPlan ConsolidatedReportPlan(const ReportContext& context, const ReportRequest& request);

}  // namespace tallis
