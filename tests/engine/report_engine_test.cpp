/*
 * Tests pieces of the reporting engine against Settings: account grouping, report lines, section
 * totals, report dates, page lengths, ending a report to a file, job budgets and a binary search.
 * ScriptedUi collects the messages, captions, progress state and opened documents produced by the
 * code under test, so the tests can check them. The job budget test builds a company file and must
 * call OpenConnection, ReadAccounts and ReadJobList before ReadJobBudgets, because the budgets are
 * matched to the accounts and jobs read there.
 */
#include <gtest/gtest.h>

#include "data/job_list.h"
#include "data/open_connection.h"
#include "engine/accounts.h"
#include "engine/report_lines.h"
#include "engine/section.h"
#include "reports/job_budgets.h"
#include "reports/report_writer.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

TEST(ClassifyAccount, DefaultAndCustomRanges) {
  Settings defaults;
  Settings custom;
  // Ranges are written as "from,to" text; defaults keeps the Settings values as built.
  custom.AcFoodFromTo = "5-0100,5-0999";
  custom.AcWagesFromTo = "5-1000,5-1500";
  struct Case {
    const char* number;
    Group byDefault, byCustom;
  } cases[] = {
      {"4-1100", Group::Income, Group::Income},
      {"5-0500", Group::None, Group::Food},
      {"5-1000", Group::Food, Group::Wages},
      {"5-1999", Group::Food, Group::OtherCOS},
      {"5-2000", Group::Wages, Group::OtherCOS},
      {"5-2999", Group::Wages, Group::OtherCOS},
      {"5-3000", Group::OtherCOS, Group::OtherCOS},
      {"5-9999", Group::OtherCOS, Group::OtherCOS},
      {"6-2000", Group::Expenses, Group::Expenses},
      {"7-1000", Group::None, Group::None},
      {"8-1000", Group::OtherIncome, Group::OtherIncome},
      {"9-1000", Group::OtherExpenses, Group::OtherExpenses},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyAccount(c.number, defaults), c.byDefault) << c.number;
    EXPECT_EQ(ClassifyAccount(c.number, custom), c.byCustom) << c.number;
  }
  EXPECT_TRUE(AccountRangesValid(defaults));
  defaults.AcFoodFromTo += " ";
  EXPECT_FALSE(AccountRangesValid(defaults));
}

TEST(ReportLines, SignsCaseAndConsolidation) {
  ReportLines lines;
  // The first call creates the line for this account and job and returns its number. The second
  // call passes a different last argument and the job in upper case, yet gets the same line.
  const int sales = lines.FindReportLine(1, "4-1100", "ab1", 1);
  EXPECT_EQ(lines.FindReportLine(1, "4-1100", "AB1", 2), sales);  // job numbers without case
  lines.FindReportLine(2, "6-2000", "ab1", 1);
  EXPECT_EQ(lines.LineCount(), 2);

  // With consolidation on, every job shares one line per account, filed under job "CONS" with
  // index 0.
  ReportLines consolidated(true);
  const int one = consolidated.FindReportLine(1, "4-1100", "A1", 1);
  EXPECT_EQ(consolidated.FindReportLine(1, "4-1100", "B2", 2), one);
  EXPECT_EQ(consolidated.at(one).JobNumber, "CONS");
  EXPECT_EQ(consolidated.at(one).JobIndex, 0);
}

TEST(Section, TotalsMarginsAndPercentages) {
  auto m = [](long long v) { return Money::whole(v); };
  const std::vector<SectionLine> lines = {
      {"4-1000", "Sales", Group::Income, {m(0), m(1000)}},
      {"5-0500", "Freight", Group::None, {m(70), m(30)}},
      {"5-1000", "Food", Group::Food, {m(500), m(300)}},
      {"6-1000", "Rent", Group::Expenses, {m(100), m(100)}},
      {"7-1000", "Suspense", Group::None, {m(5), m(5)}},
  };
  // The 2 is the number of value columns in each line. Lines of no group still get rows: Freight
  // after Total Income and Suspense after Total Expenses.
  const auto rows = BuildSection(lines, 2, false);
  std::vector<std::string> captions;
  for (const auto& r : rows) captions.push_back(r.caption);
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Income", "Sales", "Total Income", "Freight", "Food", "Food",
                                      "Total Food", "Gross Margin", "Expenses", "Rent",
                                      "Total Expenses", "Suspense", "Gross Margin %", "Food Cost %",
                                      "Wage Cost %", "Net Result"}));
  auto values = [&](const std::string& caption) {
    for (const auto& r : rows)
      if (r.caption == caption && r.kind != RowKind::Caption) return r.values;
    return std::vector<Money>{};
  };
  // Gross margin leaves out lines of no group: 0 − 500 = −500 and 1000 − 300 = 700, with Freight
  // ignored. Net result then takes off Rent: −600 and 600.
  EXPECT_EQ(values("Gross Margin"), (std::vector<Money>{m(-500), m(700)}));
  EXPECT_EQ(values("Food Cost %"), (std::vector<Money>{m(0), m(30)}));  // no income: 0
  EXPECT_EQ(values("Gross Margin %"), (std::vector<Money>{m(0), m(70)}));
  EXPECT_EQ(values("Net Result"), (std::vector<Money>{m(-600), m(600)}));
  // One third as a percentage is 33.3333, held to four decimal places.
  EXPECT_EQ(Percentage(Money::whole(1), Money::whole(3)), Money::fromUnits(333333));
  EXPECT_TRUE(BuildSection({}, 2, false).empty());
}

TEST(ReportWriter, ReportDatesInBothOrders) {
  auto state = test::NewState();
  ScriptedUi ui;
  using namespace std::chrono;
  // November to February counts as four months across the year end.
  const Date from = year(2025) / November / 1, to = year(2026) / February / 28;
  auto d = MakeReportDates(*state, ui, from, to);
  EXPECT_EQ(d.MonthsInRange, 4);
  EXPECT_EQ(d.PeriodHeading, "01/11/2025 to 28/02/2026");
  // MonthFirst swaps day and month in the heading.
  state->dateOrder = DateOrder::MonthFirst;
  d = MakeReportDates(*state, ui, from, to);
  EXPECT_EQ(d.PeriodHeading, "11/01/2025 to 02/28/2026");
  EXPECT_TRUE(ui.messages.empty());
  // Only in debug mode does MakeReportDates show one message with the range in ISO form.
  state->settings.DebugMode = "ON";
  MakeReportDates(*state, ui, from, to);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "sODBCFromDate = 2025-11-01 sODBCToDate = 2026-02-28\r\n");
}

TEST(ReportWriter, PageLengths) {
  Settings s;
  s.PTLines = 0;
  // Each font point up takes five lines off both orientations, and landscape runs 17 lines shorter
  // than portrait. Font 0 gets the lengths of font 9.
  for (auto [font, portrait, landscape] :
       {std::tuple{8, 75, 58}, {9, 70, 53}, {10, 65, 48}, {0, 70, 53}}) {
    s.BodyFont = static_cast<std::int16_t>(font);
    EXPECT_EQ(PageLengthsFor(s).portrait, portrait);
    EXPECT_EQ(PageLengthsFor(s).landscape, landscape);
  }
}

TEST(ReportWriter, EndReport) {
  test::TempFolder folder;
  struct Case {
    bool done;
    std::string folder;
    bool saved;
  } cases[] = {{false, folder.path().string() + "/", false},
               {true, folder.path().string() + "/", true},
               {true, folder.path().string() + "/missing/", false}};
  for (const auto& c : cases) {
    auto state = test::NewState();
    state->OutputToFile = true;
    // ExcelFile starts at −1 so the failed save can be seen to reset it to 0.
    state->settings.ExcelFile = -1;
    state->settings.OutputFilePath = c.folder;
    state->settings.OutputFileName = "R.XLSX";
    ScriptedUi ui;
    ReportOutput out;
    // The workbook is started before a cell is written into it.
    StartWorkbook(out.sheet);
    out.workbook().setText(1, 1, "x");
    out.wroteRows = c.done;
    EndReport(*state, ui, out);
    EXPECT_EQ(out.Answer, c.saved);
    if (!c.done) {
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_FALSE(std::filesystem::exists(folder / "R.XLSX"));
    } else if (c.saved) {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].title, "Data File Created");
      EXPECT_EQ(ui.messages[0].text,
                "An Excel file has been created as follows:\r\n\r\nFile Name   "
                "R.XLSX\r\n\r\nFolder         " +
                    c.folder + "\r\n\r\n");
      EXPECT_EQ(ui.openedDocuments.size(), 1u);
    } else {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].title, "Saving Excel file");
      EXPECT_TRUE(ui.openedDocuments.empty());
      EXPECT_EQ(state->settings.ExcelFile, 0);
    }
  }
}

TEST(JobBudgets, MonthlyAmountsTickedJobsAndScaling) {
  test::TempFolder folder;
  // JobBudgets rows are job id, account id and a yearly amount, read as twelfths rounded to whole
  // units. 1000 gives 83 and 1006 gives 84. −18 gives −1.5, which becomes −2. Job 9 and account 99
  // match nothing, and the zero row adds nothing.
  test::MakeCompanyFile(folder / "B.MYO",
                        "INSERT INTO Accounts VALUES (1, NULL, '4-1000', 'Sales', '', 2, 0);"
                        "INSERT INTO Accounts VALUES (2, NULL, '5-1000', 'Food', '', 2, 0);"
                        "INSERT INTO Accounts VALUES (3, NULL, '6-1000', 'Rent', '', 2, 0);"
                        "INSERT INTO Jobs VALUES (5, NULL, 'A', 'a', '', 'N', 'N', 1, NULL, '');"
                        "INSERT INTO Jobs VALUES (7, NULL, 'B', 'b', '', 'N', 'N', 1, NULL, '');"
                        "INSERT INTO JobBudgets VALUES (5, 1, 1000), (5, 2, 1006), (5, 3, -18),"
                        " (5, 1, 1000), (7, 1, 5000), (9, 1, 100), (5, 99, 100), (5, 3, 0);");
  auto state = test::NewState();
  ScriptedUi ui;
  test::PointSettingsAt(state->settings, folder / "B.MYO");
  OpenConnection(*state, ui);
  AccountList accounts;
  ReadAccounts(*state, ui, accounts);
  JobList jobs;
  ReadJobList(*state, ui, jobs);
  // Ticks run in job list order, with index 1 for A and index 2 for B.
  const std::vector<bool> onlyA = {false, true, false};
  auto budget = [](const ReportLines& lines, const std::string& account, const std::string& job) {
    for (int i = 1; i <= lines.LineCount(); ++i)
      if (lines.at(i).AccountNumber == account && lines.at(i).JobNumber == job)
        return lines.at(i).Budget;
    // No matching line gives an amount no budget here reaches.
    return Money::whole(-999999);
  };
  ReportLines lines;
  EXPECT_TRUE(ReadJobBudgets(*state, ui, accounts, jobs, onlyA, lines).read);
  EXPECT_EQ(budget(lines, "4-1000", "A"), Money::whole(166));  // 83 twice
  EXPECT_EQ(budget(lines, "5-1000", "A"), Money::whole(84));
  EXPECT_EQ(budget(lines, "6-1000", "A"), Money::whole(-2));
  EXPECT_EQ(lines.LineCount(), 3);  // B is not ticked; unknown job and account skipped
  EXPECT_EQ(ui.captions.back(), "Reading Budget figures ...");
  EXPECT_FALSE(ui.progressVisible);

  ReportLines scaled;
  ReadJobBudgets(*state, ui, accounts, jobs, onlyA, scaled, 3);
  // The extra argument 3 gives 252, three times the one-month 84.
  EXPECT_EQ(budget(scaled, "5-1000", "A"), Money::whole(252));

  ReportLines consolidated(true);
  ReadJobBudgets(*state, ui, accounts, jobs, {false, true, true}, consolidated);
  // Consolidated, A's 83 and 83 and B's 5000 / 12, which rounds to 417, fall on one line.
  EXPECT_EQ(budget(consolidated, "4-1000", "CONS"), Money::whole(83 + 83 + 417));
}

TEST(JobBudgets, BinarySearchBothWays) {
  const std::vector<std::int64_t> up = {2, 5, 9, 14, 20};
  const std::vector<std::int64_t> down = {20, 14, 9, 5, 2};
  for (std::int64_t v : {2, 5, 9, 14, 20}) {
    // BinarySearch returns a 1-based position, or 0 if the value is absent. It works on ascending
    // and descending lists alike.
    const int i = BinarySearch(up, v);
    ASSERT_GT(i, 0);
    EXPECT_EQ(up[static_cast<size_t>(i - 1)], v);
    EXPECT_EQ(down[static_cast<size_t>(BinarySearch(down, v) - 1)], v);
  }
  EXPECT_EQ(BinarySearch(up, 6), 0);
  EXPECT_EQ(BinarySearch(down, 21), 0);
  // The third argument limits the search to the first three positions, and 20 sits at the fifth.
  EXPECT_EQ(BinarySearch(up, 20, 3), 0);  // beyond the given upper bound
  EXPECT_EQ(BinarySearch({}, 1), 0);
}

}  // namespace
}  // namespace tallis
