// The summary sheet that opens a report with sites reported separately, and its charts. Figures
// are the report fixture's, worked out by hand in the trading and budget tests.
#include <gtest/gtest.h>

#include "support/report_fixture.h"
#include "support/zip_parts.h"

namespace tallis {
namespace {

using test::Grid;
using Cells = std::vector<std::string>;

bool Has(const std::string& xml, const std::string& part) {
  return xml.find(part) != std::string::npos;
}

TEST(SummarySheet, TradingOneRowPerSiteAndATotal) {
  test::ReportFixture f;
  f.answerOptions({"B2", "A1"}, 1, 2, "YTD");
  f.answerOutput("trading");
  f.run("TRD");
  const Grid g = test::ReadGrid(f.output(), 1, 8);
  EXPECT_EQ(g[1][0], "Trading Report");
  EXPECT_EQ(g[4], (Cells{"Site", "Name", "Sales", "Gross Margin", "Gross Margin %", "Food Cost %",
                         "Wage Cost %", "Result"}));
  // A1 over periods 1 and 2: sales 3000, food 300, wages 500, margin 2200, result 1810.
  EXPECT_EQ(g[5],
            (Cells{"A1", "Site A (A1)", "3000", "2200", "0.733333", "0.1", "0.166667", "1810"}));
  EXPECT_EQ(g[6][0], "B2");
  EXPECT_EQ(g[6][7], "400");
  EXPECT_EQ(g[7][1], "Total");
  EXPECT_EQ(g[7][7], "2210");
  const std::string workbook = test::ZipPart(f.output(), "xl/workbook.xml");
  EXPECT_LT(workbook.find("<sheet name=\"Summary\""), workbook.find("<sheet name=\"Trading\""));
  // The result by site as a native bar chart, its amounts with separators.
  const std::string chart = test::ZipPart(f.output(), "xl/charts/chart1.xml");
  EXPECT_TRUE(Has(chart, "<c:barChart>"));
  const size_t values = chart.find("<c:valAx>");
  EXPECT_LT(values, chart.find("<c:numFmt formatCode=\"#,##0\"", values)) << chart;
}

TEST(SummarySheet, OneSiteAlsoChartsSalesAndMarginByPeriod) {
  test::ReportFixture f;
  f.answerOptions({"A1"}, 1, 2, "YTD");
  f.answerOutput("trading");
  f.run("TRD");
  // Chart 1 is the result by site, left as bars; chart 2 has sales as columns, margin as a line.
  EXPECT_FALSE(Has(test::ZipPart(f.output(), "xl/charts/chart1.xml"), "<c:lineChart>"));
  const std::string chart = test::ZipPart(f.output(), "xl/charts/chart2.xml");
  const size_t columns = chart.find("<c:barDir val=\"col\"/>"), line = chart.find("<c:lineChart>");
  ASSERT_NE(columns, std::string::npos) << chart;
  ASSERT_NE(line, std::string::npos) << chart;
  const size_t sales = chart.find("<c:v>Sales</c:v>"),
               margin = chart.find("<c:v>Gross Margin</c:v>");
  EXPECT_TRUE(columns < sales && sales < line) << chart;
  EXPECT_GT(margin, line) << chart;
  EXPECT_TRUE(Has(chart, "'Trading'!$C$")) << chart;
}

TEST(SummarySheet, BudgetVariancesAdverseBeyondTheThresholdInRed) {
  test::ReportFixture f;
  f.answerOptions({"A1"}, 2, 2, "MTH");
  f.answerOutput("budget");
  f.run("BGT");
  const Grid g = test::ReadGrid(f.output(), 1, 20);
  EXPECT_EQ(g[4][2], "Sales");
  EXPECT_EQ((Cells{g[5][2], g[5][3], g[5][4]}), (Cells{"Actual", "Budget", "Variance"}));
  // Period 2 of A1: sales 2000 against a budget of 1000.
  EXPECT_EQ((Cells{g[6][0], g[6][2], g[6][3], g[6][4]}), (Cells{"A1", "2000", "1000", "1000"}));
  const std::string sheet = test::ZipPart(f.output(), "xl/worksheets/sheet1.xml");
  EXPECT_TRUE(Has(sheet, "<conditionalFormatting sqref=\"E7:E8\">")) << sheet;
  EXPECT_TRUE(Has(sheet, "<formula>E7&lt;-ABS(D7)*5/100</formula>")) << sheet;
  EXPECT_TRUE(Has(sheet, "<formula>H7&lt;-ABS(G7)*5/100</formula>")) << sheet;  // gross margin
  EXPECT_TRUE(Has(sheet, "<formula>K7&lt;-1/100</formula>")) << sheet;          // margin %: points
}

TEST(SummarySheet, NoneWhenConsolidated) {
  test::ReportFixture f;
  f.state->ConsolidatedName = "A and B";
  f.answerOptions({"A1", "B2"}, 1, 1, "YTD", true);
  f.answerOutput("cons");
  f.run("BGT");
  EXPECT_FALSE(Has(test::ZipPart(f.output(), "xl/workbook.xml"), "Summary"));
}

}  // namespace
}  // namespace tallis
