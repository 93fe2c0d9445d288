// A scheduled run: only options and TALLIS_PASSWORD, the sample's files, no settings file written.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <sstream>

#include "app/info_commands.h"
#include "app/report_command.h"
#include "app/sample_command.h"
#include "core/settings_file.h"
#include "sample/sample_company.h"
#include "sample/sample_workbooks.h"
#include "support/environment.h"
#include "support/report_fixture.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "xlsx/workbook_writer.h"

namespace tallis {
namespace {

// Every test shares one temporary folder, made once for the suite. It holds the sample company,
// its period and budget workbooks, and the "out" folder all reports go to, so each report is given
// its own output name. folder_ is created in SetUpTestSuite and deleted in TearDownTestSuite. The
// test that edits company data works on a copy.
class ScheduledRun : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test::TempFolder;
    // XDG_CONFIG_HOME is pointed into the temporary folder before anything runs, so configuration
    // looked up through that variable is the test's own and not the user's.
    test::SetEnvironment("XDG_CONFIG_HOME", (*folder_ / "config").string());
    SampleOptions sample;
    sample.folder = (*folder_ / "sample").string();
    // The sample command's printout is captured only to keep it out of the test log.
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunSampleCommand(sample), 0);
    testing::internal::GetCapturedStdout();
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  // The password variable is removed after each test, so a test that sets none, such as the
  // settings test, does not inherit the previous one's.
  void TearDown() override { test::UnsetEnvironment(kPasswordVariable); }

  static std::filesystem::path Sample(const std::string& name) {
    return *folder_ / "sample" / name;
  }

  // What `jobs` prints to the restricted user, its sites grouped by region or not.
  static std::string JobsText(bool byRegion) {
    // KitchenOptions names no password, so the Kitchen user's password comes from
    // kPasswordVariable.
    test::SetEnvironment(kPasswordVariable, "Kitchen27");
    std::istringstream in;
    std::ostringstream out, err;
    InfoOptions info;
    info.changeDateFormat = true;
    info.byRegion = byRegion;
    EXPECT_EQ(RunJobsCommand(info, KitchenOptions(), in, out, err), 0) << err.str();
    return out.str();
  }
  // Options naming every file, over a settings path where there is no file.
  static RunOptions KitchenOptions() {
    RunOptions o;
    // The settings path lies in the folder's root, where nothing is written, so a test can check
    // afterwards that it was not created.
    o.settingsFile = (*folder_ / kSettingsFileName).string();
    o.companyFile = Sample(kSampleCompanyFileName).string();
    o.user = "Kitchen";
    o.periodFile = Sample(kSamplePeriodFileName).string();
    o.budgetFile = Sample(kSampleBudgetFileName).string();
    return o;
  }

  struct Result {
    int status;
    std::string err;
  };
  // Writes one report to out/name, replacing any earlier workbook there, and returns its status
  // with all the command wrote to standard error. A name with a slash puts the report in a
  // subfolder, and the tests find the workbook at the name plus ".XLSX". Standard output is
  // captured only to be dropped.
  static Result Report(ReportOptions report, const RunOptions& run, const std::string& name) {
    report.changeDateFormat = true;
    report.output = (*folder_ / "out" / name).string();
    report.replace = true;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = RunReportCommand(report, run.settingsFile, run);
    testing::internal::GetCapturedStdout();
    return {status, testing::internal::GetCapturedStderr()};
  }

  static test::TempFolder* folder_;
};
test::TempFolder* ScheduledRun::folder_ = nullptr;

// From the options and the password variable alone, the restricted user writes the trading, budget
// and consolidated reports, and no settings file appears.
TEST_F(ScheduledRun, TheRestrictedUserWritesAllThreeReportsFromOptionsAlone) {
  test::SetEnvironment(kPasswordVariable, "Kitchen27");
  const RunOptions run = KitchenOptions();
  ReportOptions trd;
  trd.code = "TRD";
  trd.format = "AB";
  trd.periods = "1-8";
  ReportOptions bgt;
  bgt.code = "BGT";
  bgt.periods = "8";
  ReportOptions cons;
  cons.code = "CONS";
  cons.name = "All sites";
  // Each report's figures for Albany Cafe, or the consolidated result, are those the reference
  // dumps hold (and tests/reference/*.check work out from the sample's postings).
  struct Figure {
    int row, column;  // from 1
    const char* text;
  };
  // The summaries' rows are counted from Albany Cafe's (row 1), under the attention list.
  struct Case {
    ReportOptions report;
    const char* name;
    const char* anchor;  // none: rows from the sheet's first
    std::vector<Figure> figures;
  } cases[] = {
      {trd,
       "trading",
       "Albany Cafe (N101)",
       // Actual P1-P8; the full year with budgets in the fourth table, 87 rows on.
       {{1, 1, "N101"}, {1, 3, "476833.67"}, {88, 3, "692835.67"}, {88, 6, "306810.66"}}},
      {bgt,
       "budget",
       "Albany Cafe (N101)",
       {{1, 1, "N101"}, {1, 3, "54023.58"}, {1, 4, "48001"}, {1, 5, "6022.58"}}},
      {cons, "cons", nullptr, {{45, 2, "Consolidated Result"}, {45, 15, "4173888"}}},
  };
  for (const auto& c : cases) {
    const auto r = Report(c.report, run, c.name);
    EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
    const auto written = *folder_ / "out" / (std::string(c.name) + ".XLSX");
    ASSERT_TRUE(std::filesystem::exists(written)) << c.name;
    const test::Grid g = test::ReadGrid(written, 1, 20);
    // Figure rows count from the anchor row as 1, and FindFigureRow counts from 1, so the grid
    // index is first + row - 2. For example, an anchor at sheet row 10 puts figure row 88 at index
    // 96. With no anchor first is 1, so consolidated row 45 is index 44.
    const int first = c.anchor ? test::FindFigureRow(g, c.anchor) : 1;
    // A result that is not positive means the anchor was not found, and the case stops before any
    // indexing.
    ASSERT_GT(first, 0) << c.name;
    for (const auto& f : c.figures) {
      const auto row = static_cast<size_t>(first + f.row - 2);
      // The size is asserted first, so a short sheet fails the case instead of being indexed past
      // its end.
      ASSERT_GT(g.size(), row) << c.name;
      EXPECT_EQ(g[row][static_cast<size_t>(f.column - 1)], f.text)
          << c.name << " row " << f.row << " column " << f.column;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(run.settingsFile));
}

// The month's three reports from the same options each month: only the day taken as today
// changes, as cron's clock would change it.
TEST_F(ScheduledRun, TheSameOptionsWriteEachMonthsReports) {
  // The file names carry {year} and the reports ask for the current year. So the asOf date decides
  // both the financial year and which workbooks are opened.
  test::SetEnvironment(kPasswordVariable, "Kitchen27");
  RunOptions run = KitchenOptions();
  run.periodFile = Sample("OVKPD{year}.xlsx").string();
  run.budgetFile = Sample("Budgets{year}.xlsx").string();
  // Every report takes the current year as of the given day. Trading and budget take the last
  // period that has ended, with trading year-to-date in format AB. The consolidated report takes
  // no period option and is titled "All sites".
  auto monthly = [](const char* code, const char* asOf) {
    ReportOptions o;
    o.code = code;
    o.year = "current";
    if (std::string(code) != "CONS") o.periods = "last";
    if (std::string(code) == "TRD") {
      o.range = "YTD";
      o.format = "AB";
    }
    if (std::string(code) == "CONS") o.name = "All sites";
    o.asOf = asOf;
    return o;
  };
  struct Month {
    const char* asOf;
    const char* note;
    const char* budgetPeriod;    // the budget report's heading
    const char* tradingColumnK;  // period 9's column: actual once the period has ended
  } months[] = {
      {"2026-12-02", "note: period 8 of 2027, 28/10/2026 to 24/11/2026\n",
       "Period: 28/10/2026 to 24/11/2026", "Bgt"},
      {"2027-01-02", "note: period 9 of 2027, 25/11/2026 to 29/12/2026\n",
       "Period: 25/11/2026 to 29/12/2026", "Act"},
  };
  for (const auto& m : months) {
    // "2026-12-02" gives the subfolder "2026-12/", so each month's three reports are kept apart.
    const std::string month = std::string(m.asOf).substr(0, 7) + "/";
    for (const char* code : {"TRD", "BGT", "CONS"}) {
      const auto r = Report(monthly(code, m.asOf), run, month + code);
      EXPECT_EQ(r.status, 0) << m.asOf << " " << code << ": " << r.err;
      // The note on standard error names the period chosen. On 2 December 2026 period 9 (to
      // 29/12/2026) has not ended, so period 8 is reported; on 2 January 2027 it has, so period 9
      // is.
      EXPECT_NE(r.err.find(m.note), std::string::npos) << m.asOf << " " << code << ": " << r.err;
    }
    const auto out = *folder_ / "out" / month;
    // Indices count from 0, so [5][10] is column K. Beside it, period 8's heading and its Act and
    // Bgt columns stay the same in both months.
    const test::Grid trading = test::ReadGrid(out / "TRD.XLSX", 2, 15);
    ASSERT_GE(trading.size(), 9u) << m.asOf;
    EXPECT_EQ(trading[4][9], "P8") << m.asOf;
    EXPECT_EQ(trading[5][9], "Act") << m.asOf;
    EXPECT_EQ(trading[5][10], m.tradingColumnK) << m.asOf;
    EXPECT_EQ(trading[5][11], "Bgt") << m.asOf;
    // Period 1 had ended by both dates, so its figure does not change.
    EXPECT_EQ(trading[8][2], "41302.53") << m.asOf;  // Albany's food sales in period 1
    const test::Grid budget = test::ReadGrid(out / "BGT.XLSX", 1, 20);
    ASSERT_GE(budget.size(), 3u) << m.asOf;
    // The heading is compared up to the ten characters of ": Actual P" that follow the period's
    // dates.
    EXPECT_EQ(budget[2][0].substr(0, std::string(m.budgetPeriod).size() + 10),
              m.budgetPeriod + std::string(": Actual P"))
        << m.asOf;
    // The consolidated report is the whole year's, the same each month.
    const test::Grid cons = test::ReadGrid(out / "CONS.XLSX", 1, 20);
    ASSERT_GE(cons.size(), 44u) << m.asOf;
    EXPECT_EQ(cons[44][1], "Consolidated Result") << m.asOf;
    EXPECT_EQ(cons[44][14], "4173888") << m.asOf;
  }
  // The first month's budget figures are period 8's (Albany Cafe under its region's heading).
  const test::Grid budget = test::ReadGrid(*folder_ / "out" / "2026-12" / "BGT.XLSX", 1, 20);
  ASSERT_GE(budget.size(), 8u);
  // FindFigureRow counts from 1, hence the minus 1. A result of 0 or less wraps to a huge size_t,
  // which the assertion below rejects.
  const auto albany = static_cast<size_t>(test::FindFigureRow(budget, "Albany Cafe (N101)") - 1);
  ASSERT_LT(albany, budget.size());
  EXPECT_EQ(budget[albany][0], "N101");
  EXPECT_EQ(budget[albany][2], "54023.58");
  EXPECT_EQ(budget[albany][3], "48001");
}

// A period workbook of the year ending in March 2028: 4, 4 and 5 weeks from 1 April 2027.
void Write2028Periods(const std::filesystem::path& path) {
  using namespace std::chrono;
  // Twelve periods in a 4-4-5 pattern. Each ends 7 × weeks − 1 days after it starts and the next
  // starts a day later, so period 1 runs from 1 April to 28 April 2027. The last is set to end on
  // 31 March 2028 whatever the pattern gives.
  const int weeks[] = {4, 4, 5, 4, 4, 5, 4, 4, 5, 4, 4, 5};
  // Dates are stored as spreadsheet serials, the days since 30 December 1899, and shown with a
  // dd/mm/yyyy format.
  auto serial = [](sys_days d) {
    return static_cast<double>((d - sys_days(year(1899) / December / 30)).count());
  };
  WorkbookWriter w;
  w.setText(1, 1, "Period");
  w.setText(1, 2, "From");
  w.setText(1, 3, "To");
  sys_days start = year(2027) / April / 1;
  for (int p = 0; p < 12; ++p) {
    const sys_days end =
        p == 11 ? sys_days(year(2028) / March / 31) : start + days(7 * weeks[p] - 1);
    // Row 1 holds the headings, so period p+1 goes in row p+2.
    w.setNumber(2 + p, 1, p + 1);
    w.setNumber(2 + p, 2, serial(start));
    w.setNumberFormat(2 + p, 2, "dd/mm/yyyy");
    w.setNumber(2 + p, 3, serial(end));
    w.setNumberFormat(2 + p, 3, "dd/mm/yyyy");
    start = end + days(1);
  }
  // A failed ASSERT here returns only from this helper; the calling test goes on.
  ASSERT_TRUE(test::Succeeded(w.save(path)));
}

// The period workbooks are named by a {year} template in their own folder. At first only 2027's
// exists there, as a copy of the sample's, so dates around 31 March 2027 show the run with 2028's
// workbook absent and then present.
TEST_F(ScheduledRun, InTheNewYearsFirstWeeksTheYearBeforeIsReported) {
  test::SetEnvironment(kPasswordVariable, "Kitchen27");
  const auto periods = *folder_ / "periods";
  std::filesystem::create_directories(periods);
  std::filesystem::copy_file(Sample(kSamplePeriodFileName), periods / "OVKPD2027.xlsx",
                             std::filesystem::copy_options::overwrite_existing);
  RunOptions run = KitchenOptions();
  run.periodFile = (periods / "OVKPD{year}.xlsx").string();
  ReportOptions bgt;
  bgt.code = "BGT";
  bgt.year = "current";
  bgt.periods = "last";
  bgt.asOf = "2027-04-02";
  // The year-end pack on 2 April: no period of 2028 can have ended yet, so the last period of
  // 2027 is reported without the new year's workbook, with a word that it is needed.
  const auto yearEnd = Report(bgt, run, "year-end");
  // Status 0 with a warning rather than an error: the report is written while 2028's workbook is
  // only named.
  EXPECT_EQ(yearEnd.status, 0) << yearEnd.err;
  EXPECT_NE(yearEnd.err.find("note: period 12 of 2027, 24/02/2027 to 31/03/2027\n"),
            std::string::npos)
      << yearEnd.err;
  EXPECT_NE(yearEnd.err.find("warning: The period workbook of 2028 (" +
                             (periods / "OVKPD2028.xlsx").string() + ") is not made yet"),
            std::string::npos)
      << yearEnd.err;
  const test::Grid yearEndBudget = test::ReadGrid(*folder_ / "out" / "year-end.XLSX", 1, 20);
  ASSERT_GE(yearEndBudget.size(), 3u);
  EXPECT_EQ(yearEndBudget[2][0],
            "Period: 24/02/2027 to 31/03/2027: Actual P12 2027 against budget "
            "P12 2027 and previous year P12 2026");

  // 29 days after the year's last day a period of 2028 may have ended: the run stops, saying
  // which year's workbook must be made.
  bgt.asOf = "2027-04-29";
  // By 29 April the missing workbook may hold an ended period. So the run fails with status 1,
  // names the file and the year, and writes no report.
  const auto missing = Report(bgt, run, "new-year-missing");
  EXPECT_EQ(missing.status, 1) << missing.err;
  EXPECT_NE(missing.err.find("The OVK Period file " + (periods / "OVKPD2028.xlsx").string() +
                             " does not exist."),
            std::string::npos)
      << missing.err;
  EXPECT_NE(missing.err.find("The period workbook of the financial year 2028 must be made"),
            std::string::npos)
      << missing.err;
  EXPECT_FALSE(std::filesystem::exists(*folder_ / "out" / "new-year-missing.XLSX"));

  bgt.asOf = "2027-04-02";
  // With 2028's workbook in place, 2 April still reports 2027's period 12, now without the
  // warning.
  Write2028Periods(periods / "OVKPD2028.xlsx");
  const auto before = Report(bgt, run, "new-year");
  EXPECT_EQ(before.status, 0) << before.err;
  EXPECT_NE(before.err.find("note: period 12 of 2027, 24/02/2027 to 31/03/2027\n"),
            std::string::npos)
      << before.err;
  EXPECT_EQ(before.err.find("is not made yet"), std::string::npos) << before.err;
  const test::Grid budget = test::ReadGrid(*folder_ / "out" / "new-year.XLSX", 1, 20);
  ASSERT_GE(budget.size(), 3u);
  EXPECT_EQ(budget[2][0],
            "Period: 24/02/2027 to 31/03/2027: Actual P12 2027 against budget P12 "
            "2027 and previous year P12 2026");

  // Once the new year's first period has ended (the day after its last), it is the new year's;
  // 2028 has no postings.
  bgt.asOf = "2027-04-29";
  // Period 1 of 2028 ended on 28 April, so on 29 April it is the last ended period and is
  // reported.
  const auto after = Report(bgt, run, "new-year-p1");
  EXPECT_NE(after.err.find("note: period 1 of 2028, 01/04/2027 to 28/04/2027\n"), std::string::npos)
      << after.err;

  // With the year given, a year none of whose periods has ended is said so.
  bgt.year = "2028";
  bgt.asOf = "2027-04-02";
  const auto none = Report(bgt, run, "new-year-none");
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("error: no period of 2028 has ended by 02/04/2027 (its period 1 ends on "
                          "28/04/2027) in the period workbook " +
                          (periods / "OVKPD2028.xlsx").string() + "\n"),
            std::string::npos)
      << none.err;
}

// Kitchen may not read the company file's job budgets. With no budget workbook, the run stops with
// status 1, says why, suggests --budget-file and writes no workbook.
TEST_F(ScheduledRun, WhatTheUserMayNotReadIsToldAndNoBudgetIsMadeUp) {
  test::SetEnvironment(kPasswordVariable, "Kitchen27");
  RunOptions run = KitchenOptions();
  // The name is emptied, and noBudgetFile asks for the company file's job budgets in its place.
  run.budgetFile.clear();
  run.noBudgetFile = true;  // the job budgets, which Kitchen may not read
  ReportOptions bgt;
  bgt.code = "BGT";
  bgt.periods = "8";
  const auto r = Report(bgt, run, "budget-restricted");
  EXPECT_EQ(r.status, 1) << r.err;
  // Only these two statements, whatever the locale adds before them.
  const std::string told =
      "error: The job budgets could not be read from the company file, so the report has "
      "stopped. [Tallis Company File] This user may not read the table JobBudgets.\n"
      "note: this user may not read the company file's job budgets: name a budget workbook with "
      "--budget-file instead\n"
      "error: no workbook was written\n";
  // Only the tail is compared, so lines written before these do not matter. The size assertion
  // keeps substr in range.
  ASSERT_GE(r.err.size(), told.size()) << r.err;
  EXPECT_EQ(r.err.substr(r.err.size() - told.size()), told);
  EXPECT_FALSE(std::filesystem::exists(*folder_ / "out" / "budget-restricted.XLSX"));
}

// A wrong password gives the connection error exactly once. It never echoes the password and shows
// no "Click OK" text or empty line.
TEST_F(ScheduledRun, AWrongPasswordIsToldOnceAndNeverShown) {
  test::SetEnvironment(kPasswordVariable, "NotTheKitchenPassword");
  ReportOptions trd;
  trd.code = "TRD";
  const auto r = Report(trd, KitchenOptions(), "never");
  EXPECT_EQ(r.status, 1);
  const std::string told = "error: Sorry, error connecting to MYOB database.";
  ASSERT_NE(r.err.find(told), std::string::npos) << r.err;
  // Searching again from just past the first match must find nothing, so the message appears only
  // once.
  EXPECT_EQ(r.err.find(told, r.err.find(told) + 1), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("NotTheKitchenPassword"), std::string::npos);
  EXPECT_EQ(r.err.find("Click OK"), std::string::npos);
  EXPECT_EQ(r.err.find("\n\n"), std::string::npos);
}

// Reporting through the sample's settings file leaves both its contents and its modification time
// unchanged.
TEST_F(ScheduledRun, TheSettingsFileIsReadButNeverRewritten) {
  const auto settings = Sample(kSettingsFileName);
  const std::string before = test::ReadFile(settings);
  const auto modified = std::filesystem::last_write_time(settings);
  RunOptions run;
  run.settingsFile = settings.string();
  run.budgetFile = Sample(kSampleBudgetFileName).string();
  ReportOptions bgt;
  bgt.code = "BGT";
  bgt.periods = "1-8";
  bgt.jobs = "N101";
  const auto r = Report(bgt, run, "budget-n101");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::ReadFile(settings), before);
  EXPECT_EQ(std::filesystem::last_write_time(settings), modified);
}

TEST_F(ScheduledRun, JobsListsTheActiveSitesWithTheirRegion) {
  // Each line is the site number, a tab, the site's name and, after the last tab, its region.
  const std::string text = JobsText(false);
  std::istringstream lines(text);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  // Twenty sites; the closed one and the two region headers are not listed.
  ASSERT_EQ(all.size(), 20u);
  EXPECT_EQ(all[0].substr(0, 5), "N101\t");
  // rfind finds the last tab, so only the final field, the region name, is compared.
  EXPECT_EQ(all[0].substr(all[0].rfind('\t')), "\tNorth Island Sites");
  EXPECT_EQ(all[1].substr(0, 5), "S101\t");
  EXPECT_EQ(all[1].substr(all[1].rfind('\t')), "\tSouth Island Sites");
  EXPECT_EQ(text.find("S199"), std::string::npos);
}

// A region's pack: the region's sites only, titled with its name or the name given.
TEST_F(ScheduledRun, ARegionSelectsItsSitesAndTitlesTheReport) {
  test::SetEnvironment(kPasswordVariable, "Kitchen27");
  const RunOptions run = KitchenOptions();
  // Builds a one-page trading report for periods 1 to 8; jobs, region and name are each empty when
  // unused.
  auto trading = [](const char* jobs, const char* region, const char* name) {
    ReportOptions o;
    o.code = "TRD";
    o.periods = "1-8";
    o.onePage = true;
    o.jobs = jobs;
    o.region = region;
    o.name = name;
    return o;
  };
  const std::vector<std::string> north = {"N101", "N102", "N103", "N104", "N105",
                                          "N106", "N107", "N108", "N109", "N110"};
  const std::vector<std::string> southAndN101 = {"N101", "S101", "S102", "S103", "S104", "S105",
                                                 "S106", "S107", "S108", "S109", "S110"};
  struct Case {
    ReportOptions report;
    const char* name;
    const char* title;
    std::vector<std::string> sites;
  } cases[] = {
      {trading("", " north island SITES", ""), "north", "North Island Sites: Trading Report",
       north},
      {trading("", "NTH", "North Island"), "north-named", "North Island: Trading Report", north},
      {trading("sth,N101", "", "South pack"), "south", "South pack: Trading Report", southAndN101},
      {trading("N101", "", ""), "n101", "Trading Report", {"N101"}},
  };
  // A region matches by name whatever its case and surrounding spaces, or by its code. A region
  // code also works in the jobs list next to a site. The title is the given name, else the
  // region's name, else just "Trading Report".
  for (const auto& c : cases) {
    const auto r = Report(c.report, run, c.name);
    ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
    const test::Grid g = test::ReadGrid(*folder_ / "out" / (std::string(c.name) + ".XLSX"));
    ASSERT_GE(g.size(), 2u);
    EXPECT_EQ(g[1][0], c.title) << c.name;
    // The summary's site numbers, in the first column of its first table (the next repeats them),
    // which follows the attention list.
    std::vector<std::string> sites;
    const auto table = std::find_if(g.begin(), g.end(), [](const auto& row) {
      return row[0].rfind("Actual P", 0) == 0;  // the first table's basis
    });
    ASSERT_NE(table, g.end()) << c.name;
    // Site numbers are cells of four characters, N or S then three digits. The first number seen
    // again marks the start of the next table, so collecting stops there.
    for (auto r = table; r != g.end(); ++r) {
      const auto& row = *r;
      if (row[0].size() != 4 || (row[0][0] != 'N' && row[0][0] != 'S') ||
          row[0].find_first_not_of("0123456789", 1) != std::string::npos)
        continue;
      if (std::find(sites.begin(), sites.end(), row[0]) != sites.end()) break;
      sites.push_back(row[0]);
    }
    EXPECT_EQ(sites, c.sites) << c.name;
  }

  // An unknown region is a usage error with status 2. Its message lists the regions by code and
  // name, and no workbook is written.
  const auto unknown = Report(trading("", "West", ""), run, "west");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("error: no region numbered or named West in the company file; the "
                             "regions are: NTH (North Island Sites), STH (South Island Sites)\n"),
            std::string::npos)
      << unknown.err;
  EXPECT_FALSE(std::filesystem::exists(*folder_ / "out" / "west.XLSX"));
}

TEST_F(ScheduledRun, JobsByRegionListsEachRegionsSites) {
  const std::string text = JobsText(true);
  // Grouped by region, each region's line holds its code and name, with its sites indented by two
  // spaces below. So the text up to N103 is the north header and its first two sites.
  EXPECT_EQ(text.substr(0, text.find("  N103")),
            "NTH\tNorth Island Sites\n  N101\tAlbany Cafe\n  N102\tTakapuna Cafe\n");
  EXPECT_NE(text.find("  N110\tWellington Cafe\nSTH\tSouth Island Sites\n  S101\tNelson Cafe\n"),
            std::string::npos)
      << text;
  EXPECT_TRUE(text.ends_with("  S110\tInvercargill Cafe\n")) << text;  // every site has a region
  EXPECT_EQ(text.find("S199"), std::string::npos);
}

TEST_F(ScheduledRun, JobsAndInfoShowControlCharactersFromTheCompanyFileAsEscapes) {
  test::SetEnvironment(kPasswordVariable, "Kitchen27");
  // A copy of the sample whose names carry what a terminal would act on.
  const auto copy = *folder_ / "hostile.MYO";
  std::filesystem::copy_file(Sample(kSampleCompanyFileName), copy,
                             std::filesystem::copy_options::overwrite_existing);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(copy.string().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "UPDATE Jobs SET JobName = 'Albany' || char(27) || '[2J' || char(9) || "
                         "'Cafe' WHERE JobNumber = 'N101';"
                         "UPDATE Jobs SET JobNumber = 'S101' || char(7) WHERE JobNumber = 'S101';"
                         "UPDATE DataFileInformation SET CompanyName = 'Orvik' || char(8238);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  RunOptions run = KitchenOptions();
  run.companyFile = copy.string();
  std::istringstream in;
  std::ostringstream out, err;
  InfoOptions info;
  info.changeDateFormat = true;
  ASSERT_EQ(RunJobsCommand(info, run, in, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("N101\tAlbany\\x1B[2J\\tCafe\tNorth Island Sites\n"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("S101\\x07\tNelson Cafe\t"), std::string::npos) << out.str();
  std::ostringstream infoOut;
  ASSERT_EQ(RunInfoCommand(info, run, in, infoOut, err), 0) << err.str();
  EXPECT_NE(infoOut.str().find("Company: Orvik\\u202E\n"), std::string::npos) << infoOut.str();
  // Every byte written to any of the three streams must be a tab, a line feed or at least 0x20.
  // Bytes from 0x80 up pass, so UTF-8 text is allowed.
  for (const std::string& text : {out.str(), infoOut.str(), err.str()})
    for (char c : text)
      EXPECT_TRUE(c == '\t' || c == '\n' || static_cast<unsigned char>(c) >= 0x20);
}

// With only the settings file named, info shows the company, the financial year, the period
// workbook with its periods, and the budget source.
TEST_F(ScheduledRun, InfoShowsTheYearThePeriodsAndTheBudgetSource) {
  std::istringstream in;
  InfoOptions info;
  info.changeDateFormat = true;
  RunOptions run;
  run.settingsFile = Sample(kSettingsFileName).string();
  std::ostringstream out, err;
  ASSERT_EQ(RunInfoCommand(info, run, in, out, err), 0) << err.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("Company: Orvik Services NZ Ltd\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Financial year: 2027 (April 2026 to March 2027)\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Period workbook: " + Sample(kSamplePeriodFileName).string() + "\n"),
            std::string::npos);
  // Twenty-four periods: the twelve of 2027, then those of 2026.
  int periods = 0;
  // Each search starts one past the previous match, so every "  period " line is counted once.
  for (size_t at = text.find("  period "); at != std::string::npos;
       at = text.find("  period ", at + 1))
    ++periods;
  EXPECT_EQ(periods, 24);
  EXPECT_NE(
      text.find("Budgets: the budget workbook " + Sample(kSampleBudgetFileName).string() + "\n"),
      std::string::npos);

  // "{year}" stands for the year shown.
  run.periodFile = Sample("OVKPD{year}.xlsx").string();
  std::ostringstream out3;
  ASSERT_EQ(RunInfoCommand(info, run, in, out3, err), 0) << err.str();
  EXPECT_NE(out3.str().find("Period workbook: " + Sample(kSamplePeriodFileName).string() + "\n"),
            std::string::npos)
      << out3.str();

  // noBudgetFile switches the budget source shown to the company file's job budgets.
  run.noBudgetFile = true;
  std::ostringstream out2;
  ASSERT_EQ(RunInfoCommand(info, run, in, out2, err), 0);
  EXPECT_NE(out2.str().find("Budgets: the company file's job budgets\n"), std::string::npos);
}

}  // namespace
}  // namespace tallis
