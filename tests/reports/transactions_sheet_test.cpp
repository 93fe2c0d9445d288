// The drill-down sheets as written: the records as a table with filter buttons, split over
// sheets, left out of the printed pages, and each account line linked to its first record.
#include "reports/transactions_sheet.h"

#include <gtest/gtest.h>

#include <regex>

#include "core/ui.h"
#include "data/job_list.h"
#include "models/main_commands.h"
#include "reports/job_trading_report.h"
#include "reports/printed_pages.h"
#include "reports/report_driver.h"
#include "reports/report_run.h"
#include "support/report_fixture.h"
#include "support/zip_parts.h"
#include "workbook/workbook_writer.h"

namespace tallis {
namespace {

using namespace std::chrono;

// The <c> element of cell `name` in a sheet part, or "" when there is none.
std::string CellXml(const std::string& sheet, const std::string& name) {
  const size_t at = sheet.find("<c r=\"" + name + "\"");
  if (at == std::string::npos) return {};
  return sheet.substr(at, sheet.find("</c>", at) + 4 - at);
}

// Each <hyperlink>'s cell and location, in the order written.
std::vector<std::pair<std::string, std::string>> Links(const std::string& sheet) {
  std::vector<std::pair<std::string, std::string>> links;
  const std::regex link(R"re(<hyperlink ref="([A-Z]+[0-9]+)" location="([^"]*)")re");
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), link);
       it != std::sregex_iterator(); ++it)
    links.emplace_back((*it)[1], (*it)[2]);
  return links;
}

const TransactionNames kNames{
    {"", "N101", "N102"}, {"", "4-1000", "5-1000", "6-1000"}, {"", "Sales", "Food", "Rent"}};

TEST(TransactionSheets, SplitIntoATableASheetWithLinksToEachLinesFirstRow) {
  WorkbookWriter w;
  w.setSheetName("Trading");
  for (auto [row, number] : {std::pair{5, "4-1000"}, {6, "5-1000"}, {7, "6-1000"}, {10, "4-1000"}})
    w.setText(row, 1, number);
  const std::vector<SectionPlace> places{
      {1, 3, 0, 0, 7, "N101", {{5, "4-1000"}, {6, "5-1000"}, {7, "6-1000"}}},
      {1, 3, 0, 0, 10, "N102", {{10, "4-1000"}}}};
  const std::vector<Transaction> sorted{
      {2026y / April / 2, 1, 1, 1, 11, Money::fromUnits(1205000)},  // 120.50
      {2026y / April / 9, 1, 1, 2, 12, Money::fromUnits(-352500)},  // (35.25)
      {2026y / May / 3, 2, 2, 1, 13, Money::whole(80)}};
  // Three rows a sheet: two records under the column names.
  const int first = WriteTransactionSheets(w, sorted, kNames, DateOrder::DayFirst, 3);
  EXPECT_EQ(first, 2);
  ASSERT_EQ(w.sheetCount(), 3);
  EXPECT_EQ(w.sheet(2).name, "Transactions");
  EXPECT_EQ(w.sheet(3).name, "Transactions 2");
  EXPECT_EQ(LinkLinesToTransactions(w, places, FirstTransactionsOf(sorted, kNames, true), false,
                                    first, 3),
            0);

  test::TempFolder folder;
  const auto path = folder / "t.xlsx";
  ASSERT_EQ(w.save(path), "");

  // Rent (row 7) has no records and no link.
  const std::string report = test::ZipPart(path, "xl/worksheets/sheet1.xml");
  EXPECT_EQ(Links(report),
            (std::vector<std::pair<std::string, std::string>>{{"A5", "'Transactions'!A2"},
                                                              {"A6", "'Transactions'!A3"},
                                                              {"A10", "'Transactions 2'!A2"}}));

  const std::string sheet = test::ZipPart(path, "xl/worksheets/sheet2.xml");
  const char* names[] = {"Date", "Period", "Site", "Account", "Account Name", "Record", "Amount"};
  for (int c = 0; c < 7; ++c)
    EXPECT_NE(CellXml(sheet, CellName(1, c + 1)).find(std::string("<t>") + names[c] + "</t>"),
              std::string::npos)
        << names[c];
  // 2 April 2026 is day 46114 counted from 30 December 1899.
  struct Expected {
    const char* cell;
    const char* content;
  } cells[] = {{"A2", "<v>46114</v>"},  {"B2", "<v>1</v>"},     {"C2", "<t>N101</t>"},
               {"D2", "<t>4-1000</t>"}, {"E2", "<t>Sales</t>"}, {"F2", "<v>11</v>"},
               {"G2", "<v>120.5</v>"},  {"A3", "<v>46121</v>"}, {"E3", "<t>Food</t>"},
               {"G3", "<v>-35.25</v>"}};
  for (const auto& c : cells)
    EXPECT_NE(CellXml(sheet, c.cell).find(c.content), std::string::npos) << c.cell << sheet;
  EXPECT_EQ(CellXml(sheet, "A4"), "");
  EXPECT_NE(sheet.find("<tableParts count=\"1\">"), std::string::npos);
  const std::string second = test::ZipPart(path, "xl/worksheets/sheet3.xml");
  EXPECT_NE(CellXml(second, "C2").find("<t>N102</t>"), std::string::npos);
  EXPECT_NE(CellXml(second, "A2").find("<v>46145</v>"), std::string::npos);  // 3 May 2026

  // Each sheet's table, with its filter buttons, over its names and records.
  const std::string table1 = test::ZipPart(path, "xl/tables/table1.xml");
  EXPECT_NE(table1.find("name=\"Transactions\""), std::string::npos) << table1;
  EXPECT_NE(table1.find("ref=\"A1:G3\""), std::string::npos) << table1;
  EXPECT_NE(table1.find("<autoFilter ref=\"A1:G3\""), std::string::npos) << table1;
  EXPECT_NE(table1.find("<tableColumn id=\"5\" name=\"Account Name\""), std::string::npos);
  const std::string table2 = test::ZipPart(path, "xl/tables/table2.xml");
  EXPECT_NE(table2.find("name=\"Transactions2\""), std::string::npos) << table2;
  EXPECT_NE(table2.find("<autoFilter ref=\"A1:G2\""), std::string::npos) << table2;

  // Dates as dates, amounts to the cent with negatives in brackets.
  const std::string styles = test::ZipPart(path, "xl/styles.xml");
  EXPECT_NE(styles.find("formatCode=\"dd/mm/yyyy\""), std::string::npos);
  EXPECT_NE(styles.find("formatCode=\"#,##0.00;(#,##0.00);0.00\""), std::string::npos);
}

// A sheet holds so many links; the lines beyond them are counted, not linked.
TEST(TransactionSheets, LinesBeyondTheLinksASheetHoldsAreCounted) {
  WorkbookWriter w;
  w.setText(5, 1, "4-1000");
  w.addSheet("Second");
  const std::vector<SectionPlace> places{
      {1, 3, 0, 0, 7, "N101", {{5, "4-1000"}, {6, "5-1000"}, {7, "6-1000"}}},
      {2, 3, 0, 0, 4, "N102", {{4, "4-1000"}}}};
  const FirstTransactions first{{{"N101", "4-1000"}, 0},
                                {{"N101", "5-1000"}, 1},
                                {{"N101", "6-1000"}, 2},
                                {{"N102", "4-1000"}, 3}};
  // One link a sheet: rows 6 and 7 of the first sheet go without.
  EXPECT_EQ(LinkLinesToTransactions(w, places, first, false, 3, kSheetRows, 1), 2);
  ASSERT_EQ(w.sheet(1).links.size(), 1u);
  EXPECT_EQ(w.sheet(1).links[0].row, 5);
  EXPECT_EQ(w.sheet(1).links[0].targetRow, 2);
  ASSERT_EQ(w.sheet(2).links.size(), 1u);
  EXPECT_EQ(w.sheet(2).links[0].targetRow, 5);
  EXPECT_EQ(UnlinkedLinesText(2),
            "2 account lines have no link to their transactions: a sheet holds at most 65530 "
            "links. Report fewer sites on a sheet (new pages) to link every line.");
}

TEST(TransactionSheets, NoRecordsLeaveAnEmptyTableAndNoPrintedPages) {
  WorkbookWriter w;
  w.setText(1, 1, "Report");
  const auto pages = LayOutWorkbook(w, PageFormatOf(w), "").size();
  WriteTransactionSheets(w, {}, kNames, DateOrder::MonthFirst);
  ASSERT_EQ(w.sheetCount(), 2);
  EXPECT_FALSE(w.sheet(2).printed);
  EXPECT_EQ(LayOutWorkbook(w, PageFormatOf(w), "").size(), pages);
  test::TempFolder folder;
  ASSERT_EQ(w.save(folder / "e.xlsx"), "");
  EXPECT_NE(test::ZipPart(folder / "e.xlsx", "xl/tables/table1.xml").find("ref=\"A1:G2\""),
            std::string::npos);
}

// The fixture's records of April 2025 (period 1) at sites A1 and B2, income turned positive; May's
// are in periods not shown, the bank account is in no report range, C3 is not ticked.
TEST(TransactionSheets, TheWindowsTradingReportListsTheShownRecords) {
  test::ReportFixture f;
  f.answerOptions({"A1", "B2"}, 1, 1, "YTD");
  f.answerOutput("drill");
  f.ui.saveFilterIndexes = {4};  // "Excel files with transactions"
  f.run("TRD");
  ASSERT_TRUE(std::filesystem::exists(f.output())) << ::testing::PrintToString(f.ui.texts());
  EXPECT_EQ(f.ui.saveRequests.at(0).filter,
            "Excel files (*.XLSX)|*.XLSX|PDF files (*.PDF)|*.PDF|All files (*.*)|*.*"
            "|Excel files with transactions (*.XLSX)|*.XLSX");
  // Summary, Trading, Transactions.
  const test::Grid g = test::ReadGrid(f.output(), 3, 7);
  ASSERT_EQ(g.size(), 5u);
  const test::Grid expected{
      {"Date", "Period", "Site", "Account", "Account Name", "Record", "Amount"},
      {"10/04/2025", "1", "A1", "4-1000", "Sales", "1", "1000"},
      {"20/04/2025", "1", "A1", "5-1000", "Food Bought", "2", "300"},
      {"15/04/2025", "1", "B2", "4-1000", "Sales", "10", "500"},
      {"16/04/2025", "1", "B2", "5-1000", "Food Bought", "11", "100"}};
  EXPECT_EQ(g, expected);
  // Each account line of the two sections opens its first record.
  const std::string trading = test::ZipPart(f.output(), "xl/worksheets/sheet2.xml");
  const test::Grid report = test::ReadGrid(f.output(), 2, 2);
  std::vector<std::pair<std::string, std::string>> linked;
  for (const auto& [cell, location] : Links(trading)) {
    const long long row = std::stoll(cell.substr(1));
    ASSERT_EQ(cell[0], 'A');
    linked.emplace_back(report.at(static_cast<size_t>(row - 1)).at(0), location);
  }
  EXPECT_EQ(linked,
            (std::vector<std::pair<std::string, std::string>>{{"4-1000", "'Transactions'!A2"},
                                                              {"5-1000", "'Transactions'!A3"},
                                                              {"4-1000", "'Transactions'!A4"},
                                                              {"5-1000", "'Transactions'!A5"}}));
}

TEST(TransactionSheets, MoreRecordsThanTheMostStopTheReportBeforeItIsWritten) {
  test::ReportFixture f;
  AppState& state = *f.state;
  ReportRequest request;
  request.kind = ReportKind::Trading;
  request.jobNumbers = {"A1", "B2"};
  request.year = 2026;
  request.yearStart = YearStart(2026, 4);
  request.yearEnd = YearEnd(2026, 4);
  request.periods[0] = true;
  request.highestPeriod = 1;
  request.output = {f.folder.path().string() + "/", "MANY.XLSX", OutputKind::Workbook,
                    WhenFileExists::Replace, true};
  // As the window's button runs a report: with the company file open.
  ReportResult result;
  ReportButtonClick(state, f.ui, ReportKind::Trading, [&](AppState& st, Ui& ui, ReportKind) {
    const JobList jobs = ReadJobList(st, ui);
    ReportRun run(st, ui, request, jobs);
    run.transactions.most = 3;
    result = RunPlan(run, TradingReportPlan(st, request));
  });
  EXPECT_EQ(result.stop, ReportStop::TooManyTransactions);
  EXPECT_FALSE(result.written);
  EXPECT_FALSE(std::filesystem::exists(f.folder / "MANY.XLSX"));
  ASSERT_FALSE(f.ui.messages.empty());
  EXPECT_EQ(f.ui.messages.back().text,
            "The report has 4 transactions; a workbook holds at most 3 of them. Report fewer "
            "sites or periods, or leave out the transactions.");
  EXPECT_EQ(f.ui.messages.back().icon, Icon::Critical);
}

}  // namespace
}  // namespace tallis
