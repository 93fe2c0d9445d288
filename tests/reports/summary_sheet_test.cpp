// The summary sheet that opens a report with sites reported separately, and its charts. Figures
// are the report fixture's, worked out by hand in the trading and budget tests.
#include <gtest/gtest.h>

#include "reports/report_writer.h"
#include "reports/summary_writer.h"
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

TEST(SummarySheet, AdverseCellsAreKnownForOutputsThatCannotEvaluateTheRule) {
  // One site; each variance against the rule: beyond 5% of the budget, or 1 point.
  SiteSummary summary;
  summary.withBudget = true;
  SummaryRow site;
  site.jobNumber = "A1";
  site.title = "Site A";
  auto set = [&](Measure m, Money budget, Money variance) { site[m] = {budget, budget, variance}; };
  set(Measure::Sales, Money::whole(1000), Money::whole(-60));            // beyond 50: red
  set(Measure::GrossMargin, Money::whole(1000), Money::whole(-50));      // exactly 50: not
  set(Measure::GrossMarginPercent, Money::whole(40), Money::whole(-2));  // 2 points: red
  set(Measure::FoodCostPercent, Money::whole(30), Money::whole(-1));     // 1 point: not
  set(Measure::WageCostPercent, Money::whole(25), Money::whole(3));      // favourable
  set(Measure::Result, Money::whole(-200), Money::whole(-11));  // a loss budget: beyond 10, red
  summary.sites.push_back(site);
  summary.total = site;
  summary.total.jobNumber.clear();
  summary.total[Measure::Sales].variance = Money::whole(0);

  ReportOutput out;
  SectionLayout layout;
  layout.companyName = "Company";
  layout.title = "Budget Report";
  layout.periodLine = "Period: 01/05/2025 to 31/05/2025";
  layout.percentFormat = "0%";
  WriteSummarySheet(out, layout, summary);
  const auto& formats = out.workbook().sheet(1).conditionalFormats;
  ASSERT_EQ(formats.size(), 6u);
  // Site on row 7, total on row 8; the variance of measure m in column 5 + 3m.
  using Cells = std::vector<std::pair<long long, int>>;
  EXPECT_EQ(formats[0].holdsAt, (Cells{{7, 5}}));
  EXPECT_EQ(formats[1].holdsAt, Cells{});
  EXPECT_EQ(formats[2].holdsAt, (Cells{{7, 11}, {8, 11}}));
  EXPECT_EQ(formats[3].holdsAt, Cells{});
  EXPECT_EQ(formats[4].holdsAt, Cells{});
  EXPECT_EQ(formats[5].holdsAt, (Cells{{7, 20}, {8, 20}}));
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
