// The Job Trading Report end to end on the small franchise of the report fixture. Every expected
// figure is worked out by hand from the fixture's postings.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>

#include "models/printer_model.h"
#include "support/report_fixture.h"
#include "support/succeeded.h"
#include "xlsx/workbook_writer.h"

namespace tallis {
namespace {

using test::Amounts;
using test::FindRow;
using test::Grid;
using Cells = std::vector<std::string>;

// Columns C..O: periods 1 and 2, then the total; periods 3 to 12 empty.
Cells FirstTwo(const char* p1, const char* p2, const char* total) {
  Cells cells(13, "");
  cells[0] = p1;
  cells[1] = p2;
  cells[12] = total;
  return cells;
}

TEST(JobTradingReport, PerJobActualOnly) {
  test::ReportFixture f;
  f.answerOptions({"A1", "B2"}, 1, 2, "YTD");
  f.answerOutput("trading");
  f.run("TRD");
  ASSERT_TRUE(std::filesystem::exists(f.output()));
  ASSERT_FALSE(f.ui.messages.empty());
  EXPECT_EQ(f.ui.messages.back().title, "Data File Created");
  EXPECT_EQ(f.ui.openedDocuments, std::vector<std::string>{f.output().string()});

  const Grid g = test::ReadGrid(f.output(), 2);  // after the summary
  EXPECT_EQ(g[0][0], "Test Foods Ltd");
  EXPECT_EQ(g[1][0], "Trading Report");
  // The dates read, then what the columns hold.
  EXPECT_EQ(g[2][0], "01/04/2025 to 31/03/2026: Actual P1\u2013P2 2026");
  const int a = FindRow(g, "Site A (A1)");
  ASSERT_GT(a, 0);
  EXPECT_EQ(a, 6);  // under the heading, a blank row and the column headings
  EXPECT_EQ(Amounts(g, 5, 13), FirstTwo("P1", "P2", "Total"));

  // Site A's lines: periods 1 and 2 and the total; the other periods show nothing.
  struct Line {
    const char* caption;
    const char *p1, *p2, *total;
  } lines[] = {
      {"Sales", "1000", "2000", "3000"},
      {"Total Income", "1000", "2000", "3000"},
      {"Freight", "0", "50", "50"},
      {"Total Food", "300", "0", "300"},
      {"Total Wages", "0", "500", "500"},
      // 5-0500 is in no group: not in any total nor in the margin.
      {"Gross Margin", "700", "1500", "2200"},
      {"Total Expenses", "0", "400", "400"},
      {"Total Other Income", "0", "10", "10"},
      {"Gross Margin %", "0.7", "0.75", "0.733333"},
      {"Food Cost %", "0.3", "0", "0.1"},
      {"Wage Cost %", "0", "0.25", "0.166667"},
      {"Net Result", "700", "1110", "1810"},
      // Freight (5-0500) belongs to no group: printed, left out of the totals, and its effect on
      // profit shown under the result: 1810 less 50 is the site's profit.
      {"Not in any group", "0", "-50", "-50"},
  };
  for (const auto& l : lines)
    EXPECT_EQ(Amounts(g, FindRow(g, l.caption, a), 13), FirstTwo(l.p1, l.p2, l.total)) << l.caption;

  // Account numbers are text; the balance-sheet account and the zero posting make no line.
  EXPECT_EQ(g[static_cast<size_t>(FindRow(g, "Sales", a) - 1)][0], "4-1000");
  EXPECT_EQ(FindRow(g, "Bank"), 0);

  // The second job follows on the same sheet after a blank row; the heading rows print on every
  // page instead of being repeated in the body.
  const int b = FindRow(g, "Site B (B2)", a);
  ASSERT_GT(b, a);
  EXPECT_EQ(g[static_cast<size_t>(b - 2)][1], "");
  EXPECT_EQ(g[static_cast<size_t>(b - 3)][1], "Not in any group");
  EXPECT_EQ(Amounts(g, FindRow(g, "Net Result", b), 13), FirstTwo("400", "0", "400"));
  EXPECT_EQ(FindRow(g, "Site C (C3)"), 0);
}

// A period's column holds exactly the records dated within the period, also where the periods
// begin before the financial year's first calendar day or end after its last.
TEST(JobTradingReport, PeriodsHoldTheirOwnDays) {
  struct Case {
    const char *first, *last;  // P1's first day, P12's last
    const char* heading;
    const char *p1, *p12, *total;  // Site A's sales
  } cases[] = {
      {"29/03/2025", "31/03/2026", "29/03/2025 to 31/03/2026", "2200", "0", "4200"},
      {"02/04/2025", "31/03/2026", "02/04/2025 to 31/03/2026", "1000", "0", "3000"},
      {"01/04/2025", "04/04/2026", "01/04/2025 to 04/04/2026", "1500", "300", "3800"},
  };
  for (const auto& c : cases) {
    test::ReportFixture f;
    // Sales of site A just before, on and just after the calendar year's edges.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((f.folder / "F.MYO").string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO JobJournalRecords (TransactionDate, AccountID, JobID, "
                           "TaxExclusiveAmount) VALUES ('2025-03-30', 1, 10, -700), "
                           "('2025-04-01', 1, 10, -500), ('2026-04-02', 1, 10, -300)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    WorkbookWriter w;
    w.setText(1, 1, "Period");
    for (int p = 0; p < 12; ++p) {
      const int month = (3 + p) % 12 + 1, y = month >= 4 ? 2025 : 2026;
      static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      char from[16], to[16];
      std::snprintf(from, sizeof from, "01/%02d/%04d", month, y);
      std::snprintf(to, sizeof to, "%02d/%02d/%04d", kDays[month - 1], month, y);
      w.setNumber(2 + p, 1, p + 1);
      w.setText(2 + p, 2, p == 0 ? c.first : from);
      w.setText(2 + p, 3, p == 11 ? c.last : to);
    }
    ASSERT_TRUE(test::Succeeded(w.save(f.folder / "OVKPD2026.xlsx")));
    f.answerOptions({"A1"}, 1, 12, "YTD");
    f.answerOutput("edges");
    f.run("TRD");
    ASSERT_TRUE(std::filesystem::exists(f.output())) << c.first;
    const Grid g = test::ReadGrid(f.output(), 2);
    EXPECT_EQ(g[2][0], c.heading + std::string(": Actual P1\u2013P12 2026"));
    const Cells sales = Amounts(g, FindRow(g, "Sales", FindRow(g, "Site A (A1)")), 13);
    EXPECT_EQ(sales[0], c.p1) << c.first;
    EXPECT_EQ(sales[11], c.p12) << c.last;
    EXPECT_EQ(sales[12], c.total) << c.first;
  }
}

// Warned at once and again with the file created: ticked periods without a transaction, and food
// or wages ranges that are reversed or hold no account.
TEST(JobTradingReport, WarnsOfFiguresThatWouldReadAsResults) {
  const std::string noTransactions =
      "The ticked periods hold no transactions: the report shows no actual figures for them.";
  struct Case {
    int first, last;
    const char *food, *wages;
    std::vector<std::string> warnings;
  } cases[] = {
      {1, 2, "5-1000,5-1999", "5-2000,5-2999", {}},
      {4, 5, "5-1000,5-1999", "5-2000,5-2999", {noTransactions}},
      {1,
       2,
       "5-1999,5-1000",
       "5-2000,5-2999",
       {"The food account range in the settings (5-1999,5-1000) is reversed: it holds no "
        "account, so food costs are reported in no food group."}},
      {1,
       2,
       "5-1000,5-1999",
       "5-3000,5-3999",
       {"The wages account range in the settings (5-3000,5-3999) matches no account of the "
        "company file."}},
  };
  for (const auto& c : cases) {
    test::ReportFixture f;
    f.state->settings.AcFoodFromTo = c.food;
    f.state->settings.AcWagesFromTo = c.wages;
    f.answerOptions({"A1"}, c.first, c.last, "MTH");
    f.answerOutput("warned");
    f.run("TRD");
    ASSERT_TRUE(std::filesystem::exists(f.output()));
    std::vector<std::string> shown;
    std::string last = f.ui.messages.back().text;
    for (const auto& m : f.ui.messages)
      if (m.icon == Icon::Exclamation) shown.push_back(m.text);
    EXPECT_EQ(shown, c.warnings);
    EXPECT_EQ(f.ui.messages.back().title, "Data File Created");
    std::string said;
    for (const auto& w : c.warnings) said += "Warning: " + w + "\r\n";
    EXPECT_EQ(last.substr(last.size() - said.size()), said);
    EXPECT_EQ(last.find("Warning:") == std::string::npos, c.warnings.empty());
  }
}

TEST(JobTradingReport, ConsolidatedActualPlusBudget) {
  test::ReportFixture f;
  f.useBudgetWorkbook();
  f.answerOptions({"A1", "B2"}, 1, 1, "YTD", true, true);
  f.ui.nameScript.push_back([](ReportNameModel& m) {
    m.name = "North sites";
    m.ok();
  });
  f.answerOutput("cons-ab");
  f.run("TRD");
  const Grid g = test::ReadGrid(f.output());
  EXPECT_EQ(g[1][0], "North sites: Trading Report");  // the name given, and which report
  const int c = FindRow(g, "Consolidated Result (CONS)");
  ASSERT_GT(c, 0);
  // Every column names its period, budget ones too; the second heading row, above the section,
  // says where each column comes from.
  EXPECT_EQ(c, 7);
  EXPECT_EQ(Amounts(g, c - 2, 13), (Cells{"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9",
                                          "P10", "P11", "P12", "Total"}));
  EXPECT_EQ(Amounts(g, c - 1, 12), (Cells{"Act", "Bgt", "Bgt", "Bgt", "Bgt", "Bgt", "Bgt", "Bgt",
                                          "Bgt", "Bgt", "Bgt", "Bgt"}));
  // Period 1 actual of A1 and B2 (C3 is not ticked); periods 2..12 the budgets of both sites.
  EXPECT_EQ(Amounts(g, FindRow(g, "Sales", c), 13),
            (Cells{"1500", "1700", "1700", "1700", "1700", "1700", "1700", "1700", "1700", "1700",
                   "1700", "1700", "20200"}));
  EXPECT_EQ(Amounts(g, FindRow(g, "Food Bought", c), 13),
            (Cells{"400", "350", "350", "350", "350", "350", "350", "350", "350", "350", "350",
                   "350", "4250"}));
  // Wages and rent have postings only in period 2, which shows budget (none) here.
  EXPECT_EQ(Amounts(g, FindRow(g, "Staff Wages", c), 1), Cells{"0"});
  EXPECT_GT(FindRow(g, "Consolidated Result", c + 1), c);
}

TEST(JobTradingReport, NewPagesPutEachJobOnItsSheet) {
  test::ReportFixture f;
  f.state->settings.NewPageFlag = 0;
  f.answerOptions({"A1", "B2"}, 2, 2, "MTH", false, false, true);
  f.answerOutput("pages");
  f.run("TRD");
  const Grid first = test::ReadGrid(f.output(), 2);  // after the summary
  const Grid second = test::ReadGrid(f.output(), 3);
  EXPECT_GT(FindRow(first, "Site A (A1)"), 0);
  EXPECT_EQ(FindRow(first, "Site B (B2)"), 0);
  EXPECT_GT(FindRow(second, "Site B (B2)"), 0);
  EXPECT_EQ(second[0][0], "Test Foods Ltd");
  // Period 2 alone: only column D carries amounts.
  const int sales = FindRow(first, "Sales");
  EXPECT_EQ(Amounts(first, sales, 13), FirstTwo("", "2000", "2000"));
}

TEST(JobTradingReport, EarlyStopsWriteNothing) {
  struct Case {
    const char* name;
    std::function<void(test::ReportFixture&)> setup;
    const char* message;  // the last message, or nullptr for none
  } cases[] = {
      {"cancelled options", [](test::ReportFixture&) {}, nullptr},
      {"bad ranges",
       [](test::ReportFixture& f) { f.state->settings.AcFoodFromTo = "5-1000,5-1999 "; },
       "Account ranges in INI file not correct"},
      {"no transactions",
       [](test::ReportFixture& f) {
         f.answerOptions({"D4"}, 12, 12, "MTH");
         f.answerOutput("trading");
       },
       "No transactions found for the report"},
      {"invalid period file",
       [](test::ReportFixture& f) {
         f.state->settings.OVKPDFile = "OVKPD2026-missing.xlsx";
         f.answerOptions({"A1"}, 1, 2, "YTD");
         f.answerOutput("trading");
       },
       // The full path, so the user sees which folder was searched, then which year's workbook
       // must be made.
       "The OVK Period file {folder}OVKPD2026-missing.xlsx does not exist.\r\n \r\nThe period "
       "workbook of the financial year 2026 must be made before a report of that year can run: "
       "its first sheet lists the year's twelve periods under the headings Period, From and To "
       "(dd/mm/yyyy), then those of the year before."},
      {"invalid budget file",
       [](test::ReportFixture& f) {
         f.useBudgetWorkbook();
         f.state->settings.BudgetFile = "Missing2026.xlsx";
         f.answerOptions({"A1"}, 1, 2, "YTD", false, true);
         f.answerOutput("trading");
       },
       "Budget file not valid"},
      {"output cancelled", [](test::ReportFixture& f) { f.answerOptions({"A1"}, 1, 2, "YTD"); },
       "Please ensure that the file you select is not open at present (eg in Excel)\r\n\r\n"
       "                                        Click OK to continue"},
  };
  for (const auto& c : cases) {
    test::ReportFixture f;
    c.setup(f);
    f.run("TRD");
    if (c.message) {
      ASSERT_FALSE(f.ui.messages.empty()) << c.name;
      std::string message = c.message;
      if (const auto at = message.find("{folder}"); at != std::string::npos)
        message.replace(at, 8, f.state->settings.OVKPDPath);
      EXPECT_EQ(f.ui.messages.back().text, message) << c.name;
    } else {
      EXPECT_TRUE(f.ui.messages.empty()) << c.name;
    }
    EXPECT_TRUE(f.ui.openedDocuments.empty()) << c.name;
    int workbooks = 0;
    for (const auto& e : std::filesystem::directory_iterator(f.folder.path()))
      workbooks += e.path().extension() == ".XLSX";
    EXPECT_EQ(workbooks, 0) << c.name;
  }
}

TEST(JobTradingReport, NotConnectedAsksToConnect) {
  test::ReportFixture f;
  f.state->settings.ODBCDataFile.clear();
  f.run("TRD");
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].text, "Please connect to a MYOB data file");
}

}  // namespace
}  // namespace tallis
