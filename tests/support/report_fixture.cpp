/*
 * Builds a small company for report tests, drives the report flow with scripted answers and reads
 * the written workbook back as text. The constructor makes the company file from fixed SQL, writes
 * the period workbook, points the settings at the temporary folder and connects. answerOptions and
 * answerOutput queue answers on the ScriptedUi, and run then presses a report button that takes
 * them. ReadGrid, FindRow, FindFigureRow and Amounts find captions and figures in the output, so
 * tests can compare them with sums worked by hand.
 */
#include "support/report_fixture.h"

#include <gtest/gtest.h>

#include "models/main_commands.h"
#include "models/report_options.h"
#include "reports/run_report.h"
#include "support/company_fixture.h"
#include "support/opened_workbook.h"
#include "support/succeeded.h"
#include "xlsx/workbook_reader.h"
#include "xlsx/workbook_writer.h"

namespace tallis::test {
namespace {

// Job 1 is the header over the four sites, with Y where the sites have N. Job 10 carries most
// postings, two of them dated in financial year 2025, and job 13 has none. Budgets are given for
// jobs 10 and 12.
constexpr const char* kFixtureSql = R"(
UPDATE DataFileInformation SET CurrentFinancialYear = 2026, LastMonthInFinancialYear = 3;
INSERT INTO Accounts VALUES (1, NULL, '4-1000', 'Sales', 'Income', 2, 0);
INSERT INTO Accounts VALUES (2, NULL, '5-0500', 'Freight', 'CostOfSales', 2, 0);
INSERT INTO Accounts VALUES (3, NULL, '5-1000', 'Food Bought', 'CostOfSales', 2, 0);
INSERT INTO Accounts VALUES (4, NULL, '5-2000', 'Staff Wages', 'CostOfSales', 2, 0);
INSERT INTO Accounts VALUES (5, NULL, '6-1000', 'Rent', 'Expense', 2, 0);
INSERT INTO Accounts VALUES (6, NULL, '8-1000', 'Interest', 'OtherIncome', 2, 0);
INSERT INTO Accounts VALUES (7, NULL, '1-1000', 'Bank', 'Bank', 2, 0);
INSERT INTO Jobs VALUES (1, NULL, 'H', 'Region', NULL, 'Y', 'N', 1, NULL, NULL);
INSERT INTO Jobs VALUES (10, 1, 'A1', 'Site A', NULL, 'N', 'N', 2, NULL, NULL);
INSERT INTO Jobs VALUES (11, 1, 'B2', 'Site B', NULL, 'N', 'N', 2, NULL, NULL);
INSERT INTO Jobs VALUES (12, 1, 'C3', 'Site C', NULL, 'N', 'N', 2, NULL, NULL);
INSERT INTO Jobs VALUES (13, 1, 'D4', 'Site D', NULL, 'N', 'N', 2, NULL, NULL);
INSERT INTO JobJournalRecords (TransactionDate, AccountID, JobID, TaxExclusiveAmount) VALUES
  ('2025-04-10', 1, 10, -1000), ('2025-04-20', 3, 10, 300), ('2025-05-05', 1, 10, -2000),
  ('2025-05-06', 4, 10, 500), ('2025-05-07', 5, 10, 400), ('2025-05-08', 2, 10, 50),
  ('2025-05-09', 6, 10, -10), ('2025-06-01', 1, 10, 0), ('2025-04-11', 7, 10, 777),
  ('2025-04-15', 1, 11, -500), ('2025-04-16', 3, 11, 100),
  ('2025-04-15', 1, 12, -9999),
  ('2024-05-05', 1, 10, -1800), ('2024-05-06', 4, 10, 450);
INSERT INTO JobBudgets VALUES (10, 1, 12000), (10, 3, 1006), (12, 1, 99999);
INSERT INTO Users VALUES ('Kitchen', '', 'JobBudgets'), ('Clerk', '', 'JobJournalRecords');
)";

// Calendar months: financial year 2026 (April 2025 to March 2026), then, with `yearBefore`, 2025;
// `shortByADay`: the last period ends on 30 March.
void WritePeriodWorkbook(const std::filesystem::path& path, bool yearBefore = true,
                         bool shortByADay = false) {
  WorkbookWriter w;
  w.setText(1, 1, "Period");
  w.setText(1, 2, "From");
  w.setText(1, 3, "To");
  // Row 1 holds the headings, so 2026 fills rows 2 to 13 and 2025 fills rows 14 to 25.
  long long row = 2;
  for (int year : {2026, 2025}) {
    // Without yearBefore only the twelve periods of 2026 are written.
    if (year == 2025 && !yearBefore) break;
    for (int p = 0; p < 12; ++p) {
      // For p = 0 this gives month 4; p = 8 gives 11 % 12 + 1 = 12, and p = 9 wraps to month 1.
      const int month = (3 + p) % 12 + 1;
      // April to December fall in the calendar year before: for 2026, period 1 starts 01/04/2025
      // and period 12 starts 01/03/2026.
      const int y = month >= 4 ? year - 1 : year;
      // February always has 28 days here, which holds for the Februaries written, those of 2025
      // and 2026.
      static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      char from[16], to[16];
      std::snprintf(from, sizeof from, "%02d/%02d/%04d", 1, month, y);
      // With shortByADay the twelfth period, March, ends on the 30th instead of the 31st.
      const int last = shortByADay && p == 11 ? kDays[month - 1] - 1 : kDays[month - 1];
      std::snprintf(to, sizeof to, "%02d/%02d/%04d", last, month, y);
      w.setNumber(row, 1, p + 1);
      w.setText(row, 2, from);
      w.setText(row, 3, to);
      ++row;
    }
  }
  // ASSERT_TRUE ends only this function on failure; the calling test goes on with the failure
  // recorded.
  ASSERT_TRUE(test::Succeeded(w.save(path)));
}

}  // namespace

ReportFixture::ReportFixture() : state(NewState()) {
  MakeCompanyFile(folder / "F.MYO", kFixtureSql);
  PointSettingsAt(state->settings, folder / "F.MYO");
  WritePeriodWorkbook(folder / "OVKPD2026.xlsx");
  Settings& s = state->settings;
  // Folders are stored as the path with a trailing slash, and file names separately.
  s.OVKPDPath = folder.path().string() + "/";
  s.OVKPDFile = "OVKPD2026.xlsx";
  s.OutputFilePath = folder.path().string() + "/";
  state->ExcelVersion = 2007;
  state->SettingsPath = folder / "TallisReports.Ini";
  // A failed connection is recorded by EXPECT_TRUE, and construction carries on.
  EXPECT_TRUE(ConnectAtLoad(*state, ui));
}

void ReportFixture::usePeriodsOfOneYear(bool wholeYear) {
  // The default call passes shortByADay as true, so the single year it writes ends on 30 March.
  WritePeriodWorkbook(folder / "OVKPD2026.xlsx", false, !wholeYear);
}

void ReportFixture::useBudgetWorkbook() {
  WorkbookWriter w;
  w.setText(1, 1, "Budgets 2026");
  w.setText(2, 1, "Number");
  w.setText(2, 2, "Name");
  // Period headings P1 to P12 go in columns 3 to 14 of row 2.
  for (int k = 1; k <= 12; ++k) w.setText(2, 2 + k, "P" + std::to_string(k));
  struct Row {
    const char* first;
    double amount;
  } rows[] = {{"A1", 0}, {"4-1000", 1100}, {"5-1000", 350}, {"", 0}, {"B2", 0}, {"4-1000", 600}};
  long long r = 3;
  for (const auto& row : rows) {
    if (*row.first) w.setText(r, 1, row.first);
    if (row.amount != 0)
      for (int k = 1; k <= 12; ++k) w.setNumber(r, 2 + k, row.amount);
    ++r;
  }
  ASSERT_TRUE(test::Succeeded(w.save(folder / "Budgets2026.xlsx")));
  state->settings.BudgetPath = folder.path().string() + "/";
  state->settings.BudgetFile = "Budgets2026.xlsx";
}

void ReportFixture::answerOptions(std::vector<std::string> jobs, int first, int last,
                                  const std::string& range, bool consolidate, bool actualPlusBudget,
                                  bool newPages) {
  // The lambda captures jobs, periods and flags by value, since it runs later, when the report
  // asks for its options.
  ui.optionsScript.push_back([=](ReportOptionsModel& m) {
    for (auto& e : m.jobs)
      for (const auto& j : jobs)
        if (e.text.rfind(j + "   ", 0) == 0) e.selected = true;
    m.choices.yearText = "2026";
    m.choices.periods.fill(false);
    // Periods are 1-based here and index the array from 0, and first greater than last selects
    // none.
    for (int p = first; p <= last; ++p) m.choices.periods[static_cast<size_t>(p - 1)] = true;
    // Any range other than YTD or CMB chooses Month.
    m.choosePeriodOption(range == "YTD"   ? PeriodRange::YearToDate
                         : range == "CMB" ? PeriodRange::Combined
                                          : PeriodRange::Month);
    m.choices.consolidate = consolidate;
    m.choices.actualPlusBudget = actualPlusBudget;
    m.choices.newPages = newPages;
    // If exit returns false the script falls back to cancel.
    if (!m.exit()) m.cancel();
  });
}

void ReportFixture::answerOutput(const std::string& name) {
  // output() looks for the name with .XLSX added, while the save dialog is answered with the path
  // without it.
  outputName = name + ".XLSX";
  ui.saveFiles.push_back((folder / name).string());
}

void ReportFixture::run(const std::string& code) {
  // Any code other than TRD or BGT runs the Consolidated report.
  const ReportKind kind = code == "TRD"   ? ReportKind::Trading
                          : code == "BGT" ? ReportKind::Budget
                                          : ReportKind::Consolidated;
  ReportButtonClick(*state, ui, kind, AskAndRunReport);
}

Grid ReadGrid(const std::filesystem::path& workbook, int sheet, int columns) {
  Grid grid;
  auto reader = test::OpenedWorkbook(workbook);
  test::ReadSheetOrFail(*reader, sheet, columns,
                        [&](long long row, const std::vector<std::string>& cells) {
                          // Resizing to each row's number leaves skipped rows as empty vectors:
                          // row 5 after row 2 leaves rows 3 and 4 empty.
                          grid.resize(static_cast<size_t>(row));
                          grid[static_cast<size_t>(row - 1)] = cells;
                          return true;
                        });
  // Each row is then padded or cut to exactly columns cells, so columns B and C exist whenever
  // columns is at least 3.
  for (auto& row : grid) row.resize(static_cast<size_t>(columns));
  return grid;
}

int FindRow(const Grid& grid, const std::string& caption, int from) {
  // from is 1-based, and the match is on column B, index 1; the row returned is 1-based, so 0
  // means none.
  for (size_t r = static_cast<size_t>(from - 1); r < grid.size(); ++r)
    if (grid[r][1] == caption) return static_cast<int>(r + 1);
  return 0;
}

int FindFigureRow(const Grid& grid, const std::string& name, int from) {
  // After each match that is not a figure, the search resumes on the next row, and it ends when
  // FindRow returns 0.
  for (int r = FindRow(grid, name, from); r > 0; r = FindRow(grid, name, r + 1)) {
    const std::string& c = grid[static_cast<size_t>(r - 1)][2];
    // Only a nonempty cell of digits, minus signs, dots and e counts as a figure: "-12.5" matches,
    // "Sales" does not.
    if (!c.empty() && c.find_first_not_of("-0123456789.e") == std::string::npos) return r;
  }
  return 0;
}

std::vector<std::string> Amounts(const Grid& grid, int row, int count) {
  // A row of 0 from the finders gives an empty list.
  if (row < 1) return {};
  const auto& cells = grid[static_cast<size_t>(row - 1)];
  // Cells start at column C, index 2, and count must fit within the row's cells.
  return std::vector<std::string>(cells.begin() + 2, cells.begin() + 2 + count);
}

}  // namespace tallis::test
