/*
 * Runs the read-only jobs and info commands: each builds a ReadingRun and lets PrepareRun load
 * settings and the company, then writes plain lines to the output stream and messages to the error
 * stream. jobs opens the connection, reads the active jobs and closes it before printing
 * tab-separated columns or regions with their sites. In info a problem sets a failed status, but
 * the remaining sections are still written.
 */
#include "app/info_commands.h"

#include <ostream>

#include "app/terminal_ui.h"
#include "core/app_state.h"
#include "core/named_file.h"
#include "data/job_list.h"
#include "models/company_connection.h"
#include "platform/credential_store.h"
#include "platform/files.h"
#include "platform/locale_format.h"
#include "platform/process.h"
#include "platform/text_codec.h"
#include "reports/read_feedback.h"
#include "sources/period_file.h"

namespace tallis {
namespace {

constexpr const char* kDateFormatHelp =
    "Let the program use its own date format when the locale's does not suit (default: stop)";

// The state and terminal of a command that only reads.
struct ReadingRun {
  // Members are built in declaration order: state is default-constructed first, then ui from
  // Answers, which is static because no member can be used yet.
  ReadingRun(const InfoOptions& o, std::ostream& out, std::ostream& err)
      : ui(Answers(o), err, out, ErrorStreamIsTerminal()) {
    state.Credentials = std::make_unique<InMemoryCredentialStore>();
    state.Locale = std::make_unique<SystemLocaleSource>();
  }
  static RunnerAnswers Answers(const InfoOptions& o) {
    RunnerAnswers answers;
    answers.changeDateFormat = o.changeDateFormat;
    return answers;
  }
  AppState state;
  TerminalUi ui;
};

// month must be 1 to 12, since it indexes kMonthNames from 0; RunInfoCommand clamps it first.
std::string MonthYear(int month, int year) {
  return std::string(kMonthNames[static_cast<size_t>(month - 1)]) + " " + std::to_string(year);
}

}  // namespace

CLI::App* AddJobsCommand(CLI::App& cli, InfoOptions& o) {
  auto* c = cli.add_subcommand(
      "jobs",
      "List the active sites of the company file: number, name and region header, "
      "separated by tabs");
  c->add_flag("--by-region", o.byRegion,
              "Each region (number and name) followed by its sites, indented; the sites without a "
              "region last");
  c->add_flag("--change-date-format", o.changeDateFormat, kDateFormatHelp);
  return c;
}

CLI::App* AddInfoCommand(CLI::App& cli, InfoOptions& o) {
  auto* c = cli.add_subcommand(
      "info",
      "Show the company, its financial year, the periods of the period workbook and the "
      "budget source a budget report would use");
  c->add_flag("--change-date-format", o.changeDateFormat, kDateFormatHelp);
  return c;
}

int RunJobsCommand(const InfoOptions& o, const RunOptions& run, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  ReadingRun r(o, out, err);
  if (const int status = PrepareRun(r.state, r.ui, run, in, err)) return status;
  OpenConnection(r.state, r.ui);
  // The jobs are read only when the connection opened.
  if (!r.state.Connected) return kExitFailed;
  const JobList jobs = ReadJobsTellingFailure(r.state, r.ui);
  // Closed before any output, so the connection is not held while writing.
  CloseConnection(r.state);
  if (jobs.jobCount() == 0) {
    err << "error: the company file lists no active jobs\n";
    return kExitFailed;
  }
  if (o.byRegion) {
    out << JobsByRegionText(jobs);
    return kExitWritten;
  }
  for (int i = 1; i <= jobs.jobCount(); ++i) {
    const Job& job = jobs.at(i);
    if (job.Header) continue;
    // A zero index leaves the third column empty.
    const int header = jobs.indexOfID(job.ParentID);
    // Shown with visible escapes: a tab or line feed in a name would break the columns.
    out << VisibleText(job.Number) << '\t' << VisibleText(job.Name) << '\t'
        << (header ? VisibleText(jobs.at(header).Name) : "") << '\n';
  }
  return kExitWritten;
}

std::string JobsByRegionText(const JobList& jobs) {
  // Shown with visible escapes: a tab or line feed in a name would break the lines.
  auto line = [&jobs](const char* indent, int index) {
    return indent + VisibleText(jobs.at(index).Number) + '\t' + VisibleText(jobs.at(index).Name) +
           '\n';
  };
  std::string text;
  for (int region : RegionsOf(jobs)) {
    text += line("", region);
    for (int site : SitesUnder(jobs, region)) text += line("  ", site);
  }
  const std::vector<int> alone = SitesWithoutRegion(jobs);
  // The heading appears only when some site has no region.
  if (!alone.empty()) text += "No region\n";
  for (int site : alone) text += line("  ", site);
  return text;
}

int RunInfoCommand(const InfoOptions& o, const RunOptions& run, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  ReadingRun r(o, out, err);
  if (const int status = PrepareRun(r.state, r.ui, run, in, err)) return status;
  const Settings& s = r.state.settings;
  out << "Company: " << VisibleText(r.state.DataFileCompanyName) << '\n'
      << "Company file: " << VisibleText(s.ODBCDataFile) << " (user " << VisibleText(s.ODBCUserID)
      << ")\n";
  const int year = s.CurrentYear;
  // "{year}" in the workbooks' names stands for the year shown.
  UseFilesOfYear(r.state.settings, run, year);
  // A first month outside 1 to 12 counts as 1. With first month 4 and year 2027 the line runs from
  // month 4 of 2026 to month 3 of 2027; with 1 it covers months 1 to 12 of 2027.
  const int first = s.FirstMonth >= 1 && s.FirstMonth <= 12 ? s.FirstMonth : 1;
  out << "Financial year: " << year << " (" << MonthYear(first, first == 1 ? year : year - 1)
      << " to " << MonthYear(first == 1 ? 12 : first - 1, year) << ")\n";

  // Stays written unless a check below fails; every section is printed either way, so one problem
  // does not hide the rest.
  int status = kExitWritten;
  if (s.OVKPDFile.empty()) {
    out << "Period workbook: none set (name one with --period-file)\n";
    status = kExitFailed;
  } else {
    out << "Period workbook: " << s.OVKPDPath << s.OVKPDFile << '\n';
    // Every period row, not a report's 12 or 24.
    auto periods = ReadPeriodFile(NamedFile{s.OVKPDPath, s.OVKPDFile}, 0, year, s.FirstMonth);
    if (!periods) {
      ShowFailure(r.ui, periods.failure());
      status = kExitFailed;
      // The rows of a workbook that is not valid are listed as written.
      periods = ReadPeriodRows(s.OVKPDPath + s.OVKPDFile, 0);
    }
    // Only rows that came from the workbook are listed, their first three cells printed as the
    // period and its start and end.
    if (periods)
      for (const Period& p : periods->periods)
        if (p.origin == PeriodOrigin::Workbook)
          out << "  period " << VisibleText(p.cells[0]) << ": " << VisibleText(p.cells[1]) << " to "
              << VisibleText(p.cells[2]) << '\n';
  }

  if (s.BudgetFile.empty()) {
    out << "Budgets: the company file's job budgets\n";
  } else {
    const std::filesystem::path budget = s.BudgetPath + s.BudgetFile;
    std::error_code ec;
    // The error_code overload keeps an unreadable path from throwing; it then counts as not found.
    const bool found = std::filesystem::is_regular_file(budget, ec);
    out << "Budgets: the budget workbook " << Utf8OfPath(budget) << (found ? "" : " (not found)")
        << '\n';
    if (!found) status = kExitFailed;
  }
  return status;
}

}  // namespace tallis
