// The Job Budget Report and the Consolidated Budget Report end to end on the report fixture;
// expected figures are worked out by hand from its postings and budgets.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>

#include "core/ui.h"
#include "data/job_list.h"
#include "layout/summary_writer.h"
#include "models/company_connection.h"
#include "models/main_commands.h"
#include "models/printer_model.h"
#include "models/report_context_of.h"
#include "reports/run_report.h"
#include "support/report_fixture.h"
#include "support/succeeded.h"
#include "xlsx/workbook_writer.h"

namespace tallis {
namespace {

using test::Amounts;
using test::FindRow;
using test::Grid;
using Cells = std::vector<std::string>;

TEST(JobBudgetReport, SinglePeriodWithCompanyBudgets) {
  test::ReportFixture f;
  f.answerOptions({"A1"}, 2, 2, "MTH");
  f.answerOutput("budget");
  f.run("BGT");
  ASSERT_TRUE(std::filesystem::exists(f.output()));
  const Grid g = test::ReadGrid(f.output(), 2, 7);  // after the summary
  EXPECT_EQ(g[1][0], "Budget Report");
  // The dates, then what is set against what.
  EXPECT_EQ(g[2][0],
            "Period: 01/05/2025 to 31/05/2025: Actual P2 2026 against budget P2 2026 and previous "
            "year P2 2025");
  const int a = FindRow(g, "Site A (A1)");
  ASSERT_GT(a, 0);
  // The column headings open the sheet, above the first site: rows 5 to 7 under the heading.
  EXPECT_EQ(a, 8);
  EXPECT_EQ(Amounts(g, 5, 5),
            (Cells{"Actual", "Budget", "Variance to", "Previous Year", "Variance to"}));
  EXPECT_EQ(Amounts(g, 6, 5), (Cells{"Results ", "Results ", "Budget", "Actual ", "Previous "}));
  EXPECT_EQ(Amounts(g, 7, 5), (Cells{"P2", "P2", "P2", "P2", "P2"}));
  struct Row {
    const char* caption;
    Cells values;  // actual, budget, variance, previous year, variance
  } rows[] = {
      {"Sales", {"2000", "1000", "1000", "1800", "200"}},
      {"Freight", {"50", "0", "-50", "0", "-50"}},
      {"Food Bought", {"0", "84", "84", "0", "0"}},  // a line with a budget only
      {"Staff Wages", {"500", "0", "-500", "450", "-50"}},
      {"Rent", {"400", "0", "-400", "0", "-400"}},
      {"Interest", {"10", "0", "10", "0", "10"}},
      {"Total Income", {"2000", "1000", "1000", "1800", "200"}},
      {"Total Food", {"0", "84", "84", "0", "0"}},
      {"Gross Margin", {"1500", "916", "584", "1350", "150"}},
      {"Gross Margin %", {"0.75", "0.916", "-0.166", "0.75", "0"}},
      {"Food Cost %", {"0", "0.084", "0.084", "0", "0"}},
      {"Wage Cost %", {"0.25", "0", "-0.25", "0.25", "0"}},
      {"Net Result", {"1110", "916", "194", "1350", "-240"}},
  };
  for (const auto& r : rows)
    EXPECT_EQ(Amounts(g, FindRow(g, r.caption, a), 5), r.values) << r.caption;
}

TEST(JobBudgetReport, CompanyBudgetsThatCannotBeReadStopTheReport) {
  // A user who may not read the job budgets gets a message naming why, not budgets of 0.
  test::ReportFixture f;
  f.state->settings.ODBCUserID = "Kitchen";
  f.answerOptions({"A1"}, 2, 2, "MTH");
  f.answerOutput("budget");
  f.run("BGT");
  EXPECT_FALSE(std::filesystem::exists(f.output()));
  ASSERT_FALSE(f.ui.messages.empty());
  const auto& last = f.ui.messages.back();
  EXPECT_EQ(last.title, "Job Budgets");
  EXPECT_EQ(last.text.rfind("The job budgets could not be read from the company file", 0), 0u);
  EXPECT_NE(last.text.find("JobBudgets"), std::string::npos) << last.text;
}

// Only a user who may not read the job budgets stops as such (the command line then names the
// budget workbook as the way out); one who may not read the journal stops with nothing to write.
TEST(Reports, OnlyRefusedJobBudgetsStopAsRefusedBudgets) {
  const struct {
    const char* user;
    ReportStop stop;
  } cases[] = {{"Kitchen", ReportStop::JobBudgetsDenied}, {"Clerk", ReportStop::NothingToWrite}};
  for (const auto& c : cases) {
    test::ReportFixture f;
    f.state->settings.ODBCUserID = c.user;
    ReportRequest request;
    request.kind = ReportKind::Budget;
    request.jobNumbers = {"A1"};
    request.year = 2026;
    request.yearStart = YearStart(2026, 4);
    request.yearEnd = YearEnd(2026, 4);
    request.periods[1] = true;
    request.highestPeriod = 2;
    request.range = PeriodRange::Month;
    request.output = {f.folder.path().string() + "/", "REFUSED.XLSX", OutputKind::Workbook,
                      WhenFileExists::Replace, false};
    ReportResult result;
    ReportButtonClick(*f.state, f.ui, ReportKind::Budget, [&](AppState& st, Ui& ui, ReportKind) {
      result = RunReport(ReportContextOf(st), ui, request, ReadJobsTellingFailure(st, ui));
    });
    EXPECT_EQ(result.stop, c.stop) << c.user;
    EXPECT_FALSE(result.written) << c.user;
    ASSERT_FALSE(f.ui.messages.empty()) << c.user;
    EXPECT_EQ(f.ui.messages.back().icon,
              c.stop == ReportStop::JobBudgetsDenied ? Icon::Critical : Icon::None)
        << c.user;
  }
}

TEST(Reports, AJournalThatCannotBeReadStopsTheReport) {
  // The engine's message is the last word: no "no transactions", no workbook of zeros.
  for (const char* code : {"TRD", "BGT"}) {
    test::ReportFixture f;
    f.state->settings.ODBCUserID = "Clerk";
    f.answerOptions({"A1"}, 1, 2, "YTD");
    f.answerOutput("report");
    f.run(code);
    EXPECT_FALSE(std::filesystem::exists(f.output())) << code;
    ASSERT_FALSE(f.ui.messages.empty()) << code;
    for (const auto& m : f.ui.messages)
      EXPECT_NE(m.text, "No transactions found for the report") << code;
    // The engine's refusal, told once, and nothing after it.
    EXPECT_EQ(f.ui.messages.back().text, "UserID restrictions in MYOB prevent access to the data")
        << code;
    EXPECT_EQ(f.ui.messages.back().title, "") << code;
    for (size_t i = 0; i + 1 < f.ui.messages.size(); ++i)
      EXPECT_EQ(f.ui.messages[i].title, "Output File") << code << " " << f.ui.messages[i].text;
  }
}

// A column a query needs, dropped from the company file: one message naming the table and the
// column ends the report, with no "no transactions" or other dialog after it.
TEST(Reports, AMissingColumnStopsTheReportNamingTableAndColumn) {
  const std::string error = "An error has occurred - [Tallis Company File] The company file ";
  struct Case {
    const char* code;
    const char* drop;
    std::string said;  // after the file's name
  } cases[] = {
      {"TRD",
       "DROP INDEX JobJournalRecordsByDate; ALTER TABLE JobJournalRecords DROP COLUMN "
       "TransactionDate;",
       " cannot be read: its table JobJournalRecords has no column TransactionDate."},
      {"BGT",
       "DROP INDEX JobJournalRecordsByDate; ALTER TABLE JobJournalRecords DROP COLUMN "
       "TransactionDate;",
       " cannot be read: its table JobJournalRecords has no column TransactionDate."},
      {"TRD", "ALTER TABLE JobJournalRecords DROP COLUMN TaxExclusiveAmount;",
       " cannot be read: its table JobJournalRecords has no column TaxExclusiveAmount."},
      {"TRD", "ALTER TABLE Accounts DROP COLUMN AccountNumber;",
       " cannot be read: its table Accounts has no column AccountNumber."},
      {"BGT", "ALTER TABLE Accounts DROP COLUMN AccountNumber;",
       " cannot be read: its table Accounts has no column AccountNumber."},
  };
  for (const Case& c : cases) {
    test::ReportFixture f;
    const std::string file = (f.folder / "F.MYO").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, c.drop, nullptr, nullptr, nullptr), SQLITE_OK) << c.drop;
    sqlite3_close(db);
    f.answerOptions({"A1"}, 1, 2, "YTD");
    f.answerOutput("report");
    f.run(c.code);
    EXPECT_FALSE(std::filesystem::exists(f.output())) << c.code << " " << c.drop;
    ASSERT_FALSE(f.ui.messages.empty()) << c.code << " " << c.drop;
    EXPECT_EQ(f.ui.messages.back().text, error + file + c.said) << c.code;
    // Only the output file's questions came before it.
    for (size_t i = 0; i + 1 < f.ui.messages.size(); ++i)
      EXPECT_EQ(f.ui.messages[i].title, "Output File") << c.code << " " << f.ui.messages[i].text;
  }
}

// The budgets of the company file without their amounts: the budget report says which column
// is missing where, once.
TEST(Reports, AMissingBudgetColumnIsNamed) {
  test::ReportFixture f;
  const std::string file = (f.folder / "F.MYO").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, "ALTER TABLE JobBudgets DROP COLUMN Amount;", nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  f.answerOptions({"A1"}, 1, 2, "YTD");
  f.answerOutput("report");
  f.run("BGT");
  EXPECT_FALSE(std::filesystem::exists(f.output()));
  ASSERT_FALSE(f.ui.messages.empty());
  EXPECT_EQ(f.ui.messages.back().text,
            "The job budgets could not be read from the company file, so the report has "
            "stopped.\r\n\r\n[Tallis Company File] The company file " +
                file + " cannot be read: its table JobBudgets has no column Amount.");
  for (const auto& m : f.ui.messages) EXPECT_NE(m.text, "No transactions found for the report");
}

// A company file damaged part-way through its journal: the first records read, a later page does
// not. The report says the file is damaged, naming it, and writes nothing.
TEST(Reports, ADamagedCompanyFileStopsTheReport) {
  for (const char* code : {"TRD", "BGT"}) {
    test::ReportFixture f;
    const std::string file = (f.folder / "F.MYO").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE "
                           "x < 4000) INSERT INTO JobJournalRecords (TransactionDate, AccountID, "
                           "JobID, TaxExclusiveAmount) SELECT date('2025-04-01', '+' || (x % 60) "
                           "|| ' days'), 3, 10, 1 FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
      std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
      out.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) * 3 / 5));
      const std::string zeros(65536, '\0');
      out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }
    f.answerOptions({"A1"}, 1, 2, "YTD");
    f.answerOutput("report");
    f.run(code);
    EXPECT_FALSE(std::filesystem::exists(f.output())) << code;
    ASSERT_FALSE(f.ui.messages.empty()) << code;
    const std::string damaged =
        "An error has occurred - [Tallis Company File] The company file is damaged and cannot be "
        "read: " +
        file + " (";
    EXPECT_EQ(f.ui.messages.back().text.rfind(damaged, 0), 0u)
        << code << " " << f.ui.messages.back().text;
    for (size_t i = 0; i + 1 < f.ui.messages.size(); ++i)
      EXPECT_EQ(f.ui.messages[i].title, "Output File") << code << " " << f.ui.messages[i].text;
  }
}

TEST(Reports, ATotalBeyondWhatAReportHoldsStopsIt) {
  // Each amount fits, but income less a refunded cost of sales does not: nothing is written.
  test::ReportFixture f;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((f.folder / "F.MYO").string().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO JobJournalRecords (TransactionDate, AccountID, JobID, "
                         "TaxExclusiveAmount) VALUES ('2025-04-12', 1, 10, -800000000000000), "
                         "('2025-04-13', 3, 10, -800000000000000);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  f.answerOptions({"A1"}, 1, 1, "YTD");
  f.answerOutput("trading");
  f.run("TRD");
  EXPECT_FALSE(std::filesystem::exists(f.output()));
  ASSERT_FALSE(f.ui.messages.empty());
  EXPECT_EQ(f.ui.messages.back().title, "Report stopped");
  EXPECT_EQ(f.ui.messages.back().text.rfind("The report has stopped and nothing was written", 0),
            0u);
}

// The heading's period line and site A's figures for each way of choosing the periods.
TEST(JobBudgetReport, PeriodChoicesAndTheirHeadings) {
  struct Line {
    const char* caption;
    Cells values;
  };
  struct Case {
    const char* name;
    int first, last;
    const char* range;
    bool budgetWorkbook;
    DateOrder order;
    const char* heading;
    int siteRow;  // 0: not looked at
    std::vector<Line> lines;
  } cases[] = {
      // Company budgets of April and May scaled to the two months: 1000 a month for sales.
      {"year to date",
       1,
       2,
       "YTD",
       false,
       DateOrder::DayFirst,
       "Year to Date: 01/04/2025 to 31/05/2025",
       7,  // two heading rows only, no period row
       {{"Sales", {"3000", "2000", "1000", "1800", "1200"}},
        {"Food Bought", {"300", "168", "-132", "0", "-300"}}}},
      // The period workbook writes days first; the heading is in the user's order.
      {"month first",
       2,
       2,
       "MTH",
       false,
       DateOrder::MonthFirst,
       "Period: 05/01/2025 to 05/31/2025",
       0,
       {}},
  };
  for (const auto& c : cases) {
    test::ReportFixture f;
    f.state->dateOrder = c.order;
    if (c.budgetWorkbook) f.useBudgetWorkbook();
    f.answerOptions({"A1"}, c.first, c.last, c.range);
    f.answerOutput("budget");
    f.run("BGT");
    const Grid g = test::ReadGrid(f.output(), 2, 7);  // after the summary
    // The dates in the user's order, then the basis.
    EXPECT_EQ(g[2][0].substr(0, std::string(c.heading).size() + 2), c.heading + std::string(": "))
        << c.name;
    EXPECT_NE(g[2][0].find(" 2026 against budget P"), std::string::npos) << g[2][0];
    const int a = FindRow(g, "Site A (A1)");
    if (c.siteRow) {
      EXPECT_EQ(a, c.siteRow) << c.name;
      EXPECT_EQ(Amounts(g, 6, 1), (Cells{"Results "})) << c.name;
    }
    for (const auto& line : c.lines)
      EXPECT_EQ(Amounts(g, FindRow(g, line.caption, a), static_cast<int>(line.values.size())),
                line.values)
          << c.name << ": " << line.caption;
  }
}

// The combined report: the period and the year to date side by side, each with actual, budget,
// variance, previous year and variance, from the budget workbook or the company file's budgets.
TEST(JobBudgetReport, CombinedSetsThePeriodBesideTheYearToDate) {
  struct Row {
    const char* caption;
    Cells values;  // C to L
  };
  struct Case {
    bool workbook;
    std::vector<Row> rows;
  } cases[] = {
      // Budget workbook: 1100 sales and 350 food every period.
      {true,
       {{"Sales", {"2000", "1100", "900", "1800", "200", "3000", "2200", "800", "1800", "1200"}},
        {"Food Bought", {"0", "350", "350", "0", "0", "300", "700", "400", "0", "-300"}}}},
      // Company file: 12000 and 1006 a year, 1000 and 84 a month.
      {false,
       {{"Sales", {"2000", "1000", "1000", "1800", "200", "3000", "2000", "1000", "1800", "1200"}},
        {"Food Bought", {"0", "84", "84", "0", "0", "300", "168", "-132", "0", "-300"}}}},
  };
  for (const auto& c : cases) {
    test::ReportFixture f;
    if (c.workbook) f.useBudgetWorkbook();
    f.answerOptions({"A1"}, 1, 2, "CMB");
    f.answerOutput("cmb");
    f.run("BGT");
    ASSERT_TRUE(std::filesystem::exists(f.output()));
    const Grid summary = test::ReadGrid(f.output(), 1, 12);
    // The summary shows the month, then the year to date, each table headed with its basis.
    EXPECT_EQ(summary[2][0],
              "Period: 01/05/2025 to 31/05/2025; Year to Date: 01/04/2025 to "
              "31/05/2025: actual 2026 against budget 2026 and previous year 2025");
    // Under the attention list.
    EXPECT_EQ(summary[4][0].rfind(kNeedsAttentionTitle, 0), 0u) << summary[4][0];
    const auto month = std::find_if(summary.begin(), summary.end(), [](const auto& row) {
      return row[0].rfind("Month: ", 0) == 0;
    });
    ASSERT_NE(month, summary.end());
    EXPECT_EQ((*month)[0],
              "Month: Actual P2 2026 against budget P2 2026 and previous year P2 2025");
    const Grid g = test::ReadGrid(f.output(), 2, 12);  // after the summary
    EXPECT_EQ(g[2][0], summary[2][0]);
    EXPECT_EQ(Amounts(g, 5, 10),
              (Cells{"Actual", "Budget", "Variance to", "Previous Year", "Variance to", "Actual",
                     "Budget", "Variance to", "Previous Year", "Variance to"}));
    EXPECT_EQ(Amounts(g, 7, 10), (Cells{"P2", "P2", "P2", "P2", "P2", "YTD P2", "YTD P2", "YTD P2",
                                        "YTD P2", "YTD P2"}));
    const int a = FindRow(g, "Site A (A1)");
    ASSERT_GT(a, 0);
    for (const auto& row : c.rows)
      EXPECT_EQ(Amounts(g, FindRow(g, row.caption, a), 10), row.values) << row.caption;
  }
}

// Records of the year before only: the actual column would read as a result of 0, so the report
// warns, and says so again with the file created. (The combined report's year to date holds
// April's records, so it has actual figures and no warning.)
TEST(JobBudgetReport, WarnsWhenThePeriodsHoldNoTransactions) {
  const std::string warning =
      "The ticked periods hold no transactions: the report shows no actual figures for them.";
  for (const auto& [range, warns] : {std::pair{"MTH", true}, {"CMB", false}}) {
    test::ReportFixture f;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((f.folder / "F.MYO").string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO JobJournalRecords (TransactionDate, AccountID, JobID, "
                           "TaxExclusiveAmount) VALUES ('2024-07-10', 1, 10, -900)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    f.answerOptions({"A1"}, 4, 4, range);
    f.answerOutput("july");
    f.run("BGT");
    ASSERT_TRUE(std::filesystem::exists(f.output())) << range;
    std::vector<std::string> warned;
    for (const auto& m : f.ui.messages)
      if (m.icon == Icon::Exclamation) warned.push_back(m.text);
    const std::string& last = f.ui.messages.back().text;
    if (!warns) {
      EXPECT_TRUE(warned.empty()) << range;
      EXPECT_EQ(last.find("Warning:"), std::string::npos);
      continue;
    }
    EXPECT_EQ(warned, std::vector<std::string>{warning}) << range;
    EXPECT_EQ(last.substr(last.size() - warning.size() - 11), "Warning: " + warning + "\r\n");
  }
}

TEST(JobBudgetReport, ConsolidatingTakesTickedJobsOnly) {
  test::ReportFixture f;
  f.state->ConsolidatedName = "A and B";
  f.answerOptions({"A1", "B2"}, 1, 1, "YTD", true);
  f.answerOutput("bgt-cons");
  f.run("BGT");
  const Grid g = test::ReadGrid(f.output(), 1, 7);
  EXPECT_EQ(g[1][0], "A and B: Budget Report");
  const int c = FindRow(g, "Consolidated Result (CONS)");
  ASSERT_GT(c, 0);
  // April: A1 1000 and B2 500 of sales; C3 is not ticked. Budgets: A1 only, one month.
  EXPECT_EQ(Amounts(g, FindRow(g, "Sales", c), 3), (Cells{"1500", "1000", "500"}));
  EXPECT_EQ(Amounts(g, FindRow(g, "Food Bought", c), 3), (Cells{"400", "84", "-316"}));
  EXPECT_GT(FindRow(g, "Consolidated Result", c + 1), c);
}

TEST(JobBudgetReport, NewPagesAndNoData) {
  test::ReportFixture f;
  f.answerOptions({"A1", "B2"}, 1, 1, "MTH", false, false, true);
  f.answerOutput("pages");
  f.run("BGT");
  EXPECT_GT(FindRow(test::ReadGrid(f.output(), 3, 7), "Site B (B2)"), 0);  // Summary, A1, B2

  test::ReportFixture empty;
  empty.answerOptions({"D4"}, 1, 1, "MTH");
  empty.answerOutput("none");
  empty.run("BGT");
  EXPECT_EQ(empty.ui.messages.back().text, "No transactions found for the report");
  EXPECT_FALSE(std::filesystem::exists(empty.output()));
}

TEST(ConsolidatedBudgetReport, AddsTheBudgetsOfTickedJobs) {
  test::ReportFixture f;
  f.useBudgetWorkbook();
  f.answerOptions({"A1", "B2"}, 12, 12, "MTH");
  f.ui.nameScript.push_back([](ReportNameModel& m) {
    m.name = "Group budget";
    m.ok();
  });
  f.answerOutput("cons");
  f.run("CONS");
  const Grid g = test::ReadGrid(f.output());
  EXPECT_EQ(g[1][0], "Group budget: Consolidated Budget");
  int headings = 0;
  for (size_t r = 0; r < g.size(); ++r)
    if (g[r][2] == "P1") headings = static_cast<int>(r + 1);
  ASSERT_GT(headings, 0);
  EXPECT_EQ(g[static_cast<size_t>(headings - 1)][14], "Total");
  EXPECT_EQ(Amounts(g, FindRow(g, "Sales"), 13),
            (Cells{"1700", "1700", "1700", "1700", "1700", "1700", "1700", "1700", "1700", "1700",
                   "1700", "1700", "20400"}));
  EXPECT_EQ(Amounts(g, FindRow(g, "Food Cost %"), 1), Cells{"0.205882"});
  EXPECT_GT(FindRow(g, "Consolidated Result"), 0);
}

TEST(ConsolidatedBudgetReport, UntickedJobsAndNoBudgetFile) {
  test::ReportFixture f;
  f.useBudgetWorkbook();
  f.answerOptions({"A1"}, 12, 12, "MTH");
  f.ui.nameScript.push_back([](ReportNameModel& m) { m.ok(); });
  f.answerOutput("cons-a");
  f.run("CONS");
  EXPECT_EQ(Amounts(test::ReadGrid(f.output()), FindRow(test::ReadGrid(f.output()), "Sales"), 1),
            Cells{"1100"});

  test::ReportFixture none;
  none.answerOptions({"A1"}, 12, 12, "MTH");
  none.ui.nameScript.push_back([](ReportNameModel& m) { m.ok(); });
  none.answerOutput("cons-none");
  none.run("CONS");
  const Grid g = test::ReadGrid(none.output());
  EXPECT_EQ(FindRow(g, "Sales"), 0);

  test::ReportFixture cancelled;
  cancelled.answerOptions({"A1"}, 12, 12, "MTH");
  cancelled.ui.nameScript.push_back([](ReportNameModel& m) { m.cancel(); });
  cancelled.run("CONS");
  EXPECT_TRUE(cancelled.ui.messages.empty());
  EXPECT_TRUE(cancelled.ui.saveRequests.empty());
}

// A budget workbook with one cell that is not an amount, under P12 of Site A's sales: only the
// reports that show or add up that period's budget stop for it, naming the cell.
TEST(Reports, OnlyTheBudgetCellsAReportUsesCanStopIt) {
  struct Case {
    const char* code;
    int first, last;
    const char* range;
    bool actualPlusBudget;
    const char* sales;  // Site A's sales in column D where it writes; nullptr: it stops
  } cases[] = {
      {"BGT", 2, 2, "MTH", false, "1100"},
      {"BGT", 1, 3, "YTD", false, "3300"},
      {"BGT", 2, 2, "CMB", false, "1100"},  // the period; its year to date is 2200
      {"BGT", 1, 12, "YTD", false, nullptr},
      {"BGT", 12, 12, "CMB", false, nullptr},
      // The trading report's budgets stand in the periods not ticked.
      {"TRD", 1, 12, "YTD", true, "2000"},  // actual sales of P2, where the budget is not read
      {"TRD", 1, 3, "YTD", true, nullptr},
      {"CONS", 12, 12, "MTH", false, nullptr},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.code) + " " + c.range + " " + std::to_string(c.last);
    test::ReportFixture f;
    f.useBudgetWorkbook();
    WorkbookWriter w;
    w.setText(1, 1, "Number");
    for (int k = 1; k <= 12; ++k) w.setText(1, 2 + k, "P" + std::to_string(k));
    w.setText(2, 1, "A1");
    w.setText(3, 1, "4-1000");
    for (int k = 1; k <= 11; ++k) w.setNumber(3, 2 + k, 1100);
    w.setText(3, 14, "n/a");
    ASSERT_TRUE(test::Succeeded(w.save(f.folder / "Budgets2026.xlsx")));
    f.answerOptions({"A1"}, c.first, c.last, c.range, false, c.actualPlusBudget);
    if (std::string(c.code) == "CONS")
      f.ui.nameScript.push_back([](ReportNameModel& m) { m.ok(); });
    f.answerOutput("out");
    f.run(c.code);
    std::string messages;
    for (const auto& m : f.ui.messages) messages += m.text + "\n";
    if (!c.sales) {
      EXPECT_FALSE(std::filesystem::exists(f.output())) << what;
      EXPECT_NE(messages.find("cell N3: \"n/a\" is not an amount"), std::string::npos)
          << what << messages;
      continue;
    }
    ASSERT_TRUE(std::filesystem::exists(f.output())) << what << messages;
    EXPECT_EQ(messages.find("n/a"), std::string::npos) << what << messages;
    const Grid g = test::ReadGrid(f.output(), 2, 15);  // after the summary
    const int a = FindRow(g, "Site A (A1)");
    ASSERT_GT(a, 0) << what;
    // Column D: the budget, or the trading report's P2.
    EXPECT_EQ(Amounts(g, FindRow(g, "Sales", a), 2).back(), c.sales) << what;
  }
}

}  // namespace
}  // namespace tallis
