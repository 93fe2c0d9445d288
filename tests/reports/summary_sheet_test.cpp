// The summary sheet that opens a report with sites reported separately, and its charts. Figures
// are the report fixture's, worked out by hand in the trading and budget tests.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

#include "layout/report_output.h"
#include "layout/summary_writer.h"
#include "support/report_fixture.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "support/zip_parts.h"

namespace tallis {
namespace {

using test::FindRow;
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
  const Grid g = test::ReadGrid(f.output(), 1, 20);
  EXPECT_EQ(g[1][0], "Trading Report");
  // First what needs attention: A1's food cost of 10% against none the year before is 10 points
  // worse, 300 on its sales of 3000; its gross margin of 73.3333% against 75% is 1.6667 points
  // worse, 50 on them. B2 had no sales the year before, so nothing to set it against.
  EXPECT_EQ(g[4][0], kNeedsAttentionTitle);
  EXPECT_EQ(g[5][0], AttentionRuleText(Comparison::LastYear));
  EXPECT_EQ((Cells{g[6].begin(), g[6].begin() + 7}),
            (Cells{"Site", "Name", "Line", "This Year", "Previous Year", "Change", "Periods"}));
  EXPECT_EQ((Cells{g[7].begin(), g[7].begin() + 7}),
            (Cells{"A1", "Site A (A1)", "Food Cost %", "0.1", "0", "-0.1", "P1\u2013P2"}));
  EXPECT_EQ((Cells{g[8].begin(), g[8].begin() + 7}),
            (Cells{"A1", "Site A (A1)", "Gross Margin %", "0.733333", "0.75", "-0.016667",
                   "P1\u2013P2"}));
  EXPECT_EQ(g[9][0], "");
  // Each links to its line in the site's section.
  const Grid trading = test::ReadGrid(f.output(), 2, 3);
  const int section = test::FindRow(trading, "Site A (A1)");
  const std::string summaryXml = test::ZipPart(f.output(), "xl/worksheets/sheet1.xml");
  for (const auto& [cell, line] :
       {std::pair{"C8", kFoodCostCaption}, std::pair{"C9", kGrossMarginPercentCaption}}) {
    const int row = test::FindRow(trading, line, section);
    ASSERT_GT(row, 0) << line;
    EXPECT_TRUE(Has(summaryXml, std::string("<hyperlink ref=\"") + cell +
                                    "\" location=\"'Trading'!B" + std::to_string(row) + "\""))
        << cell << " " << summaryXml.substr(summaryXml.find("<hyperlinks>"));
  }
  // Too wide to print readably as one table: two, one under the other, each with its basis, the
  // site names and its measures over this year, the previous year's same periods and the change;
  // A1's freight (5-0500) is in no group, so that has a column of its own beside the result.
  const Cells captions = {"Sales",       "Gross Margin", "Gross Margin %",  "Food Cost %",
                          "Wage Cost %", "Result",       "Not in any group"};
  for (size_t m = 0; m < captions.size(); ++m) {
    const size_t heading = m < 4 ? 11 : 18, column = 2 + 3 * (m % 4);
    EXPECT_EQ(g[heading][column], captions[m]);
    EXPECT_EQ(
        (Cells{g[heading + 1][column], g[heading + 1][column + 1], g[heading + 1][column + 2]}),
        (Cells{"This Year", "Previous Year", "Change"}));
  }
  EXPECT_EQ(g[10][0], g[17][0]);
  EXPECT_EQ(g[10][0].rfind("Actual P1\u2013P2 ", 0), 0u) << g[10][0];
  EXPECT_NE(g[10][0].find(" against previous year P1\u2013P2 "), std::string::npos) << g[10][0];
  EXPECT_EQ((Cells{g[11][0], g[11][1], g[18][0], g[18][1]}),
            (Cells{"Site", "Name", "Site", "Name"}));
  // A1 over periods 1 and 2: sales 3000, food 300, wages 500, margin 2200, result 1810. The
  // year before: sales 1800 and wages 450 in its period 2, so margin and result 1350 (75%), wages
  // 25%. A change is positive when better, in points for a percentage: 73.3333 - 75, but for a
  // cost last year's less this year's: 0 - 10, 25 - 16.6667.
  EXPECT_EQ(g[13], (Cells{"A1",        "Site A (A1)",
                          "3000",      "1800",
                          "1200",      "2200",
                          "1350",      "850",
                          "0.733333",  "0.75",
                          "-0.016667", "0.1",
                          "0",         "-0.1",
                          "",          "",
                          "",          "",
                          "",          ""}));
  // The freight, 50 this year and none the year before, takes 50 from profit.
  EXPECT_EQ(
      (Cells{g[20][0], g[20][2], g[20][3], g[20][4], g[20][5], g[20][6], g[20][7], g[20][8],
             g[20][9], g[20][10]}),
      (Cells{"A1", "0.166667", "0.25", "0.083333", "1810", "1350", "460", "-50", "0", "-50"}));
  // B2 had nothing the year before: a real 0, as the period workbook holds that year.
  EXPECT_EQ(g[14][0], "B2");
  EXPECT_EQ((Cells{g[14][2], g[14][3], g[14][4]}), (Cells{"500", "0", "500"}));
  EXPECT_EQ((Cells{g[21][5], g[21][6], g[21][7]}), (Cells{"400", "0", "400"}));
  // The total: margin 2600 of 3500 (74.2857%) against 1350 of 1800 (75%).
  EXPECT_EQ(g[15][1], "Total");
  EXPECT_EQ((Cells{g[15][2], g[15][3], g[15][4]}), (Cells{"3500", "1800", "1700"}));
  EXPECT_EQ((Cells{g[15][8], g[15][9], g[15][10]}), (Cells{"0.742857", "0.75", "-0.007143"}));
  EXPECT_EQ((Cells{g[22][5], g[22][6], g[22][7]}), (Cells{"2210", "1350", "860"}));
  EXPECT_EQ(g[24][0], kSignRuleText);
  const std::string sheet = test::ZipPart(f.output(), "xl/worksheets/sheet1.xml");
  // Amounts add up; a change is worked on the sheet from its own cells, a cost's turned over.
  EXPECT_TRUE(Has(sheet, "<f>SUM(D14:D15)</f>")) << sheet;
  EXPECT_TRUE(Has(sheet, "<f>C16-D16</f>")) << sheet;
  EXPECT_TRUE(Has(sheet, "<f>C14-D14</f>")) << sheet;
  EXPECT_TRUE(Has(sheet, "<f>M14-L14</f>")) << sheet;  // food cost %
  EXPECT_TRUE(Has(sheet, "<f>D21-C21</f>")) << sheet;  // wage cost %
  const std::string workbook = test::ZipPart(f.output(), "xl/workbook.xml");
  EXPECT_LT(workbook.find("<sheet name=\"Summary\""), workbook.find("<sheet name=\"Trading\""));
  // The result by site as a native bar chart, its amounts with separators.
  const std::string chart = test::ZipPart(f.output(), "xl/charts/chart1.xml");
  EXPECT_TRUE(Has(chart, "<c:barChart>"));
  const size_t values = chart.find("<c:valAx>");
  EXPECT_LT(values, chart.find("<c:numFmt formatCode=\"#,##0\"", values)) << chart;
}

TEST(SummarySheet, TradingWithoutTheYearBeforeSaysSo) {
  test::ReportFixture f;
  f.usePeriodsOfOneYear();
  f.answerOptions({"B2", "A1"}, 1, 2, "YTD");
  f.answerOutput("trading");
  f.run("TRD");
  const Grid g = test::ReadGrid(f.output(), 1, 20);
  // The basis names no previous year to compare with.
  EXPECT_EQ(g[4][0].find("against"), std::string::npos) << g[4][0];
  EXPECT_EQ(g[5], (Cells{"Site",
                         "Name",
                         "Sales",
                         "Gross Margin",
                         "Gross Margin %",
                         "Food Cost %",
                         "Wage Cost %",
                         "Result",
                         "Not in any group",
                         "",
                         "",
                         "",
                         "",
                         "",
                         "",
                         "",
                         "",
                         "",
                         "",
                         ""}));
  EXPECT_EQ(g[6][0], "A1");
  EXPECT_EQ((Cells{g[6][2], g[6][7], g[6][8], g[6][9]}), (Cells{"3000", "1810", "-50", ""}));
  EXPECT_EQ(g[8][1], "Total");
  EXPECT_EQ(g[9][0], "");
  EXPECT_EQ(g[10][0], kLastYearNotInPeriodFileText);
}

TEST(SummarySheet, OneSiteChartsSalesAndMarginByPeriodOnly) {
  test::ReportFixture f;
  f.answerOptions({"A1"}, 1, 2, "YTD");
  f.answerOutput("trading");
  f.run("TRD");
  // No result by site for the one site: the one chart has sales as columns, margin as a line.
  EXPECT_THROW(test::ZipPart(f.output(), "xl/charts/chart2.xml"), std::runtime_error);
  const std::string chart = test::ZipPart(f.output(), "xl/charts/chart1.xml");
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
  const Grid g = test::ReadGrid(f.output(), 1, 32);
  // Under the attention list (its items and a blank row: six rows in all): A1's wage cost of 25%
  // against none budgeted, then its gross margin of 75% against 91.6%.
  EXPECT_EQ((Cells{g[7][1], g[7][2], g[8][2], g[9][0]}),
            (Cells{"Site A (A1)", "Wage Cost %", "Gross Margin %", ""}));
  // Two measures a table, each over actual, budget, variance, the previous year and the variance
  // to it; the tables one under the other.
  EXPECT_EQ(g[11][2], "Sales");
  EXPECT_EQ(g[11][7], "Gross Margin");
  EXPECT_EQ((Cells{g[12][2], g[12][3], g[12][4], g[12][5], g[12][6]}),
            (Cells{"Actual", "Budget", "Variance", "Previous Year", "Var. to Prev. Year"}));
  EXPECT_EQ((Cells{g[17][2], g[17][7], g[23][2], g[23][7]}),
            (Cells{"Gross Margin %", "Food Cost %", "Wage Cost %", "Result"}));
  // Period 2 of A1: sales 2000 against a budget of 1000 and 1800 the year before; margin 2000 -
  // 500 of wages = 1500 against 1800 - 450 = 1350; result 1500 - 400 of rent + 10 of interest =
  // 1110 against 1350, 240 adverse.
  EXPECT_EQ((Cells{g[13][0], g[13][2], g[13][3], g[13][4], g[13][5], g[13][6]}),
            (Cells{"A1", "2000", "1000", "1000", "1800", "200"}));
  EXPECT_EQ((Cells{g[13][10], g[13][11]}), (Cells{"1350", "150"}));
  EXPECT_EQ((Cells{g[25][0], g[25][7], g[25][10], g[25][11]}),
            (Cells{"A1", "1110", "1350", "-240"}));
  const std::string sheet = test::ZipPart(f.output(), "xl/worksheets/sheet1.xml");
  EXPECT_TRUE(Has(sheet, "<conditionalFormatting sqref=\"E14:E15\">")) << sheet;
  EXPECT_TRUE(Has(sheet, "<formula>E14&lt;-ABS(D14)*5/100</formula>")) << sheet;
  EXPECT_TRUE(Has(sheet, "<formula>J14&lt;-ABS(I14)*5/100</formula>")) << sheet;  // gross margin
  EXPECT_TRUE(Has(sheet, "<formula>E20&lt;-1/100</formula>")) << sheet;  // margin %: points
  EXPECT_TRUE(Has(sheet, "<f>C14-D14</f>")) << sheet;  // a variance follows an edited figure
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
  // Two tables of three measures: the site on row 7, the total on row 8, then on rows 12 and 13;
  // the variance of a table's measure m in column 5 + 3m.
  using Cells = std::vector<std::pair<long long, int>>;
  EXPECT_EQ(formats[0].holdsAt, (Cells{{7, 5}}));
  EXPECT_EQ(formats[1].holdsAt, Cells{});
  EXPECT_EQ(formats[2].holdsAt, (Cells{{7, 11}, {8, 11}}));
  EXPECT_EQ(formats[3].holdsAt, Cells{});
  EXPECT_EQ(formats[4].holdsAt, Cells{});
  EXPECT_EQ(formats[5].holdsAt, (Cells{{12, 11}, {13, 11}}));
}

TEST(SummarySheet, NothingAdverseIsSaidInOneLine) {
  SiteSummary summary;
  summary.withBudget = true;
  SummaryRow site;
  site.jobNumber = "A1";
  site.title = "Site A";
  summary.sites = {site};
  summary.total = site;
  ReportOutput out;
  SectionLayout layout;
  layout.percentFormat = "0%";
  AttentionList nothing;
  nothing.comparison = Comparison::Budget;
  const WrittenSummary written =
      WriteSummarySheet(out, layout, {{{}, summary, Comparison::Budget, "P8"}}, nothing);
  EXPECT_TRUE(written.links.empty());
  std::map<std::pair<long long, int>, std::string> texts;
  out.workbook().forEachCell(1, [&](const CellView& c) {
    if (c.kind == CellView::Kind::Text) texts[{c.row, c.column}] = std::string(c.text);
  });
  // Under the page heading and a blank row; then, after another, the table's headings.
  const long long table = [&] {
    for (const auto& [at, text] : texts)
      if (at.second == 1 && text == "Site") return at.first;
    return 0LL;
  }();
  ASSERT_GT(table, 2);
  EXPECT_EQ(texts[std::pair(table - 2, 1)],
            "Needs attention: nothing. No site's variance to budget is adverse by more than 5% of "
            "the budget, or 1 point for a percentage.");
}

TEST(SummarySheet, NoneWhenConsolidated) {
  test::ReportFixture f;
  f.state->ConsolidatedName = "A and B";
  f.answerOptions({"A1", "B2"}, 1, 1, "YTD", true);
  f.answerOutput("cons");
  f.run("BGT");
  EXPECT_FALSE(Has(test::ZipPart(f.output(), "xl/workbook.xml"), "Summary"));
}

TEST(SummarySheet, SitesOfSeveralRegionsUnderTheirHeadingsWithSubtotals) {
  // North: A1 and B2; C3 under no region. Only sales, a percentage and the result are set.
  auto row = [](const char* number, const char* title, int sales, int percent, int result) {
    SummaryRow r;
    r.jobNumber = number;
    r.title = title;
    r[Measure::Sales].actual = Money::whole(sales);
    r[Measure::GrossMarginPercent].actual = Money::whole(percent);
    r[Measure::Result].actual = Money::whole(result);
    return r;
  };
  SiteSummary summary;
  summary.sites = {row("A1", "Site A", 100, 50, 10), row("B2", "Site B", 300, 30, 30),
                   row("C3", "Site C", 200, 40, 20)};
  summary.regions = {{"NTH", "North", 0, 2, row("", "Total North", 400, 35, 40)},
                     {"", "No region", 2, 1, row("", "Total No region", 200, 40, 20)}};
  summary.total = row("", "Total", 600, 37, 60);
  ReportOutput out;
  SectionLayout layout;
  layout.percentFormat = "0%";
  layout.print.underline = 4;  // a section's totals boxed, results double-ruled
  WriteSummarySheet(out, layout, summary);

  // Headings on row 4; sales in C, gross margin % in E, result in H.
  std::map<std::pair<long long, int>, std::string> cells;
  std::map<std::pair<long long, int>, CellStyle> styles;
  out.workbook().forEachCell(1, [&](const CellView& c) {
    using K = CellView::Kind;
    cells[{c.row, c.column}] = c.kind == K::Formula ? "=" + std::string(c.text)
                               : c.kind == K::Text  ? std::string(c.text)
                               : c.kind == K::Blank ? std::string()
                                                    : std::to_string(c.number);
    styles[{c.row, c.column}] = *c.style;
  });
  auto at = [&](long long r, int c) { return cells[{r, c}]; };
  struct Expected {
    long long row;
    const char *number, *name, *sales, *percent, *result;
  } expected[] = {
      {5, "NTH", "North", "", "", ""},
      {6, "A1", "Site A", "100.000000", "0.500000", "10.000000"},
      {7, "B2", "Site B", "300.000000", "0.300000", "30.000000"},
      {8, "", "Total North", "=SUM(C6:C7)", "0.350000", "=SUM(H6:H7)"},
      {9, "", "No region", "", "", ""},
      {10, "C3", "Site C", "200.000000", "0.400000", "20.000000"},
      {11, "", "Total No region", "=SUM(C10:C10)", "0.400000", "=SUM(H10:H10)"},
      {12, "", "Total", "=SUM(C8,C11)", "0.370000", "=SUM(H8,H11)"},
  };
  for (const auto& e : expected) {
    EXPECT_EQ((Cells{at(e.row, 1), at(e.row, 2), at(e.row, 3), at(e.row, 5), at(e.row, 8)}),
              (Cells{e.number, e.name, e.sales, e.percent, e.result}))
        << "row " << e.row;
  }
  // Headings and subtotals in bold; a subtotal boxed as a section's total, the total
  // double-ruled.
  auto bold = [&](long long r, int c) { return styles[{r, c}].bold; };
  auto lines = [&](long long r, int c) {
    return std::pair{styles[{r, c}].top, styles[{r, c}].bottom};
  };
  EXPECT_TRUE(bold(5, 1) && bold(5, 2) && bold(9, 2));
  EXPECT_FALSE(bold(6, 2));
  EXPECT_TRUE(bold(8, 2) && bold(8, 3));
  using enum BorderLine;
  EXPECT_EQ(lines(8, 3), (std::pair{Thin, Thin}));
  EXPECT_EQ(lines(12, 3), (std::pair{Thin, Double}));

  // The chart reads the sites' rows only, North's bars blue, the others orange.
  const auto& charts = out.workbook().sheet(1).charts;
  ASSERT_EQ(charts.size(), 1u);
  const ChartSeries& series = charts[0].series.at(0);
  ASSERT_EQ(series.rows.size(), 2u);
  EXPECT_EQ((std::vector<long long>{series.rows[0].first, series.rows[0].last, series.rows[1].first,
                                    series.rows[1].last}),
            (std::vector<long long>{6, 7, 10, 10}));
  EXPECT_EQ(series.pointColors, (std::vector<std::uint32_t>{0x4472C4, 0x4472C4, 0xED7D31}));
  test::TempFolder folder;
  ASSERT_TRUE(test::Succeeded(out.workbook().save(folder / "regions.xlsx")));
  const std::string chart = test::ZipPart(folder / "regions.xlsx", "xl/charts/chart1.xml");
  EXPECT_TRUE(Has(chart, "<c:f>(Summary!$A$6:$A$7,Summary!$A$10:$A$10)</c:f>")) << chart;
  EXPECT_TRUE(Has(chart, "<c:f>(Summary!$H$6:$H$7,Summary!$H$10:$H$10)</c:f>")) << chart;
  const size_t third = chart.find("<c:idx val=\"2\"/>");
  ASSERT_NE(third, std::string::npos) << chart;
  EXPECT_LT(third, chart.find("<a:srgbClr val=\"ED7D31\"/>", third)) << chart;
}

// Runs `sql` on the report fixture's company file before the report reads it.
void ChangeCompany(test::ReportFixture& f, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((f.folder / "F.MYO").string().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

// Auckland inside the fixture's Region: A1 is the Region's own site, B2 and C3 Auckland's. The
// Region's subtotal adds its own site and Auckland's subtotal, so Auckland's sites count in both.
TEST(SummarySheet, ARegionInsideAnotherCountsInItsTotalToo) {
  test::ReportFixture f;
  ChangeCompany(f,
                "INSERT INTO Jobs VALUES (2, 1, 'AKL', 'Auckland', NULL, 'Y', 'N', 2, NULL, NULL);"
                "UPDATE Jobs SET ParentJobID = 2 WHERE JobNumber IN ('B2', 'C3');");
  f.answerOptions({"A1", "B2", "C3"}, 1, 12, "YTD");
  f.answerOutput("nested");
  f.run("TRD");
  ASSERT_TRUE(std::filesystem::exists(f.output()));
  const Grid g = test::ReadGrid(f.output(), 1, 3);
  const int region = FindRow(g, "Region"), akl = FindRow(g, "  Auckland");
  ASSERT_GT(region, 0);
  ASSERT_EQ(akl, region + 2);
  auto row = [&](int r) { return g[static_cast<size_t>(r - 1)]; };
  // Heading, A1; Auckland's heading, B2, C3 and subtotal; the Region's subtotal; the total.
  EXPECT_EQ(row(region), (Cells{"H", "Region", ""}));
  EXPECT_EQ(row(region + 1), (Cells{"A1", "Site A (A1)", "3000"}));  // 1000 + 2000 + 0
  EXPECT_EQ(row(akl), (Cells{"AKL", "  Auckland", ""}));
  EXPECT_EQ(row(akl + 1), (Cells{"B2", "Site B (B2)", "500"}));
  EXPECT_EQ(row(akl + 2), (Cells{"C3", "Site C (C3)", "9999"}));
  EXPECT_EQ(row(akl + 3), (Cells{"", "  Total Auckland", "10499"}));  // 500 + 9999
  EXPECT_EQ(row(akl + 4), (Cells{"", "Total Region", "13499"}));      // 3000 + 10499
  EXPECT_EQ(row(akl + 5), (Cells{"", "Total", "13499"}));
  const std::string sheet = test::ZipPart(f.output(), "xl/worksheets/sheet1.xml");
  const std::string a1 = std::to_string(region + 1), b2 = std::to_string(akl + 1),
                    c3 = std::to_string(akl + 2), aklTotal = std::to_string(akl + 3),
                    regionTotal = std::to_string(akl + 4);
  EXPECT_TRUE(Has(sheet, "<f>SUM(C" + b2 + ":C" + c3 + ")</f>")) << sheet;
  EXPECT_TRUE(Has(sheet, "<f>SUM(C" + a1 + ":C" + a1 + ",C" + aklTotal + ")</f>")) << sheet;
  EXPECT_TRUE(Has(sheet, "<f>SUM(C" + regionTotal + ")</f>")) << sheet;
}

// Two regions numbered alike would be added up under one subtotal: the report stops, naming
// both, and writes nothing. Numbered apart, the same sites are reported.
TEST(SummarySheet, TwoRegionsOfOneNumberAreRefusedNamingBoth) {
  for (const char* number : {"STH", "SLD"}) {
    test::ReportFixture f;
    ChangeCompany(f, (std::string("INSERT INTO Jobs VALUES (2, NULL, 'STH', 'South', NULL, 'Y', "
                                  "'N', 1, NULL, NULL);"
                                  "INSERT INTO Jobs VALUES (3, NULL, '") +
                      number +
                      "', 'Southland', NULL, 'Y', 'N', 1, NULL, NULL);"
                      "UPDATE Jobs SET ParentJobID = 2 WHERE JobNumber = 'B2';"
                      "UPDATE Jobs SET ParentJobID = 3 WHERE JobNumber = 'C3';")
                         .c_str());
    f.answerOptions({"A1", "B2", "C3"}, 1, 12, "YTD");
    f.answerOutput("shared");
    f.run("TRD");
    std::string messages;
    for (const auto& m : f.ui.messages) messages += m.text + "\n";
    const bool shared = std::string(number) == "STH";
    EXPECT_EQ(std::filesystem::exists(f.output()), !shared) << messages;
    EXPECT_EQ(Has(messages,
                  "the regions STH (South) and STH (Southland) have the same number, so their "
                  "sites would be added up as one region"),
              shared)
        << messages;
  }
}

}  // namespace
}  // namespace tallis
