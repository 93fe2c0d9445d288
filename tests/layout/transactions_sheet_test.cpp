// The drill-down sheets as written: the records as a table with filter buttons, split over
// sheets, left out of the printed pages, and each account line linked to its first record.
#include "layout/transactions_sheet.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <tuple>

#include "core/ui.h"
#include "data/job_list.h"
#include "models/company_connection.h"
#include "models/main_commands.h"
#include "models/report_context_of.h"
#include "print/printed_pages.h"
#include "reports/report_driver.h"
#include "reports/report_run.h"
#include "reports/trading_plan.h"
#include "support/report_fixture.h"
#include "support/succeeded.h"
#include "support/zip_parts.h"
#include "xlsx/workbook_writer.h"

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
  // Four rows a sheet: two records under the title and the column names.
  const int first = WriteTransactionSheets(
      w, sorted, kNames, {"Orvik - Trading - Transactions", DateOrder::DayFirst, PaperSize::A4}, 4);
  EXPECT_EQ(first, 2);
  ASSERT_EQ(w.sheetCount(), 3);
  EXPECT_EQ(w.sheet(2).name, "Transactions");
  EXPECT_EQ(w.sheet(3).name, "Transactions 2");
  EXPECT_EQ(LinkLinesToTransactions(w, places, FirstTransactionsOf(sorted, kNames, true), false,
                                    first, 4),
            0);

  test::TempFolder folder;
  const auto path = folder / "t.xlsx";
  ASSERT_TRUE(test::Succeeded(w.save(path)));

  // Rent (row 7) has no records and no link.
  const std::string report = test::ZipPart(path, "xl/worksheets/sheet1.xml");
  EXPECT_EQ(Links(report),
            (std::vector<std::pair<std::string, std::string>>{{"A5", "'Transactions'!A3"},
                                                              {"A6", "'Transactions'!A4"},
                                                              {"A10", "'Transactions 2'!A3"}}));

  const std::string sheet = test::ZipPart(path, "xl/worksheets/sheet2.xml");
  EXPECT_NE(CellXml(sheet, "A1").find("<t>Orvik - Trading - Transactions</t>"), std::string::npos);
  const char* names[] = {"Date", "Period", "Site", "Account", "Account Name", "Record", "Amount"};
  for (int c = 0; c < 7; ++c)
    EXPECT_NE(CellXml(sheet, CellName(2, c + 1)).find(std::string("<t>") + names[c] + "</t>"),
              std::string::npos)
        << names[c];
  // 2 April 2026 is day 46114 counted from 30 December 1899.
  struct Expected {
    const char* cell;
    const char* content;
  } cells[] = {{"A3", "<v>46114</v>"},  {"B3", "<v>1</v>"},     {"C3", "<t>N101</t>"},
               {"D3", "<t>4-1000</t>"}, {"E3", "<t>Sales</t>"}, {"F3", "<v>11</v>"},
               {"G3", "<v>120.5</v>"},  {"A4", "<v>46121</v>"}, {"E4", "<t>Food</t>"},
               {"G4", "<v>-35.25</v>"}};
  for (const auto& c : cells)
    EXPECT_NE(CellXml(sheet, c.cell).find(c.content), std::string::npos) << c.cell << sheet;
  EXPECT_EQ(CellXml(sheet, "A5"), "");
  EXPECT_NE(sheet.find("<dimension ref=\"A1:G4\"/>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<tableParts count=\"1\">"), std::string::npos);
  // Printed from a spreadsheet program: landscape, one page wide, title and names on every page.
  EXPECT_NE(sheet.find("orientation=\"landscape\""), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<pageSetUpPr fitToPage=\"1\"/>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("fitToHeight=\"0\""), std::string::npos) << sheet;
  const std::string workbook = test::ZipPart(path, "xl/workbook.xml");
  EXPECT_NE(workbook.find("_xlnm.Print_Titles\" localSheetId=\"1\">Transactions!$1:$2"),
            std::string::npos)
      << workbook;
  const std::string second = test::ZipPart(path, "xl/worksheets/sheet3.xml");
  EXPECT_NE(CellXml(second, "C3").find("<t>N102</t>"), std::string::npos);
  EXPECT_NE(CellXml(second, "A3").find("<v>46145</v>"), std::string::npos);  // 3 May 2026

  // Each sheet's table, with its filter buttons, over its names and records.
  const std::string table1 = test::ZipPart(path, "xl/tables/table1.xml");
  EXPECT_NE(table1.find("name=\"Transactions\""), std::string::npos) << table1;
  EXPECT_NE(table1.find("ref=\"A2:G4\""), std::string::npos) << table1;
  EXPECT_NE(table1.find("<autoFilter ref=\"A2:G4\""), std::string::npos) << table1;
  EXPECT_NE(table1.find("<tableColumn id=\"5\" name=\"Account Name\""), std::string::npos);
  const std::string table2 = test::ZipPart(path, "xl/tables/table2.xml");
  EXPECT_NE(table2.find("name=\"Transactions2\""), std::string::npos) << table2;
  EXPECT_NE(table2.find("<autoFilter ref=\"A2:G3\""), std::string::npos) << table2;

  // Dates as dates, amounts to the cent with negatives in brackets.
  const std::string styles = test::ZipPart(path, "xl/styles.xml");
  EXPECT_NE(styles.find("formatCode=\"dd/mm/yyyy\""), std::string::npos);
  EXPECT_NE(styles.find("formatCode=\"#,##0.00;(#,##0.00);0.00\""), std::string::npos);
}

// Records written out in sorted runs of two and merged as the sheets are saved come out as the
// sorted list does, across the sheets, also when the workbook is saved twice.
TEST(TransactionSheets, RecordsWrittenOutInRunsAreMergedIntoTheSheets) {
  // Sites 1 N101, 2 N102; accounts 1 4-1000, 2 5-1000. Seven records, unsorted.
  std::vector<Transaction> records;
  const int sites[] = {2, 1, 1, 2, 1, 1, 2}, accounts[] = {1, 2, 1, 1, 1, 2, 2};
  for (int i = 0; i < 7; ++i)
    records.push_back(
        {2026y / April / (10 - i), 1, sites[i], accounts[i], 100 + i, Money::whole(i + 1)});
  auto kept = std::make_shared<KeptTransactions>();
  kept->order = TransactionOrder(kNames);
  kept->runRecords = 2;
  kept->keptPositions = {true};
  {
    TransactionKeeper keeper(*kept);
    for (const Transaction& t : records) keeper.keep(t);
    keeper.moveInto(*kept);
  }
  ASSERT_EQ(kept->runs.size(), 4u);  // three written out, the last one held
  EXPECT_EQ(kept->count, 7);
  // Record 100 + i is of 10 - i April. N101 4-1000: 104 (6 April), 102 (8th); N101 5-1000: 105
  // (5th), 101 (9th); N102 4-1000: 103 (7th), 100 (10th); N102 5-1000: 106.
  const std::vector<std::int64_t> expected{104, 102, 105, 101, 103, 100, 106};
  std::vector<std::int64_t> merged;
  for (const Transaction& t : SortedRecords(*kept)) merged.push_back(t.record);
  EXPECT_EQ(merged, expected);

  WorkbookWriter w;
  WriteTransactionSheets(w, kept, kNames, {"T", DateOrder::DayFirst, PaperSize::A4}, 5);
  ASSERT_EQ(w.sheetCount(), 4);  // the report's sheet, then 3 + 3 + 1 records
  test::TempFolder folder;
  for (const char* name : {"a.xlsx", "b.xlsx"}) {
    ASSERT_TRUE(test::Succeeded(w.save(folder / name)));
    std::vector<std::int64_t> written;
    for (int s = 2; s <= 4; ++s) {
      const std::string part =
          test::ZipPart(folder / name, "xl/worksheets/sheet" + std::to_string(s) + ".xml");
      for (long long row = 3; row <= 5; ++row) {
        const std::string cell = CellXml(part, CellName(row, 6));
        if (cell.empty()) continue;
        const size_t v = cell.find("<v>");
        written.push_back(std::stoll(cell.substr(v + 3)));
      }
    }
    EXPECT_EQ(written, expected) << name;
  }
}

// Each ticked period's figure of a detail line links to the first record of its site, account
// and period; the total to the line's first; a period without records keeps its plain figure.
TEST(TransactionSheets, PeriodFiguresLinkToTheirPeriodsFirstRecord) {
  WorkbookWriter w;
  w.setSheetName("Trading");
  const std::vector<SectionPlace> places{{1, 3, 0, 0, 6, "N101", {{5, "4-1000"}, {6, "5-1000"}}}};
  // N101 4-1000: two records in P1, one in P2; 5-1000: one in P2.
  const std::vector<Transaction> sorted{{2026y / April / 2, 1, 1, 1, 11, Money::whole(1)},
                                        {2026y / April / 3, 1, 1, 1, 12, Money::whole(2)},
                                        {2026y / May / 3, 2, 1, 1, 13, Money::whole(3)},
                                        {2026y / May / 4, 2, 1, 2, 14, Money::whole(4)}};
  const int first =
      WriteTransactionSheets(w, sorted, kNames, {"T", DateOrder::DayFirst, PaperSize::A4});
  SectionLayout layout;
  // P1 in C, P2 in D, P3 in E (not ticked: no link), the total in F.
  layout.valueColumns = {3, 4, 5, 6};
  layout.linkedPeriods = {1, 2, -1, 0};
  const FirstTransactions firsts = FirstTransactionsOf(sorted, kNames, true);
  EXPECT_EQ(LinkLinesToTransactions(w, places, firsts, false, first), 0);
  EXPECT_EQ(LinkFiguresToTransactions(w, places, layout, firsts, false, first), 0);
  std::vector<std::tuple<long long, int, long long>> links;
  for (const auto& l : w.sheet(1).links) {
    EXPECT_EQ(l.targetSheet, first);
    links.emplace_back(l.row, l.column, l.targetRow);
  }
  // Records from row 3: 4-1000 P1 at 3, P2 at 5; 5-1000 P2 at 6.
  EXPECT_EQ(links,
            (std::vector<std::tuple<long long, int, long long>>{
                {5, 1, 3}, {6, 1, 6}, {5, 3, 3}, {5, 4, 5}, {5, 6, 3}, {6, 4, 6}, {6, 6, 6}}));
  // With room for three links on the sheet, the lines' two come first, then one figure.
  WorkbookWriter small;
  const int again =
      WriteTransactionSheets(small, sorted, kNames, {"T", DateOrder::DayFirst, PaperSize::A4});
  EXPECT_EQ(LinkLinesToTransactions(small, places, firsts, false, again, kSheetRows, 3), 0);
  EXPECT_EQ(LinkFiguresToTransactions(small, places, layout, firsts, false, again, kSheetRows, 3),
            4);
  EXPECT_EQ(small.sheet(1).links.size(), 3u);
  EXPECT_EQ(UnlinkedFiguresText(4),
            "4 figures have no link to their transactions: a sheet holds at most 65530 links. "
            "Report fewer sites on a sheet (new pages) to link every figure.");
}

// A sheet holds so many links; the lines beyond them are counted, not linked.
TEST(TransactionSheets, LinesBeyondTheLinksASheetHoldsAreCounted) {
  WorkbookWriter w;
  w.setText(5, 1, "4-1000");
  w.addSheet("Second");
  const std::vector<SectionPlace> places{
      {1, 3, 0, 0, 7, "N101", {{5, "4-1000"}, {6, "5-1000"}, {7, "6-1000"}}},
      {2, 3, 0, 0, 4, "N102", {{4, "4-1000"}}}};
  const FirstTransactions first{{{"N101", "4-1000", 0}, 0},
                                {{"N101", "5-1000", 0}, 1},
                                {{"N101", "6-1000", 0}, 2},
                                {{"N102", "4-1000", 0}, 3}};
  // One link a sheet: rows 6 and 7 of the first sheet go without.
  EXPECT_EQ(LinkLinesToTransactions(w, places, first, false, 3, kSheetRows, 1), 2);
  ASSERT_EQ(w.sheet(1).links.size(), 1u);
  EXPECT_EQ(w.sheet(1).links[0].row, 5);
  EXPECT_EQ(w.sheet(1).links[0].targetRow, 3);  // under the title and the column names
  ASSERT_EQ(w.sheet(2).links.size(), 1u);
  EXPECT_EQ(w.sheet(2).links[0].targetRow, 6);
  EXPECT_EQ(UnlinkedLinesText(2),
            "2 account lines have no link to their transactions: a sheet holds at most 65530 "
            "links. Report fewer sites on a sheet (new pages) to link every line.");
}

TEST(TransactionSheets, NoRecordsLeaveAnEmptyTableAndNoPrintedPages) {
  WorkbookWriter w;
  w.setText(1, 1, "Report");
  const auto pages = LayOutWorkbook(w, PageFormatOf(w), "").size();
  WriteTransactionSheets(w, std::vector<Transaction>{}, kNames,
                         {"T", DateOrder::MonthFirst, PaperSize::Letter});
  ASSERT_EQ(w.sheetCount(), 2);
  EXPECT_FALSE(w.sheet(2).printed);
  EXPECT_EQ(LayOutWorkbook(w, PageFormatOf(w), "").size(), pages);
  test::TempFolder folder;
  ASSERT_TRUE(test::Succeeded(w.save(folder / "e.xlsx")));
  EXPECT_NE(test::ZipPart(folder / "e.xlsx", "xl/tables/table1.xml").find("ref=\"A2:G3\""),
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
  // Summary, Trading, Transactions: the title, then the names and records.
  const test::Grid g = test::ReadGrid(f.output(), 3, 7);
  ASSERT_EQ(g.size(), 6u);
  EXPECT_NE(g[0][0].find("Transactions behind the actuals"), std::string::npos) << g[0][0];
  const test::Grid expected{
      {"Date", "Period", "Site", "Account", "Account Name", "Record", "Amount"},
      {"10/04/2025", "1", "A1", "4-1000", "Sales", "1", "1000"},
      {"20/04/2025", "1", "A1", "5-1000", "Food Bought", "2", "300"},
      {"15/04/2025", "1", "B2", "4-1000", "Sales", "10", "500"},
      {"16/04/2025", "1", "B2", "5-1000", "Food Bought", "11", "100"}};
  EXPECT_EQ(test::Grid(g.begin() + 1, g.end()), expected);
  // Each account line of the two sections opens its first record, and so does its figure of
  // period 1 (column C) and its total (O).
  const std::string trading = test::ZipPart(f.output(), "xl/worksheets/sheet2.xml");
  const test::Grid report = test::ReadGrid(f.output(), 2, 2);
  std::vector<std::pair<std::string, std::string>> linked;
  std::map<std::string, std::vector<std::string>> byColumn;
  for (const auto& [cell, location] : Links(trading)) {
    const long long row = std::stoll(cell.substr(1));
    const std::string column = cell.substr(0, 1);
    if (column == "A") linked.emplace_back(report.at(static_cast<size_t>(row - 1)).at(0), location);
    byColumn[column].push_back(location);
  }
  EXPECT_EQ(linked,
            (std::vector<std::pair<std::string, std::string>>{{"4-1000", "'Transactions'!A3"},
                                                              {"5-1000", "'Transactions'!A4"},
                                                              {"4-1000", "'Transactions'!A5"},
                                                              {"5-1000", "'Transactions'!A6"}}));
  EXPECT_EQ(byColumn.size(), 3u);
  EXPECT_EQ(byColumn["C"], byColumn["A"]);
  EXPECT_EQ(byColumn["O"], byColumn["A"]);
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
    const JobList jobs = ReadJobsTellingFailure(st, ui);
    const ReportContext context = ReportContextOf(st);
    ReportRun run(context, ui, request, jobs);
    run.transactions.most = 3;
    result = RunPlan(run, TradingReportPlan(context, request));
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
