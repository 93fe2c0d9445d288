#include "reports/report_dispatch.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "engine/accounts.h"
#include "reports/job_budget_report.h"
#include "reports/job_trading_report.h"

namespace tallis {

bool ReportCanStart(AppState& state, Ui& ui, ReportKind kind) {
  state.OutputToFile = false;
  state.settings.PrintToPrinter = 0;
  // The trading report checks the account ranges before it asks anything.
  if (kind == ReportKind::Trading && !AccountRangesValid(state.settings)) {
    ui.message(kAccountRangesWrongText);
    EndUnstartedReport(ui);
    return false;
  }
  return true;
}

void EndUnstartedReport(Ui& ui) {
  ui.progressHide();
}

void RunReport(AppState& state, Ui& ui, const ReportRequest& request, const JobList& jobs) {
  switch (request.kind) {
    case ReportKind::Trading:
      JobTradingReport(state, ui, request, jobs);
      break;
    case ReportKind::Budget:
      JobBudgetReport(state, ui, request, jobs);
      break;
    case ReportKind::Consolidated:
      ConsolidatedBudgetReport(state, ui, request, jobs);
      break;
  }
}

}  // namespace tallis
