// Cells by their A1 names, and the ranges a chart's series read, named as the file writes them.
#include <gtest/gtest.h>

#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "support/zip_parts.h"
#include "xlsx/workbook_writer.h"

namespace tallis {
namespace {

// Columns count from 1 in base 26 with no zero digit: 26 is Z, 27 AA, 52 AZ, 53 BA, 702 ZZ and 703
// AAA. 16384 and 1048576 are the last column and row a sheet holds.
TEST(CellName, RowAndColumnAsA1) {
  struct Case {
    long long row;
    int column;
    const char* name;
  } cases[] = {{1, 1, "A1"},        {5, 3, "C5"},     {12, 26, "Z12"},
               {3, 27, "AA3"},      {7, 52, "AZ7"},   {9, 53, "BA9"},
               {100, 702, "ZZ100"}, {1, 703, "AAA1"}, {1048576, 16384, "XFD1048576"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CellName(c.row, c.column), c.name);
    // The string starts with "=" so the check shows AppendCellName adds to what is already there.
    std::string appended = "=";
    AppendCellName(appended, c.row, c.column);
    EXPECT_EQ(appended, std::string("=") + c.name);
  }
}

// A CellRange reads as sheet number, first row, last row, first column, last column: {2, 5, 5, 3,
// 14} is C5:N5. An apostrophe in a sheet name is doubled; with WhenNeeded, Summary goes unquoted
// but N101 is quoted.
TEST(RangeFormula, FixedCellsAfterTheSheetAsAFormulaNamesIt) {
  struct Case {
    CellRange range;
    const char* sheet;
    SheetQuotes quotes;
    const char* formula;
  } cases[] = {
      {{2, 5, 5, 3, 14}, "Site's A", SheetQuotes::Always, "='Site''s A'!$C$5:$N$5"},
      {{2, 5, 5, 3, 14}, "Site's A", SheetQuotes::WhenNeeded, "='Site''s A'!$C$5:$N$5"},
      {{1, 6, 25, 1, 1}, "Summary", SheetQuotes::WhenNeeded, "=Summary!$A$6:$A$25"},
      {{1, 6, 25, 1, 1}, "Summary", SheetQuotes::Always, "='Summary'!$A$6:$A$25"},
      {{3, 7, 26, 18, 18}, "N101", SheetQuotes::WhenNeeded, "='N101'!$R$7:$R$26"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RangeFormula(c.range, c.sheet, c.quotes), c.formula) << c.formula;
}

Chart OneSeries(CellRange categories, CellRange values) {
  Chart chart;
  chart.title = "Result by site";
  chart.series.push_back({"Result", categories, values});
  return chart;
}

TEST(RangeFormula, AChartNamesTheSheetItReadsAsWrittenWhenSaved) {
  WorkbookWriter w;
  w.setSheetName("Summary");
  w.addSheet("Site's A");
  w.setText(1, 1, "N101");
  w.setNumber(1, 2, 5);
  w.selectSheet(1);
  // Both ranges name sheet 2, the one added as "Site's A", so the chart's formulas must carry that
  // name quoted with its apostrophe doubled, even for one cell.
  w.addChart(OneSeries({2, 1, 1, 1, 1}, {2, 1, 1, 2, 2}));
  test::TempFolder folder;
  ASSERT_TRUE(test::Succeeded(w.save(folder / "chart.xlsx")));
  const std::string part = test::ZipPart(folder / "chart.xlsx", "xl/charts/chart1.xml");
  EXPECT_NE(part.find("<c:f>'Site''s A'!$A$1:$A$1</c:f>"), std::string::npos) << part;
  EXPECT_NE(part.find("<c:f>'Site''s A'!$B$1:$B$1</c:f>"), std::string::npos) << part;
}

TEST(RangeFormula, ASeriesOnNoSheetOfTheWorkbookFailsTheSave) {
  WorkbookWriter w;
  w.setSheetName("Summary");
  // Only one sheet exists, so the values' sheet number 2 names none. The save names the chart by
  // its title, and the check below shows no file is left behind.
  w.addChart(OneSeries({1, 1, 2, 1, 1}, {2, 1, 2, 2, 2}));
  test::TempFolder folder;
  EXPECT_EQ(test::FailureText(w.save(folder / "chart.xlsx")),
            "a series of the chart \"Result by site\" could not be added");
  EXPECT_FALSE(std::filesystem::exists(folder / "chart.xlsx"));
}

}  // namespace
}  // namespace tallis
