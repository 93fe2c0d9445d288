/*
 * Adds the `report` command and runs it with no window, answering the report's dialogs from the
 * options. RunReportCommand first refuses options that make no sense. PrepareRun then reads the
 * settings, takes the password and proves the connection, and DatedOptions turns "current" and
 * "last" into numbers. The report then goes through ReportButtonClick, the same path the window's
 * button takes. In its callback, RequestOfOptions selects the sites, lays the options over the
 * dialog's default choices, checks them and names the report and its output. The exit status comes
 * from what the callback recorded and from whether a workbook was written or handed over.
 */
#include "app/report_command.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <variant>

#include "app/job_selection.h"
#include "app/output_option.h"
#include "app/run_dates.h"
#include "app/startup.h"
#include "app/terminal_ui.h"
#include "core/app_state.h"
#include "data/connection.h"
#include "data/job_list.h"
#include "models/company_connection.h"
#include "models/main_commands.h"
#include "models/output_file.h"
#include "models/report_context_of.h"
#include "models/report_options.h"
#include "platform/credential_store.h"
#include "platform/files.h"
#include "platform/locale_format.h"
#include "platform/process.h"
#include "platform/text_codec.h"
#include "reports/read_feedback.h"
#include "reports/run_report.h"

namespace tallis {

// Each option is bound to a field of `o`, so `o` must outlive the parsing. The code, range and
// format are checked against their fixed sets, ignoring case.
CLI::App* AddReportCommand(CLI::App& cli, ReportOptions& o) {
  auto* c = cli.add_subcommand(
      "report",
      "Run a report without the window: TRD (Job Trading Report), BGT (Job Budget Report) or "
      "CONS (Consolidated Budget Report). The options answer the report's dialogs; a question "
      "without an option gets the safe answer. Exit status 0 only when a workbook was written.");
  c->add_option("code", o.code, "TRD, BGT or CONS")
      ->required()
      ->transform(CLI::IsMember({"TRD", "BGT", "CONS"}, CLI::ignore_case));
  c->add_option("--jobs", o.jobs,
                "Job numbers separated by commas, or \"all\" (default: all); a region's number "
                "stands for its sites");
  c->add_option("--region", o.region,
                "One region's number or name: its sites, with the region's name as the title");
  c->add_option("--year", o.year,
                "Financial year, e.g. 2027, or \"current\": the year of the last period ended "
                "(default: as the dialog offers it)");
  c->add_option("--periods", o.periods,
                "Periods ticked: \"8\", \"1-8\", or \"last\": the last period of the period "
                "workbook ended before today, on the day after its last (default: 1-12)");
  c->add_option("--as-of", o.asOf,
                "The day taken as today for --periods last and --year current, to run a month "
                "again (default: the computer's date)")
      ->type_name("YYYY-MM-DD");
  // Only the three names are checked here; whether CMB suits the report asked for is left to
  // ReportUsageProblem.
  c->add_option("--range", o.range,
                "YTD, MTH or CMB (CMB only for BGT; default: MTH for one period, else YTD)")
      ->transform(CLI::IsMember({"YTD", "MTH", "CMB"}, CLI::ignore_case));
  c->add_option("--format", o.format, "TRD only: AO (actual only) or AB (actual plus budget)")
      ->transform(CLI::IsMember({"AO", "AB"}, CLI::ignore_case));
  // Both flags of each pair can be given at once; the parser does not exclude them, and
  // ReportUsageProblem judges options that contradict each other.
  c->add_flag("--consolidate", o.consolidate, "Consolidate the jobs into one section");
  c->add_flag("--separate", o.separate, "Do not consolidate (the default except for CONS)");
  c->add_flag("--new-pages", o.newPages, "Start each job on a new worksheet");
  c->add_flag("--one-page", o.onePage, "Put every job on one worksheet");
  c->add_option("--name", o.name,
                "Report name of a consolidated report, or the title of a report of separate "
                "sites");
  c->add_option(
      "--output", o.output,
      "Output workbook (default: the settings' output folder and a name from the report)");
  c->add_flag("--pdf", o.pdf,
              "Write the report's printed pages as a PDF file (named .pdf) instead of the "
              "workbook");
  c->add_flag("--transactions", o.transactions,
              "Add the sheet \"Transactions\": every journal record behind the figures, as a "
              "table with filter buttons, each account line linked to its first record (TRD and "
              "BGT workbooks only)");
  c->add_flag("--replace", o.replace, "Replace an existing output file (default: keep it)");
  c->add_flag("--change-date-format", o.changeDateFormat,
              "Let the program use its own date format when the locale's does not suit "
              "(default: stop)");
  return c;
}

JobSelection SelectedJobs(const ReportOptions& o, const JobList& jobs) {
  // When --region is given it decides the sites here and --jobs is not read. With no region,
  // NamedJobs gives an empty list for "all", which SelectJobs gets in place of names.
  return o.region.empty() ? SelectJobs(NamedJobs(o), jobs) : SelectRegion(o.region, jobs);
}

namespace {

// A check of the Report Options dialog that failed, in the command line's words: the dialog's
// own text asks for a choice that nobody can make here.
std::string ChoiceProblemStatement(ChoiceProblem problem, const Settings& s,
                                   const std::string& yearText) {
  // ChoiceProblem::NoPeriod breaks out of the switch, so its text is the one returned after it.
  switch (problem) {
    case ChoiceProblem::NoJob:
      return "there is no site to report: the company file lists no active job that is not a "
             "region";
    case ChoiceProblem::NoYear:
      return "no financial year to report: give one with --year, e.g. --year 2027";
    case ChoiceProblem::PeriodFileYear:
      // The dialog's own text for this case comes first, then the workbook the settings name and
      // the year asked for, then a hint to name each year's workbook with {year}.
      return PlainStatement(PeriodFileYearText()) + " The period workbook " + s.OVKPDFile +
             " is not named for " + yearText +
             ": name that year's workbook with --period-file, e.g. --period-file "
             "'OVKPD{year}.xlsx'.";
    case ChoiceProblem::NoPeriod:
      break;
  }
  return "no period to report: give them with --periods, e.g. --periods 1-8";
}

// The run's request from the options, or the exit status of a run that cannot make one (the
// user was told why).
std::variant<ReportRequest, int> RequestOfOptions(const ReportOptions& o, AppState& state, Ui& ui,
                                                  ReportKind kind, const JobList& jobs) {
  // A job or region that is not in the company file is refused before the report runs.
  const JobSelection selection = SelectedJobs(o, jobs);
  // An unknown job or region is bad usage (exit 2). The report is still ended as unstarted, so the
  // UI closes it as it would for a cancelled dialog.
  if (!selection.problem.empty()) {
    std::cerr << "error: " << selection.problem << "\n";
    EndUnstartedReport(ui);
    return kExitBadUsage;
  }
  // The defaults use the company's consolidate setting. The options replace only what they set,
  // and the offered list is what "all" stands for.
  const ReportChoices choices =
      ChoicesOfOptions(o, DefaultChoices(kind, state.settings, state.Consolidate),
                       OfferedJobs(jobs), selection.sites);
  // CheckChoices gives either the problem the dialog would show or a finished request, never both.
  auto checked = CheckChoices(kind, choices, state.settings.OVKPDFile, state.settings.FirstMonth);
  if (const auto* problem = std::get_if<ChoiceProblem>(&checked)) {
    // A dialog that would stay open cannot be answered again here: it counts as cancelled.
    ui.message(ChoiceProblemStatement(*problem, state.settings, choices.yearText), {}, Buttons::Ok,
               Icon::Critical);
    EndUnstartedReport(ui);
    return kExitFailed;
  }
  ReportRequest request = std::get<ReportRequest>(std::move(checked));
  // Only a request that asks for a report name gets one. A --name given has already been stored in
  // state.ConsolidatedName by RunReportCommand, so this fills in only when none exists. The
  // region's name is used if one was chosen, else "Consolidated Report".
  if (AsksForReportName(request) && state.ConsolidatedName.empty()) {
    // A region chosen names what is reported.
    state.ConsolidatedName =
        selection.regionName.empty() ? "Consolidated Report" : selection.regionName;
    std::cerr << "note: report name \"" << state.ConsolidatedName
              << "\" (pass --name to choose one)\n";
  }
  // The name always comes from the state, so a name set by an earlier report in the same state is
  // reused.
  request.name = state.ConsolidatedName;
  // A report of separate sites is titled by the name given, else by the region named.
  request.title = o.name.empty() ? selection.regionName : o.name;
  // The year only shapes the default output name. After DatedOptions, "--year current" has become
  // a number such as "2027". An empty --year falls back to the settings' current year.
  const std::string year = o.year.empty() ? std::to_string(state.settings.CurrentYear) : o.year;
  // An --output given replaces the default folder and name built from the settings and the report.
  request.output = OutputOfOptions(o, state.settings.OutputFilePath, DefaultOutputName(kind, year),
                                   state.ExcelVersion);
  // A name the UI refuses ends the run before any folder is made.
  if (!OutputNameAccepted(ui, request.output.name, state.ExcelVersion)) {
    EndUnstartedReport(ui);
    return kExitFailed;
  }
  // MakeOutputFolder gives a reason only on failure; that reason is shown as a critical message
  // and the report ends unstarted.
  if (const auto why = MakeOutputFolder(request.output)) {
    ui.message(*why, {}, Buttons::Ok, Icon::Critical);
    EndUnstartedReport(ui);
    return kExitFailed;
  }
  return request;
}

}  // namespace

// Each return before PrepareRun comes from checks of the options alone, with nothing read yet.
int RunReportCommand(const ReportOptions& o, const std::string& settingsFile, const RunOptions& run,
                     const PdfSupport& pdf, std::optional<Date> clockToday,
                     std::istream* passwordInput, const ReportSink* sink) {
  // All three checks are computed, but only the first non-empty problem is printed; each gives
  // exit 2.
  for (const std::string& problem :
       {ReportUsageProblem(o), OutputUsageProblem(o), FileNamesUsageProblem(run)})
    if (!problem.empty()) {
      std::cerr << "error: " << problem << "\n";
      return kExitBadUsage;
    }
  // A PdfSupport without PDF ability makes --pdf a failure (exit 1), not bad usage.
  if (o.pdf && !pdf) {
    std::cerr << "error: this program cannot write PDF files\n";
    return kExitFailed;
  }
  // The handle returned by pdf.start() is held until the function returns; without --pdf nothing
  // is started.
  const std::shared_ptr<void> pdfReady = o.pdf ? pdf.start() : nullptr;

  AppState state;
  state.Credentials = std::make_unique<InMemoryCredentialStore>();
  state.Locale = std::make_unique<SystemLocaleSource>();
  // The terminal UI writes its messages to the error stream. --change-date-format supplies its
  // answer to the date-format question.
  TerminalUi ui({o.changeDateFormat}, std::cerr, std::cout, ErrorStreamIsTerminal(), pdf.open);
  // The settings file given as a parameter replaces the one in `run`; the copy leaves the caller's
  // options unchanged.
  RunOptions prepared = run;
  prepared.settingsFile = settingsFile;
  // A non-zero status from PrepareRun is already explained on the error stream, so it is returned
  // as it stands.
  if (const int status =
          PrepareRun(state, ui, prepared, passwordInput ? *passwordInput : std::cin, std::cerr))
    return status;
  const ReportKind kind = KindOfCode(o.code);
  // The year text of the default choices is the year the dialog would offer; DatedOptions falls
  // back to it when --year is empty.
  const RunDates runDates{run, DefaultChoices(kind, state.settings, state.Consolidate).yearText,
                          clockToday};
  const auto dated = DatedOptions(o, runDates, state, ui, std::cerr);
  // DatedOptions has already told the user why the dates could not be settled.
  if (!dated) return ui.finish(false);
  // The name given stands as the name last entered, which the budget report also uses.
  if (!o.name.empty()) state.ConsolidatedName = o.name;
  // Making the settings' output folder does not report failure here. The request's own folder is
  // made and checked later by MakeOutputFolder.
  if (!state.settings.OutputFilePath.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(PathFromUtf8(state.settings.OutputFilePath), ec);
  }
  // The status starts as a failure. Only a RequestOfOptions stop overwrites it, and the report's
  // own outcome is read from `result` instead.
  int status = kExitFailed;
  ReportResult result;
  ReportButtonClick(state, ui, kind, [&](AppState& st, Ui& u, ReportKind k) {
    // Returning early from the callback leaves `status` and `result` as they were, so the run ends
    // as not written.
    if (!ReportCanStart(AccountRulesOf(st.settings), u, k)) return;
    // The sites are chosen from the same state of the company file that the report reads: a
    // site's records moved to a new job meanwhile would otherwise drop out of "all".
    std::unique_ptr<HeldView> view;
    // Holding one view of the company file keeps the job list and the report reading the same
    // data. Failing to get it is shown and nothing else happens.
    try {
      if (st.DbConnection) view = st.DbConnection->holdOneView();
    } catch (const DbError& e) {
      u.message(NoOneViewText(e), {}, Buttons::Ok, Icon::Critical);
      return;
    }
    // A job list that could not be read is told about; nothing of the dialog follows.
    auto read = ReadJobList(st.DbConnection.get());
    if (!read) {
      ShowFailure(u, read.failure());
      EndUnstartedReport(u);
      return;
    }
    const JobList& jobs = *read;
    auto request = RequestOfOptions(*dated, st, u, k, jobs);
    // The int alternative is an exit status from a request that could not be built; the user has
    // already been told why.
    if (const int* stopped = std::get_if<int>(&request)) {
      status = *stopped;
      return;
    }
    // With a sink, RunReport hands the laid-out report to it instead of writing it.
    result = RunReport(ReportContextOf(st), u, std::get<ReportRequest>(request), jobs, sink);
  });
  // Bad usage is returned as it stands. Every other ending goes through ui.finish, so warnings and
  // failures are summed up there.
  if (status == kExitBadUsage) return status;
  // A run stopped because job budgets could not be read adds a hint toward a budget workbook.
  if (result.stop == ReportStop::JobBudgetsDenied)
    std::cerr << "note: this user may not read the company file's job budgets: name a budget "
                 "workbook with --budget-file instead\n";
  if (result.written) ui.tellWritten(*result.written);
  // A report handed to the sink counts as done just as a written workbook does.
  return ui.finish(result.written.has_value() || result.handedOver);
}

}  // namespace tallis
