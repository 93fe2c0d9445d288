/*
 * Adds the sample and report commands to the CLI11 parser and runs them without a window. A report
 * run first checks the options against each other, turns them into ReportAnswers and prepares the
 * state through PrepareRun. It then answers the report's dialogs in the callback given to
 * ReportButtonClick: job numbers are checked against the company file, the answers become
 * ReportChoices over the dialog's defaults, and CheckChoices either refuses them or yields the
 * request that RunReport writes.
 */
#include "app/headless.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <variant>

#include "app/job_numbers.h"
#include "app/startup.h"
#include "app/terminal_ui.h"
#include "core/app_state.h"
#include "core/settings_file.h"
#include "data/connection.h"
#include "data/job_list.h"
#include "data/sample_company.h"
#include "models/main_commands.h"
#include "platform/credential_store.h"
#include "platform/files.h"
#include "platform/locale_format.h"
#include "platform/process.h"
#include "platform/text_codec.h"
#include "reports/report_dispatch.h"
#include "workbook/sample_workbooks.h"

namespace tallis {

CLI::App* AddSampleCommand(CLI::App& cli, SampleOptions& o) {
  auto* c =
      cli.add_subcommand("sample", "Write the sample company file and a settings file for it");
  c->add_option("folder", o.folder, "Folder to write into")->required();
  c->add_option("--jobs", o.jobs, "Number of sites (default 20)")->check(CLI::Range(1, 100000));
  c->add_option("--records", o.records, "Journal records spread over the sites, for benchmarks")
      ->check(CLI::Range(1LL, 1000000000LL));
  return c;
}

CLI::App* AddReportCommand(CLI::App& cli, ReportOptions& o) {
  auto* c = cli.add_subcommand(
      "report",
      "Run a report without the window: TRD (Job Trading Report), BGT (Job Budget Report) or "
      "CONS (Consolidated Budget Report). The options answer the report's dialogs; a question "
      "without an option gets the safe answer. Exit status 0 only when a workbook was written.");
  // IsMember with ignore_case accepts any spelling such as "bgt"; the code below still compares
  // through UpperText, so nothing depends on the spelling kept.
  c->add_option("code", o.code, "TRD, BGT or CONS")
      ->required()
      ->transform(CLI::IsMember({"TRD", "BGT", "CONS"}, CLI::ignore_case));
  c->add_option("--jobs", o.jobs, "Job numbers separated by commas, or \"all\" (default: all)");
  c->add_option("--year", o.year, "Financial year, e.g. 2027 (default: as the dialog offers it)");
  c->add_option("--periods", o.periods, "Periods ticked: \"8\" or \"1-8\" (default: 1-12)");
  c->add_option("--range", o.range,
                "YTD, MTH or CMB (CMB only for BGT; default: MTH for one period, else YTD)")
      ->transform(CLI::IsMember({"YTD", "MTH", "CMB"}, CLI::ignore_case));
  c->add_option("--format", o.format, "TRD only: AO (actual only) or AB (actual plus budget)")
      ->transform(CLI::IsMember({"AO", "AB"}, CLI::ignore_case));
  c->add_flag("--consolidate", o.consolidate, "Consolidate the jobs into one section");
  c->add_flag("--separate", o.separate, "Do not consolidate (the default except for CONS)");
  c->add_flag("--new-pages", o.newPages, "Start each job on a new worksheet");
  c->add_flag("--one-page", o.onePage, "Put every job on one worksheet");
  c->add_option("--name", o.name, "Report name of a consolidated report");
  c->add_option(
      "--output", o.output,
      "Output workbook (default: the settings' output folder and a name from the report)");
  c->add_flag("--pdf", o.pdf,
              "Write the report's printed pages as a PDF file (named .pdf) instead of the "
              "workbook");
  c->add_flag("--replace", o.replace, "Replace an existing output file (default: keep it)");
  c->add_flag("--change-date-format", o.changeDateFormat,
              "Let the program use its own date format when the locale's does not suit "
              "(default: stop)");
  return c;
}

// Empty text succeeds and leaves first and last as the caller set them, which is how an absent
// --periods keeps 1 to 12. The used counts reject trailing text: "8x" stops after 1 of 2
// characters. "3-8" gives 3 and 8; "-3" and "1-" leave an empty part that makes stoi throw. The
// outputs are written before the final test, so after false they may hold parsed numbers.
bool ParsePeriods(const std::string& text, int& first, int& last) {
  if (text.empty()) return true;
  const auto dash = text.find('-');
  try {
    size_t used = 0;
    if (dash == std::string::npos) {
      first = last = std::stoi(text, &used);
      if (used != text.size()) return false;
    } else {
      first = std::stoi(text.substr(0, dash), &used);
      if (used != dash) return false;
      const std::string rest = text.substr(dash + 1);
      last = std::stoi(rest, &used);
      if (used != rest.size()) return false;
    }
  } catch (const std::exception&) {
    return false;
  }
  // Only the ends are tested: "0-5" fails on first, "8-13" on last, "8-3" on order.
  return first >= 1 && last <= 12 && first <= last;
}

int RunSampleCommand(const SampleOptions& o) {
  // Made absolute so the settings file names the company file and workbooks wherever a later run
  // starts from.
  const std::filesystem::path folder = std::filesystem::absolute(o.folder);
  const auto company = folder / kSampleCompanyFileName;
  std::string error = WriteSampleCompany(company, {o.jobs, o.records});
  if (!error.empty()) {
    std::cerr << "error: cannot write " << company.string() << ": " << error << "\n";
    return 1;
  }
  // Runs only after the company file was written; its path is handed to the workbook writer.
  error = WriteSampleWorkbooks(folder, company);
  if (!error.empty()) {
    std::cerr << "error: cannot write the sample workbooks: " << error << "\n";
    return 1;
  }
  Settings settings;
  settings.ODBCMode = "Direct";
  settings.ODBCDriver = kBuiltInDriverName;
  settings.ODBCUserID = "Administrator";
  settings.ODBCDataFile = company.string();
  settings.ODBCProduct = (ExecutableFolder() / "tallis-reports").string();
  // The folders end in "/" because folder and file name fields are joined by plain concatenation,
  // as RunInfoCommand does with OVKPDPath + OVKPDFile. The output folder is not created here;
  // RunReportCommand creates it before a report.
  settings.OutputFilePath = (folder / "output").string() + "/";
  settings.OVKPDPath = folder.string() + "/";
  settings.OVKPDFile = kSamplePeriodFileName;
  settings.BudgetPath = folder.string() + "/";
  settings.BudgetFile = kSampleBudgetFileName;
  settings.CurrentYear = 2027;
  const auto settingsPath = folder / kSettingsFileName;
  error = WriteFileAtomically(settingsPath, SettingsFileBytes(settings));
  if (!error.empty()) {
    std::cerr << "error: cannot write " << settingsPath.string() << ": " << error << "\n";
    return 1;
  }
  std::cout << "Wrote " << company.string() << "\n"
            << "Wrote " << (folder / kSamplePeriodFileName).string() << "\n"
            << "Wrote " << (folder / kSampleBudgetFileName).string() << "\n"
            << "Wrote " << settingsPath.string() << "\n";
  return 0;
}

namespace {

// Any code other than BGT or CONS falls to Trading; the parser already limits the code to TRD, BGT
// and CONS.
ReportKind KindOfCode(const std::string& code) {
  const std::string upper = UpperText(code);
  if (upper == "BGT") return ReportKind::Budget;
  if (upper == "CONS") return ReportKind::Consolidated;
  return ReportKind::Trading;
}

// The runner's answers to what the Report Options dialog would ask.
struct ReportAnswers {
  std::vector<std::string> jobs;  // job numbers; empty or "all" for every job offered
  int firstPeriod = 1, lastPeriod = 12;
  // Each optional left empty keeps the dialog's default in ChoicesFor.
  std::optional<PeriodRange> range;
  std::optional<bool> actualPlusBudget, consolidate, newPages;
  std::string year;  // "" keeps the dialog's choice
};

// Any other text gives nothing; RunReportCommand passes only a range that the parser and
// ReportUsageProblem accepted.
std::optional<PeriodRange> RangeOfText(const std::string& text) {
  const std::string upper = UpperText(text);
  if (upper == "YTD") return PeriodRange::YearToDate;
  if (upper == "MTH") return PeriodRange::Month;
  if (upper == "CMB") return PeriodRange::Combined;
  return std::nullopt;
}

// The dialog's choices as the runner's options set them; every job ticked unless some are named.
std::vector<std::string> OfferedJobNumbers(const JobList& jobs) {
  std::vector<std::string> offered;
  for (int j = 1; j <= jobs.JobCount(); ++j)
    if (!jobs.at(j).Header) offered.push_back(jobs.at(j).Number);  // headers are not offered
  return offered;
}

ReportChoices ChoicesFor(ReportKind kind, const ReportAnswers& answers, const JobList& jobs,
                         const AppState& state) {
  // Starts from the dialog's defaults, so only what the answers set is overridden.
  ReportChoices choices = DefaultChoices(kind, state.settings, state.Consolidate);
  const bool all =
      answers.jobs.empty() || (answers.jobs.size() == 1 && UpperText(answers.jobs[0]) == "ALL");
  // Numbers not matched were refused before the report started (NamedJobsProblem).
  const auto match = MatchJobNumbers(answers.jobs, OfferedJobNumbers(jobs));
  // Jobs are ticked in the job list's order, not in the order they were named, and headers are
  // never ticked.
  for (int j = 1; j <= jobs.JobCount(); ++j) {
    const Job& job = jobs.at(j);
    if (job.Header) continue;
    if (all ||
        std::find(match.numbers.begin(), match.numbers.end(), job.Number) != match.numbers.end())
      choices.jobNumbers.push_back(job.Number);
  }
  if (!answers.year.empty()) choices.yearText = answers.year;
  // All twelve are cleared first so only first to last remain: first 3 and last 8 tick indexes 2
  // to 7. The bounds test keeps an out-of-range answer from writing past the array.
  choices.periods.fill(false);
  for (int p = answers.firstPeriod; p <= answers.lastPeriod; ++p)
    if (p >= 1 && p <= 12) choices.periods[static_cast<size_t>(p - 1)] = true;
  if (answers.range) choices.option = *answers.range;
  if (answers.actualPlusBudget) choices.actualPlusBudget = *answers.actualPlusBudget;
  if (answers.consolidate) choices.consolidate = *answers.consolidate;
  if (answers.newPages) choices.newPages = *answers.newPages;
  return choices;
}

}  // namespace

// The checks run in a fixed order and the first problem found is returned, so a run with two
// problems reports one. The year test compares text: after the length and digit tests, "1900" <
// "1901" orders as the numbers would.
std::string ReportUsageProblem(const ReportOptions& o) {
  const std::string code = UpperText(o.code);
  const std::string range = UpperText(o.range);
  int first = 1, last = 12;
  if (!ParsePeriods(o.periods, first, last))
    return "--periods takes a period (1 to 12) or a range such as 1-8";
  // The year's first month may fall in the year before: 1901 is the first year with one.
  if (!o.year.empty() &&
      (o.year.size() != 4 || o.year.find_first_not_of("0123456789") != std::string::npos ||
       o.year < "1901"))
    return "--year takes a financial year such as 2027";
  if (!o.pdf && UpperText(o.output).ends_with(".PDF"))
    return "--output names a PDF file: add --pdf to write the report as a PDF";
  if (o.consolidate && o.separate) return "--consolidate and --separate exclude each other";
  if (o.newPages && o.onePage) return "--new-pages and --one-page exclude each other";
  // This branch returns before the range, format and --name checks below, so for CONS --name needs
  // no --consolidate.
  if (code == "CONS") {
    // The consolidated budget report always shows the twelve periods of the year in one section.
    for (const auto& [given, name] : {std::pair{!o.periods.empty(), "--periods"},
                                      {!o.range.empty(), "--range"},
                                      {!o.format.empty(), "--format"},
                                      {o.separate, "--separate"},
                                      {o.newPages, "--new-pages"},
                                      {o.onePage, "--one-page"}})
      if (given) return std::string(name) + " does not apply to CONS (it reports periods 1-12)";
    return {};
  }
  if (range == "CMB" && code != "BGT") return "--range CMB applies to BGT only";
  if (!o.format.empty() && code != "TRD") return "--format applies to TRD only";
  // One period is meant by MTH or CMB, or by no range with one period given: "--periods 8" alone
  // counts as one period, "--periods 1-8" alone as year to date.
  const bool singlePeriod =
      range == "MTH" || range == "CMB" || (range.empty() && !o.periods.empty() && first == last);
  // E.g. --range MTH --periods 1-8 parses to first 1 and last 8, and the message suggests 8.
  if (singlePeriod && first != last)
    return "--range " + (range.empty() ? std::string("MTH") : range) +
           " reports one period: give --periods as one number, e.g. " + std::to_string(last);
  // E.g. --periods 3-8 without a range is not one period and starts at 3, so the message asks for
  // 1-8.
  if (!singlePeriod && first != 1 && first != last)
    return "a year-to-date report starts at period 1: give --periods 1-" + std::to_string(last);
  if (!o.format.empty() && singlePeriod)
    return "--format applies to a year-to-date report (--range YTD) only";
  if (!o.name.empty() && !o.consolidate)
    return "--name names a consolidated report: add --consolidate";
  return {};
}

std::string NamedJobsProblem(const std::vector<std::string>& wanted, const JobList& jobs) {
  // No names, or the single word all in any case, means every offered job, so none can be missing.
  if (wanted.empty() || (wanted.size() == 1 && UpperText(wanted[0]) == "ALL")) return {};
  const auto offered = OfferedJobNumbers(jobs);
  return JobNumbersProblem(MatchJobNumbers(wanted, offered), offered);
}

int RunReportCommand(const ReportOptions& o, const std::string& settingsFile, const RunOptions& run,
                     const PdfSupport& pdf) {
  // Option problems are reported before PDF support, state or the company file are touched; status
  // 2 marks bad usage.
  if (const std::string problem = ReportUsageProblem(o); !problem.empty()) {
    std::cerr << "error: " << problem << "\n";
    return 2;
  }
  ReportAnswers answers;
  // The result is not checked because ReportUsageProblem already accepted the same text.
  ParsePeriods(o.periods, answers.firstPeriod, answers.lastPeriod);
  answers.jobs = SplitJobNumbers(o.jobs);
  answers.year = o.year;
  // "8" is one period; "1-8" (or none) the year to date.
  answers.range = o.range.empty() ? (!o.periods.empty() && o.periods.find('-') == std::string::npos
                                         ? PeriodRange::Month
                                         : PeriodRange::YearToDate)
                                  : RangeOfText(o.range);
  if (!o.format.empty()) answers.actualPlusBudget = UpperText(o.format) == "AB";
  if (o.consolidate) answers.consolidate = true;
  if (o.separate) answers.consolidate = false;
  if (o.newPages) answers.newPages = true;
  if (o.onePage) answers.newPages = false;

  if (o.pdf && !pdf) {
    std::cerr << "error: this program cannot write PDF files\n";
    return 1;
  }
  // The pointer is held to the end of the function, so whatever start set up stays alive while the
  // report is written; without --pdf nothing is started.
  const std::shared_ptr<void> pdfReady = o.pdf ? pdf.start() : nullptr;

  AppState state;
  state.Credentials = std::make_unique<InMemoryCredentialStore>();
  state.Locale = std::make_unique<SystemLocaleSource>();
  TerminalUi ui({o.output, o.replace, o.changeDateFormat, o.pdf}, std::cerr, std::cout,
                ErrorStreamIsTerminal(), pdf.open);
  // A copy, so the settings file passed in overrides the run's own without changing the caller's
  // options.
  RunOptions prepared = run;
  prepared.settingsFile = settingsFile;
  if (const int status = PrepareRun(state, ui, prepared, std::cin, std::cerr)) return status;
  // The name given stands as the name last entered, which the budget report also uses.
  if (!o.name.empty()) state.ConsolidatedName = o.name;
  if (!state.settings.OutputFilePath.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(state.settings.OutputFilePath, ec);
  }
  const ReportKind kind = KindOfCode(o.code);
  // Without --year the settings' current year names the output: BGT with CurrentYear 2027 defaults
  // to Budget-2027.
  const std::string year = o.year.empty() ? std::to_string(state.settings.CurrentYear) : o.year;
  ui.defaultOutputName = (kind == ReportKind::Trading  ? "Trading-"
                          : kind == ReportKind::Budget ? "Budget-"
                                                       : "Consolidated-") +
                         year;
  // Set inside the callback, which returns nothing, and read after ReportButtonClick to give
  // status 2.
  bool badUsage = false;
  ReportButtonClick(state, ui, kind, [&](AppState& st, Ui& u, ReportKind k) {
    if (!ReportCanStart(st, u, k)) return;
    const JobList jobs = ReadJobList(st, u);
    // A job number that is not in the company file is refused before the report runs.
    if (const std::string problem = NamedJobsProblem(answers.jobs, jobs); !problem.empty()) {
      std::cerr << "error: " << problem << "\n";
      badUsage = true;
      return EndUnstartedReport(u);
    }
    // CheckChoices yields either a ChoiceProblem or a ReportRequest; the problem case returns
    // first, so std::get below cannot throw.
    auto checked = CheckChoices(k, ChoicesFor(k, answers, jobs, st), st.settings);
    if (const auto* problem = std::get_if<ChoiceProblem>(&checked)) {
      // A dialog that would stay open cannot be answered again here: it counts as cancelled.
      ShowChoiceProblem(u, *problem);
      return EndUnstartedReport(u);
    }
    ReportRequest request = std::get<ReportRequest>(std::move(checked));
    // A trading report consolidated by the options, or any CONS report, needs a name; when neither
    // --name nor the state gives one, a default is used and reported on the error stream.
    if ((k == ReportKind::Trading && request.consolidate) || k == ReportKind::Consolidated) {
      if (st.ConsolidatedName.empty()) {
        st.ConsolidatedName = "Consolidated Report";
        std::cerr << "note: report name \"" << st.ConsolidatedName
                  << "\" (pass --name to choose one)\n";
      }
    }
    request.name = st.ConsolidatedName;
    RunReport(st, u, request, jobs);
  });
  if (badUsage) return 2;
  if (ui.toldAbout("may not read the table JobBudgets"))
    std::cerr << "note: this user may not read the company file's job budgets: name a budget "
                 "workbook with --budget-file instead\n";
  // The terminal UI turns what happened during the run into the exit status.
  return ui.finish();
}

}  // namespace tallis
