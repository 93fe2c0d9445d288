#include "reports/run_report.h"

#include "core/ui.h"
#include "data/connection.h"
#include "data/job_list.h"
#include "engine/accounts.h"
#include "reports/budget_plans.h"
#include "reports/read_feedback.h"
#include "reports/report_context.h"
#include "reports/report_driver.h"
#include "reports/report_run.h"
#include "reports/trading_plan.h"

namespace tallis {

bool ReportCanStart(const AccountRules& accounts, Ui& ui, ReportKind kind) {
  // The trading report checks the account ranges before it asks anything.
  if (kind == ReportKind::Trading && !AccountRangesValid(accounts)) {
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

namespace {

ReportPlan PlanOf(const ReportContext& context, const ReportRequest& request) {
  switch (request.kind) {
    case ReportKind::Budget:
      return BudgetReportPlan(context, request);
    case ReportKind::Consolidated:
      return ConsolidatedReportPlan(context, request);
    case ReportKind::Trading:
      break;
  }
  return TradingReportPlan(context, request);
}

ReportResult Stopped(Ui& ui, const std::string& text) {
  ui.progressHide();
  ui.message(text, kReportStoppedTitle, Buttons::Ok, Icon::Critical);
  ReportResult result;
  result.stop = ReportStop::NothingToWrite;
  return result;
}

}  // namespace

ReportResult RunReport(const ReportContext& context, Ui& ui, const ReportRequest& request,
                       const JobList& chosenFrom, const ReportSink* sink) {
  // Every query of the report sees one state of the company file, the job list included: a
  // change saved meanwhile would move figures between the pieces read.
  std::unique_ptr<HeldView> view;
  try {
    if (context.connection) view = context.connection->holdOneView();
  } catch (const DbError& e) {
    return Stopped(ui, NoOneViewText(e));
  }
  JobList heldJobs;
  if (view) {
    auto read = ReadJobList(context.connection);
    if (read)
      heldJobs = std::move(*read);
    else
      ShowFailure(ui, read.failure());
    if (heldJobs.jobCount() == 0 && chosenFrom.jobCount() > 0) {
      EndUnstartedReport(ui);
      ReportResult result;
      result.stop = ReportStop::NothingToWrite;
      return result;
    }
  }
  const JobList& jobs = view ? heldJobs : chosenFrom;
  // A total beyond what Money holds, or any other fault, ends the report here: the workbook of
  // the run is dropped unsaved, so nothing half-made is written or reported as created.
  try {
    ReportRun run(context, ui, request, jobs);
    return RunPlan(run, PlanOf(context, request), sink);
  } catch (const std::exception& e) {
    return Stopped(ui, ReportStoppedText(e.what()));
  }
}

std::string DataFileCreatedText(const std::string& prefix, const std::string& name,
                                const std::string& folder) {
  return prefix + " file has been created as follows:\r\n\r\nFile Name   " + name +
         "\r\n\r\nFolder         " + folder + "\r\n\r\n";
}

void ShowWrittenReport(Ui& ui, const ReportRequest& request, const ReportResult& result) {
  if (!result.written) return;
  const char* prefix = result.kind == OutputKind::Pdf ? "A PDF" : "An Excel";
  // A warning met on the way is said again last, where a scheduled run's log ends.
  std::string text = DataFileCreatedText(prefix, request.output.name, request.output.folder);
  for (const auto& warning : result.warnings) text += "Warning: " + warning + "\r\n";
  ui.message(text, kDataFileCreatedTitle, Buttons::Ok);
  ui.openDocument(*result.written);
}

}  // namespace tallis
