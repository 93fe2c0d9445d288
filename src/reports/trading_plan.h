#pragma once
#include "reports/report_plan.h"

namespace tallis {

struct ReportContext;
struct ReportRequest;

inline constexpr const char* kTradingReportTitle = "Trading Report";

// The Job Trading Report: per job or consolidated, the profit-and-loss accounts by period of the
// financial year, with totals, gross margin, cost percentages and the result.
ReportPlan TradingReportPlan(const ReportContext& context, const ReportRequest& request);

}  // namespace tallis
