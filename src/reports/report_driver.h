#pragma once
// The one report driver: runs a report's plan in the same order for every report.
#include "core/report_result.h"
#include "reports/laid_out_report.h"

namespace tallis {

struct ReportRun;
struct ReportPlan;

// Checks the account ranges, reads the accounts, the period workbook, the journal and the
// budgets the plan names, computes the sections, lays them out and writes the request's output,
// or with a `sink` hands the laid-out report to it unsaved. Every stop has told the user why.
ReportResult RunPlan(ReportRun& run, const ReportPlan& plan, const ReportSink* sink = nullptr);

}  // namespace tallis
