#pragma once
#include "core/report_request.h"

namespace tallis {

struct AppState;
class Ui;
class JobList;

inline constexpr const char* kTradingReportTitle = "Trading Report";

// The Job Trading Report: per job or consolidated, the profit-and-loss accounts by period of the
// financial year, with totals, gross margin, cost percentages and the result.
void JobTradingReport(AppState& state, Ui& ui, const ReportRequest& request, const JobList& jobs);

}  // namespace tallis
