/*
 * Tests the headless report runner: period parsing, the checks ReportUsageProblem makes before
 * anything runs, job selection by number or region, a company file that lacks a column, and full
 * runs on the sample company. RunReportCommand returns 2 for options refused before running, 1 for
 * a failure while running and 0 on success, and a refused run makes no settings file. The
 * end-to-end test makes the sample with RunSampleCommand, then writes trading, budget and
 * consolidated workbooks and reads cells back. It finds rows by Albany Cafe's label, since where
 * the tables fall depends on what comes before them.
 */
#include "app/report_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/sample_command.h"
#include "core/settings_file.h"
#include "data/job_list.h"
#include "sample/sample_company.h"
#include "sample/sample_workbooks.h"
#include "support/company_fixture.h"
#include "support/environment.h"
#include "support/opened_workbook.h"
#include "support/report_fixture.h"
#include "support/temp_folder.h"
#include "xlsx/workbook_reader.h"

namespace tallis {
namespace {

TEST(Headless, ParsesPeriods) {
  // Each case gives the text, whether it parses, and the first and last period when it does.
  struct Case {
    const char* text;
    bool ok;
    int first, last;
  } cases[] = {{"8", true, 8, 8},     {"1-8", true, 1, 8},  {"0", false, 0, 0},
               {"3-13", false, 0, 0}, {"8-3", false, 0, 0}, {"x", false, 0, 0},
               {"1-8x", false, 0, 0}};
  for (const auto& c : cases) {
    // Going by these cases, a single number gives a span whose first and last are equal. 0 and 13
    // are refused, 8-3 is refused as reversed, and text after a number is refused.
    const auto span = ParsePeriods(c.text);
    EXPECT_EQ(span.has_value(), c.ok) << c.text;
    if (span) {
      EXPECT_EQ(span->first, c.first);
      EXPECT_EQ(span->last, c.last);
    }
  }
}

TEST(Headless, RefusesBracesInThePeriodFileOtherThanTheYear) {
  test::TempFolder folder;
  RunOptions run;
  // {yr} is not the {year} placeholder, so this name is refused before anything else is done.
  run.periodFile = (folder / "OVKPD{yr}.xlsx").string();
  ReportOptions o;
  o.code = "BGT";
  o.periods = "8";
  // Standard error is captured so the whole message, with its newline, can be compared exactly.
  testing::internal::CaptureStderr();
  // The period file comes through RunOptions, and the settings path lies inside the test's own
  // folder.
  EXPECT_EQ(RunReportCommand(o, (folder / kSettingsFileName).string(), run), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error: --period-file takes {year} for the financial year and no other braces\n");
}

// Each case fills a ReportOptions and gives the opening words of the expected problem, or "" when
// the options are taken. Fields after problem have defaults, so shorter cases leave them unset.
TEST(Headless, RefusesOptionsTheReportWouldIgnore) {
  struct Case {
    const char* code;
    // Going by the cases, 13 and words other than last, in any letter case, are refused, and CONS
    // takes no periods, not even last.
    const char* periods;
    // CMB is for BGT only and, like MTH, reports a single period; CONS takes no range at all.
    const char* range;
    // --format is for TRD only, and is refused with MTH or with last unless YTD is given too.
    const char* format;
    // --consolidate with --separate, and --new-pages with --one-page, exclude each other, and CONS
    // takes neither --separate nor --new-pages.
    bool consolidate, separate, newPages, onePage;
    const char* name;
    const char* problem;  // "" when the options are taken
    // Going by the cases, a year must be four digits, and 0000 and 1900 are refused while 1901 is
    // taken. current, in any letter case, is taken as well.
    const char* year = "";
    // An output ending in .pdf, in any letter case, needs --pdf, but June.pdf.xlsx is judged by
    // its last extension only.
    const char* output = "";
    bool pdf = false;
    // --as-of needs --periods last and a real day written year-month-day. 02/12/2026, 30 February,
    // trailing text and year 0001 are refused, while 29 February 2024 is taken for CONS, which has
    // no periods.
    const char* asOf = "";
    // --jobs and --region exclude each other even when --jobs is all. A name such as North Island
    // is a title, so it goes with either.
    const char* jobs = "";
    const char* region = "";
    // --transactions is refused with --pdf and for CONS.
    bool transactions = false;
  } cases[] = {
      {"BGT", "8", "", "", false, false, false, false, "", "--year takes a financial year", "27"},
      {"BGT", "8", "", "", false, false, false, false, "", "--year takes a financial year", "2O27"},
      {"BGT", "8", "", "", false, false, false, false, "", "", "2027"},
      {"BGT", "8", "", "", false, false, false, false, "", "--year takes a financial year", "0000"},
      {"BGT", "8", "", "", false, false, false, false, "", "--year takes a financial year", "1900"},
      {"BGT", "8", "", "", false, false, false, false, "", "", "1901"},
      {"TRD", "", "", "", false, false, false, false, "", "--output names a PDF file: add --pdf",
       "", "/tmp/june.pdf"},
      {"BGT", "8", "", "", false, false, false, false, "", "--output names a PDF file: add --pdf",
       "", "June.PDF"},
      {"BGT", "8", "", "", false, false, false, false, "", "", "", "June.PDF", true},
      {"BGT", "8", "", "", false, false, false, false, "", "", "", "June.pdf.xlsx"},
      {"TRD", "1-8", "CMB", "", false, false, false, false, "", "--range CMB applies to BGT only"},
      {"CONS", "", "", "AB", false, false, false, false, "", "--format does not apply to CONS"},
      {"CONS", "8", "", "", false, false, false, false, "", "--periods does not apply to CONS"},
      {"CONS", "", "YTD", "", false, false, false, false, "", "--range does not apply to CONS"},
      {"CONS", "", "", "", false, true, false, false, "", "--separate does not apply to CONS"},
      {"CONS", "", "", "", false, false, true, false, "", "--new-pages does not apply to CONS"},
      {"BGT", "8", "", "AO", false, false, false, false, "", "--format applies to TRD only"},
      {"TRD", "8", "MTH", "AB", false, false, false, false, "", "--format applies to a year-to"},
      {"TRD", "1-8", "MTH", "", false, false, false, false, "", "--range MTH reports one period"},
      {"BGT", "3-8", "", "", false, false, false, false, "", "a year-to-date report starts at"},
      {"BGT", "1-8", "CMB", "", false, false, false, false, "", "--range CMB reports one period"},
      {"TRD", "", "", "", true, true, false, false, "", "--consolidate and --separate exclude"},
      {"BGT", "", "", "", false, false, true, true, "", "--new-pages and --one-page exclude"},
      {"TRD", "", "", "", false, false, false, false, "", "--region and --jobs exclude", "", "",
       false, "", "N101", "NTH"},
      {"BGT", "8", "", "", false, false, false, false, "", "--region and --jobs exclude", "", "",
       false, "", "all", "North Island Sites"},
      {"TRD", "13", "", "", false, false, false, false, "", "--periods takes a period"},
      {"TRD", "first", "", "", false, false, false, false, "", "--periods takes a period"},
      {"BGT", "8", "", "", false, false, false, false, "", "--year takes a financial year", "now"},
      {"CONS", "last", "", "", false, false, false, false, "", "--periods does not apply to CONS"},
      {"TRD", "last", "", "AB", false, false, false, false, "", "--format applies to a year-to"},
      {"BGT", "8", "", "", false, false, false, false, "", "--as-of applies to --periods last",
       "2027", "", false, "2026-12-02"},
      {"TRD", "", "", "", false, false, false, false, "", "--as-of applies to --periods last", "",
       "", false, "2026-12-02"},
      {"BGT", "last", "", "", false, false, false, false, "", "--as-of takes a day", "", "", false,
       "02/12/2026"},
      {"BGT", "last", "", "", false, false, false, false, "", "--as-of takes a day", "", "", false,
       "2026-02-30"},
      {"BGT", "last", "", "", false, false, false, false, "", "--as-of takes a day", "", "", false,
       "2026-12-02x"},
      {"BGT", "last", "", "", false, false, false, false, "", "--as-of takes a day", "", "", false,
       "0001-12-02"},
      {"TRD", "", "", "", false, false, false, false, "", "--transactions applies to a workbook",
       "", "", true, "", "", "", true},
      {"CONS", "", "", "", false, false, false, false, "", "--transactions does not apply to CONS",
       "", "", false, "", "", "", true},
      // Taken:
      {"TRD", "1-8", "", "AB", false, false, false, false, "", "", "", "", false, "", "", "", true},
      {"BGT", "8", "CMB", "", false, false, false, true, "", "", "", "", false, "", "", "", true},
      {"TRD", "1-8", "", "AB", false, false, false, false, "", ""},
      {"TRD", "8", "YTD", "AO", false, false, false, false, "", ""},
      {"TRD", "", "", "", true, false, false, false, "Sites", ""},
      {"TRD", "", "", "", false, false, false, false, "North Island", ""},  // a title
      {"BGT", "8", "", "", false, false, false, false, "North Island", "", "", "", false, "",
       "NTH,S101"},
      {"TRD", "", "", "", false, false, false, false, "", "", "", "", false, "", "", "NTH"},
      {"CONS", "", "", "", false, false, false, false, "", "", "", "", false, "", "", "NTH"},
      {"BGT", "8", "CMB", "", false, false, false, true, "", ""},
      {"BGT", "8", "", "", false, true, true, false, "", ""},
      {"CONS", "", "", "", true, false, false, false, "All", ""},
      {"BGT", "last", "", "", false, false, false, false, "", ""},
      {"BGT", "LAST", "CMB", "", false, false, false, false, "", "", "Current"},
      {"TRD", "last", "YTD", "AB", false, false, false, false, "", "", "current", "", false,
       "2026-12-02"},
      {"BGT", "last", "", "", false, false, false, false, "", "", "2027", "", false, "2027-01-02"},
      {"CONS", "", "", "", false, false, false, false, "", "", "current", "", false, "2024-02-29"},
  };
  for (const auto& c : cases) {
    ReportOptions o;
    o.code = c.code;
    o.periods = c.periods;
    o.range = c.range;
    o.format = c.format;
    o.consolidate = c.consolidate;
    o.separate = c.separate;
    o.newPages = c.newPages;
    o.onePage = c.onePage;
    o.name = c.name;
    o.year = c.year;
    o.output = c.output;
    o.pdf = c.pdf;
    o.asOf = c.asOf;
    o.jobs = c.jobs;
    o.region = c.region;
    o.transactions = c.transactions;
    const std::string problem = ReportUsageProblem(o);
    const std::string what = std::string(c.code) + " " + c.periods + " " + c.range + " " +
                             c.format + " " + c.year + " " + c.asOf;
    // Tests for the empty string: a case that is taken must yield no problem at all.
    if (*c.problem == 0) {
      EXPECT_EQ(problem, "") << what;
      continue;
    }
    // rfind at position 0 checks only that the problem begins with the expected words, so a case
    // need not spell out the whole message.
    EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << what << ": " << problem;
    // Refused before anything runs: not even the settings file is made.
    test::TempFolder folder;
    // No RunOptions is given here. Status 2, with no settings file made, shows the check comes
    // before any file is touched.
    EXPECT_EQ(RunReportCommand(o, (folder / kSettingsFileName).string()), 2) << what;
    EXPECT_FALSE(std::filesystem::exists(folder / kSettingsFileName)) << what;
  }
}

TEST(Headless, UnknownJobNumbersAreListedWithTheValidOnes) {
  JobList jobs;
  for (const auto& [number, header] :
       {std::pair{"N100", true}, {"N101", false}, {"S101", false}, {"S102", false}}) {
    // Four jobs are made: N100 is a header, and every other job gets ParentID 1, so they fall
    // under it as a region.
    Job& job = jobs.next();
    job.ID = jobs.jobCount();
    job.ParentID = header ? 0 : 1;
    job.Number = number;
    job.Header = header;
  }
  // finish is called once all jobs are added and before any lookup.
  jobs.finish();
  // Builds options holding only jobs and region for each query and returns SelectedJobs' result.
  auto selected = [&jobs](const char* numbers, const char* region = "") {
    ReportOptions o;
    o.jobs = numbers;
    o.region = region;
    return SelectedJobs(o, jobs);
  };
  EXPECT_EQ(selected("").problem, "");
  EXPECT_EQ(selected("all").problem, "");
  EXPECT_EQ(selected("all").sites, std::vector<std::string>{});  // every site, as no site named
  // Lower-case numbers are matched, and the selection gives them back in upper case.
  EXPECT_EQ(selected("n101, S102").sites, (std::vector<std::string>{"N101", "S102"}));
  // A header's number, given to --jobs or to --region, stands for the sites under it, and the
  // header itself is left out.
  EXPECT_EQ(selected("n100").sites, (std::vector<std::string>{"N101", "S101", "S102"}));
  EXPECT_EQ(selected("", "N100").sites, (std::vector<std::string>{"N101", "S101", "S102"}));
  // Each unknown number is listed in the order given, then the valid site numbers and the region
  // numbers apart. N10O, spelt with a letter O, is not N100.
  EXPECT_EQ(selected("N101,NOPE,N10O").problem,
            "no job numbered NOPE, N10O in the company file; the job numbers are: N101, S101, "
            "S102; the region numbers are: N100");
}

// A job table without one of its columns: the run says which and ends there; the Report Options
// dialog's "Please select an entry or Cancel" does not follow it.
TEST(Headless, AJobListThatCannotBeReadEndsTheRunThere) {
  test::TempFolder folder;
  // Per-user files go to the test's folder, and the password variable is unset, so only what the
  // test sets reaches the run.
  test::SetEnvironment("XDG_CONFIG_HOME", (folder / "config").string());
  test::UnsetEnvironment("TALLIS_PASSWORD");
  const auto company = folder / "co.myo";
  // The company file is built with the Manager column dropped from its Jobs table.
  test::MakeCompanyFile(company, "ALTER TABLE Jobs DROP COLUMN Manager;");
  ReportOptions o;
  o.code = "TRD";
  o.changeDateFormat = true;
  o.output = (folder / "trading").string();
  RunOptions run;
  run.companyFile = company.string();
  run.user = "Administrator";
  testing::internal::CaptureStderr();
  // Status 1 marks a failure while running, unlike the 2 given for refused options.
  EXPECT_EQ(RunReportCommand(o, (folder / kSettingsFileName).string(), run), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("An error has occurred - [Tallis Company File] The company file " +
                     std::filesystem::absolute(company).string() +
                     " cannot be read: its table Jobs has no column Manager.\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(err.find("Please select"), std::string::npos) << err;
  // 31 is the length of this closing line, so it must be the last thing the run writes.
  EXPECT_EQ(err.substr(err.size() - 31), "error: no workbook was written\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "trading.XLSX"));
}

// The runner end to end on the sample, with the program's own per-user files kept in the test's
// folder.
TEST(Headless, WritesTheSampleReportsAndKeepsExistingFiles) {
  test::TempFolder folder;
  test::SetEnvironment("XDG_CONFIG_HOME", (folder / "config").string());
  SampleOptions sample;
  sample.folder = (folder / "sample").string();
  // The sample command writes a settings file and a company file into its folder, and both are
  // used below.
  ASSERT_EQ(RunSampleCommand(sample), 0);
  const std::string settings = (folder / "sample" / kSettingsFileName).string();
  // The company file's bytes are kept so the last check can show they are unchanged.
  const std::string company = test::ReadFile(folder / "sample" / kSampleCompanyFileName);

  ReportOptions trd;
  trd.code = "TRD";
  trd.format = "AB";
  trd.periods = "1-8";
  trd.changeDateFormat = true;
  trd.output = (folder / "trading").string();
  // The output has no extension, so the runner writes trading.XLSX.
  EXPECT_EQ(RunReportCommand(trd, settings), 0);
  const auto written = folder / "trading.XLSX";
  ASSERT_TRUE(std::filesystem::exists(written));
  EXPECT_EQ(test::OpenedWorkbook(written)->sheetCount(), 2);  // the summary, then all sites
  // Albany Cafe's sales, gross margin and result for April to November 2026 (the figures that
  // tests/reference/trading.check works out from the sample's postings), then the next site. Each
  // figure heads three columns: this year, the previous year's same periods and the change; the
  // result is in the third table, the full year with budgets in the fourth. All sites come from
  // two regions, so Albany Cafe stands under its region's heading.
  const std::vector<std::string> albany = {"N101", "Albany Cafe (N101)", "476833.67"};
  auto albanyOf = [](const test::Grid& g, size_t r) {
    const auto& row = g[r];
    return std::vector<std::string>{row[0], row[1], row[2]};
  };
  // The tables follow the attention list: rows are counted from Albany Cafe's.
  test::Grid all = test::ReadGrid(written, 1, 18);
  // One is taken from the row FindFigureRow gives to index the grid, as with the budget below.
  const size_t a = static_cast<size_t>(test::FindFigureRow(all, albany[1]) - 1);
  ASSERT_GE(a, 8u);
  // With at least 8 rows before Albany Cafe's and 88 from it on, every index used below stays in
  // range.
  ASSERT_GE(all.size(), a + 88);
  // The row just above Albany Cafe's is its region's heading.
  EXPECT_EQ(all[a - 1][0], "NTH");
  EXPECT_EQ(albanyOf(all, a), albany);
  // Column 5 is three columns after the sales in column 2, so it is where the gross margin's three
  // columns start.
  EXPECT_EQ(all[a][5], "218608.66");
  EXPECT_EQ(all[a + 58][2], "166462.13");
  EXPECT_EQ(all[a + 87][2], "692835.67");
  EXPECT_EQ(all[a + 87][5], "306810.66");
  EXPECT_EQ(all[a + 1][0], "N102");

  // A second run without --replace keeps the file and fails.
  const std::string before = test::ReadFile(written);
  trd.jobs = "N101";
  // Only the jobs change, so without --replace the existing trading.XLSX is kept byte for byte and
  // the run fails.
  EXPECT_NE(RunReportCommand(trd, settings), 0);
  EXPECT_EQ(test::ReadFile(written), before);
  // With it, the file holds the one site asked for.
  trd.replace = true;
  EXPECT_EQ(RunReportCommand(trd, settings), 0);
  test::Grid one = test::ReadGrid(written, 1, 18);
  const size_t o = static_cast<size_t>(test::FindFigureRow(one, albany[1]) - 1);
  // The one-site sheet needs one row fewer above Albany Cafe's than the all-sites sheet.
  ASSERT_GE(o, 7u);
  ASSERT_GE(one.size(), o + 7);
  EXPECT_EQ(albanyOf(one, o), albany);
  EXPECT_EQ(one[o + 6][5], "166462.13");  // one site's names are narrower: four measures a table
  // No N102 follows, because only N101 was asked for.
  EXPECT_NE(one[o + 1][0], "N102");

  ReportOptions bgt;
  bgt.code = "BGT";
  bgt.periods = "8";
  bgt.changeDateFormat = true;
  bgt.output = (folder / "budget").string();
  EXPECT_EQ(RunReportCommand(bgt, settings), 0);
  // Albany Cafe's sales in period 8: actual, budget and their variance, under its region.
  const test::Grid budget = test::ReadGrid(folder / "budget.XLSX", 1, 5);
  // The budget sheet is searched the same way, since its rows are also found from Albany Cafe's
  // label.
  const int albanyRow = test::FindFigureRow(budget, "Albany Cafe (N101)");
  ASSERT_GT(albanyRow, 0);
  // Columns are job number, label, actual, budget and variance: 54023.58 less 48001 gives 6022.58.
  EXPECT_EQ(
      budget[static_cast<size_t>(albanyRow - 1)],
      (std::vector<std::string>{"N101", "Albany Cafe (N101)", "54023.58", "48001", "6022.58"}));
  // Two rows up is the region heading, one row above the grid row checked just before.
  EXPECT_EQ(budget[static_cast<size_t>(albanyRow - 2)][0], "NTH");
  ReportOptions cons;
  cons.code = "CONS";
  cons.name = "All sites";
  cons.changeDateFormat = true;
  cons.output = (folder / "cons").string();
  EXPECT_EQ(RunReportCommand(cons, settings), 0);
  const test::Grid consolidated = test::ReadGrid(folder / "cons.XLSX", 1, 15);
  ASSERT_GE(consolidated.size(), 45u);
  // consolidated[44] is the 45th row, which the size check above makes sure exists.
  EXPECT_EQ(consolidated[44][1], "Consolidated Result");
  EXPECT_EQ(consolidated[44][14], "4173888");

  // An unknown job number is refused before the report runs, not left out.
  ReportOptions unknown = bgt;
  unknown.jobs = "N101,NOPE";
  unknown.output = (folder / "nothing").string();
  // Status 2: the unknown number is found while the jobs are selected, before any output is made.
  EXPECT_EQ(RunReportCommand(unknown, settings), 2);
  EXPECT_FALSE(std::filesystem::exists(folder / "nothing.XLSX"));

  // The company file is read, never written.
  EXPECT_EQ(test::ReadFile(folder / "sample" / kSampleCompanyFileName), company);
}

}  // namespace
}  // namespace tallis
