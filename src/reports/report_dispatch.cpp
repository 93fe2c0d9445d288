#include "reports/report_dispatch.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "data/connection.h"
#include "data/job_list.h"
#include "data/open_connection.h"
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

std::string ReportStoppedText(const std::string& why) {
  return std::string(kReportStoppedText) + why;
}

void RunReport(AppState& state, Ui& ui, const ReportRequest& request, const JobList& chosenFrom) {
  // Every query of the report sees one state of the company file, the job list included: a
  // change saved meanwhile would move figures between the pieces read.
  std::unique_ptr<HeldView> view;
  try {
    if (state.DbConnection) view = state.DbConnection->holdOneView();
  } catch (const DbError& e) {
    ui.progressHide();
    ui.message(NoOneViewText(e), kReportStoppedTitle, Buttons::Ok, Icon::Critical);
    return;
  }
  JobList heldJobs;
  if (view) {
    heldJobs = ReadJobList(state, ui);
    if (heldJobs.JobCount() == 0 && chosenFrom.JobCount() > 0) return EndUnstartedReport(ui);
  }
  const JobList& jobs = view ? heldJobs : chosenFrom;
  // A total beyond what Money holds, or any other fault, ends the report here: the workbook of
  // the run is dropped unsaved, so nothing half-made is written or reported as created.
  try {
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
  } catch (const std::exception& e) {
    ui.progressHide();
    ui.message(ReportStoppedText(e.what()), kReportStoppedTitle, Buttons::Ok, Icon::Critical);
  }
}

}  // namespace tallis
