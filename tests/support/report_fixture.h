#pragma once
// A small franchise for report tests: three sites, a handful of accounts and postings whose
// figures are worked out by hand in the tests, monthly periods, and a budget workbook.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis::test {

struct ReportFixture {
  ReportFixture();
  // Rewrites the period workbook with financial year 2026 only, without the year before. Its last
  // period ends a day before the financial year does, unless `wholeYear`: then the year before's
  // days are those of 2026 a year earlier, and its records are read by them.
  void usePeriodsOfOneYear(bool wholeYear = false);
  // Writes the budget workbook Budgets2026.xlsx and points the settings at it.
  void useBudgetWorkbook();
  // Answers the next Report Options dialog: jobs by number, periods first..last, then "Exit".
  void answerOptions(std::vector<std::string> jobs, int first, int last, const std::string& range,
                     bool consolidate = false, bool actualPlusBudget = false,
                     bool newPages = false);
  void answerOutput(const std::string& name);
  // Runs the report as the main window's button does.
  void run(const std::string& code);
  std::filesystem::path output() const { return folder / outputName; }

  TempFolder folder;
  std::unique_ptr<AppState> state;
  ScriptedUi ui;
  std::string outputName;
};

// A written worksheet as text cells: grid[row - 1][column - 1].
using Grid = std::vector<std::vector<std::string>>;
Grid ReadGrid(const std::filesystem::path& workbook, int sheet = 1, int columns = 15);
// The first row at or after `from` (1-based) whose column B is `caption`; 0 when none.
int FindRow(const Grid& grid, const std::string& caption, int from = 1);
// The row (from 1; 0: none) of `name` in column B with a figure in column C: a site's row in a
// summary's table, not in its attention list, whose column C names the line.
int FindFigureRow(const Grid& grid, const std::string& name, int from = 1);
// Cells C onwards of a row.
std::vector<std::string> Amounts(const Grid& grid, int row, int count);

}  // namespace tallis::test
