/*
 * Handles the main window's start-up connection and its report buttons. ConnectAtLoad connects
 * only long enough to read the company information, then leaves the run disconnected.
 * ReportButtonClick connects on demand and hands off to a runner. AskAndRunReport takes the user
 * through options, name and output target, then runs and records the report, ending early whenever
 * a step is cancelled.
 */
#include "models/main_commands.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "data/job_list.h"
#include "models/company_connection.h"
#include "models/company_info.h"
#include "models/output_file.h"
#include "models/printer_model.h"
#include "models/report_context_of.h"
#include "models/report_options.h"
#include "reports/run_report.h"

namespace tallis {

bool ConnectAtLoad(AppState& state, Ui& ui) {
  bool keepRunning = true;
  if (!state.Connected) {
    OpenConnection(state, ui);
    // The company information is read only when the connection opened; a refused date format makes
    // this return false.
    if (state.Connected) keepRunning = ReadCompanyInfo(state, ui);
    CloseConnection(state);
  }
  // Cleared in every case, so the next report button connects again.
  state.Connected = false;
  return keepRunning;
}

void ReportButtonClick(AppState& state, Ui& ui, ReportKind kind, const ReportRunner& run) {
  // One connection attempt; any error has already been shown by OpenConnection before the
  // please-connect message.
  if (!state.Connected) OpenConnection(state, ui);
  if (!state.Connected) {
    ui.message(kPleaseConnectText, {}, Buttons::Ok);
    return;
  }
  run(state, ui, kind);
}

void AskAndRunReport(AppState& state, Ui& ui, ReportKind kind) {
  if (!ReportCanStart(AccountRulesOf(state.settings), ui, kind)) return;
  // Read before the options dialog so that it can offer the jobs; a failed read offers none.
  const JobList jobs = ReadJobsTellingFailure(state, ui);
  ReportOptionsModel options(state, ui, kind);
  options.offerJobs(jobs);
  ui.reportOptions(options);
  if (!options.request) return EndUnstartedReport(ui);
  ReportRequest request = *options.request;
  if (AsksForReportName(request)) {
    ReportNameModel name(state);
    ui.reportName(name);
    if (!name.agreed) return EndUnstartedReport(ui);
  }
  // The name always comes from state.ConsolidatedName, whether or not the name dialog was shown.
  request.name = state.ConsolidatedName;
  const Settings& s = state.settings;
  // The consolidated budget report reads no journal, so it has no records to list.
  auto output = AskOutputTarget(ui, s.OutputFilePath, s.OutputFileName, state.ExcelVersion,
                                kind != ReportKind::Consolidated);
  if (!output) return EndUnstartedReport(ui);
  request.output = *output;
  const ReportResult result = RunReport(ReportContextOf(state), ui, request, jobs);
  // Remembered in the settings before the result is shown.
  RememberReport(state.settings, request, result);
  ShowWrittenReport(ui, request, result);
}

}  // namespace tallis
