#include "app/headless.h"

#include <unistd.h>

#include <iostream>

#include "core/app_state.h"
#include "ui/main_commands.h"
#include "core/settings_file.h"
#include "app/startup.h"
#include "app/terminal_ui.h"
#include "data/connection.h"
#include "data/sample_company.h"
#include "workbook/sample_workbooks.h"
#include "platform/credential_store.h"
#include "platform/files.h"
#include "platform/locale_format.h"
#include "reports/report_dispatch.h"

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
  c->add_flag("--replace", o.replace, "Replace an existing output file (default: keep it)");
  c->add_flag("--change-date-format", o.changeDateFormat,
              "Let the program use its own date format when the locale's does not suit "
              "(default: stop)");
  return c;
}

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
  return first >= 1 && last <= 12 && first <= last;
}

int RunSampleCommand(const SampleOptions& o) {
  const std::filesystem::path folder = std::filesystem::absolute(o.folder);
  const auto company = folder / kSampleCompanyFileName;
  std::string error = WriteSampleCompany(company, {o.jobs, o.records});
  if (!error.empty()) {
    std::cerr << "tallis-reports: cannot write " << company.string() << ": " << error << "\n";
    return 1;
  }
  error = WriteSampleWorkbooks(folder, company);
  if (!error.empty()) {
    std::cerr << "tallis-reports: cannot write the sample workbooks: " << error << "\n";
    return 1;
  }
  Settings settings;
  settings.ODBCMode = "Direct";
  settings.ODBCDriver = kBuiltInDriverName;
  settings.ODBCUserID = "Administrator";
  settings.ODBCDataFile = company.string();
  settings.ODBCProduct = (ExecutableFolder() / "tallis-reports").string();
  settings.OutputFilePath = (folder / "output").string() + "/";
  settings.OVKPDPath = folder.string() + "/";
  settings.OVKPDFile = kSamplePeriodFileName;
  settings.BudgetPath = folder.string() + "/";
  settings.BudgetFile = kSampleBudgetFileName;
  settings.CurrentYear = 2027;
  const auto settingsPath = folder / kSettingsFileName;
  error = WriteFileAtomically(settingsPath, SettingsFileBytes(settings));
  if (!error.empty()) {
    std::cerr << "tallis-reports: cannot write " << settingsPath.string() << ": " << error << "\n";
    return 1;
  }
  std::cout << "Wrote " << company.string() << "\n"
            << "Wrote " << (folder / kSamplePeriodFileName).string() << "\n"
            << "Wrote " << (folder / kSampleBudgetFileName).string() << "\n"
            << "Wrote " << settingsPath.string() << "\n";
  return 0;
}

int RunReportCommand(const ReportOptions& o, const std::string& settingsFile,
                     const RunOptions& run) {
  RunnerAnswers answers;
  if (!ParsePeriods(o.periods, answers.firstPeriod, answers.lastPeriod)) {
    std::cerr << "tallis-reports: --periods takes a period (1 to 12) or a range such as 1-8\n";
    return 2;
  }
  if (!o.jobs.empty()) {
    std::string item;
    for (char c : o.jobs + ",") {
      if (c == ',') {
        if (!item.empty()) answers.jobs.push_back(item);
        item.clear();
      } else if (c != ' ') {
        item += c;
      }
    }
  }
  answers.year = o.year;
  answers.range = o.range;
  if (answers.range.empty())  // "8" is one period; "1-8" (or none) the year to date
    answers.range = !o.periods.empty() && o.periods.find('-') == std::string::npos ? "MTH" : "YTD";
  answers.format = o.format;
  if (o.consolidate) answers.consolidate = true;
  if (o.separate) answers.consolidate = false;
  if (o.newPages) answers.newPages = true;
  if (o.onePage) answers.newPages = false;
  if (!o.name.empty()) answers.name = o.name;
  answers.output = o.output;
  answers.replace = o.replace;
  answers.changeDateFormat = o.changeDateFormat;

  AppState state;
  state.Credentials = std::make_unique<InMemoryCredentialStore>();
  state.Locale = std::make_unique<SystemLocaleSource>();
  TerminalUi ui(answers, std::cerr, std::cout, isatty(STDERR_FILENO) != 0);
  RunOptions prepared = run;
  prepared.settingsFile = settingsFile;
  if (const int status = PrepareRun(state, ui, prepared, std::cin, std::cerr)) return status;
  // The name given stands as the name last entered, which the budget report also uses.
  if (!o.name.empty()) state.ConsolidatedName = o.name;
  if (!state.settings.OutputFilePath.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(state.settings.OutputFilePath, ec);
  }
  const std::string year = o.year.empty() ? std::to_string(state.settings.CurrentYear) : o.year;
  ui.defaultOutputName = (o.code == "TRD"   ? "Trading-"
                          : o.code == "BGT" ? "Budget-"
                                            : "Consolidated-") +
                         year;
  ReportButtonClick(state, ui, o.code, RunReport);
  return ui.finish();
}

}  // namespace tallis
