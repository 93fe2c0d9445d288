// The summary's chart of the result by site: its series, colours, legend and order, worked out
// by hand from small summaries.
#include "layout/summary_chart.h"

#include <gtest/gtest.h>

#include <map>

#include "layout/figure_cell.h"
#include "layout/report_output.h"
#include "layout/summary_writer.h"

namespace tallis {
namespace {

// Site fills only the Result measure of a row, and the title is "Site " plus the number. Budget
// and last year default to zero, so Site("B2", -30) has actual -30, budget 0 and last year 0.
SummaryRow Site(const char* number, int result, int budget = 0, int lastYear = 0) {
  SummaryRow r;
  r.jobNumber = number;
  r.title = std::string("Site ") + number;
  r[Measure::Result].actual = Money::whole(result);
  r[Measure::Result].budget = Money::whole(budget);
  r[Measure::Result].lastYear = Money::whole(lastYear);
  return r;
}

// RowsOf flattens each span into its first and last row, so the spans {6, 7} and {10, 10} give 6,
// 7, 10, 10; a one-row span shows its row twice.
std::vector<long long> RowsOf(const ChartSeries& s) {
  std::vector<long long> rows;
  for (const RowSpan& span : s.rows) rows.insert(rows.end(), {span.first, span.last});
  return rows;
}

TEST(SummaryChart, GroupedSitesAsBarsInTheTableOrderWithAKeyPerRegion) {
  // North: A1 and B2 on rows 6 and 7; South: C3 on row 10 (heading and subtotal rows between).
  SiteSummary summary;
  summary.sites = {Site("A1", 10), Site("B2", -30), Site("C3", 20)};
  // The point colours checked below tie North's 0, 2 to the first two sites and South's 2, 1 to
  // the third.
  summary.regions = {{"NTH", "North", 0, 2, Site("", 0)}, {"STH", "South", 2, 1, Site("", 0)}};
  // Going by the checks that follow, the 1 becomes the categories' column, the 8 the values'
  // column and the 20 the chart's row. The spans come back unchanged as the actual series' rows.
  const auto chart = ResultChart({1, summary, 6, 10, {{6, 7}, {10, 10}}, 8, "Year to date"}, 20);
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->kind, ChartKind::Bar);
  EXPECT_EQ(chart->title, "Result by site: Year to date");
  EXPECT_EQ(chart->valueFormat, kAmountFormat);
  EXPECT_EQ(chart->row, 20);
  // No budget, no last year: the actual bars only, each region's in its colour, and a key for
  // each region naming that colour.
  ASSERT_EQ(chart->series.size(), 3u);
  const ChartSeries& actual = chart->series[0];
  EXPECT_EQ(actual.name, kGroupedActualName);
  EXPECT_EQ(actual.legend, LegendEntry::Named);
  EXPECT_EQ(RowsOf(actual), (std::vector<long long>{6, 7, 10, 10}));
  EXPECT_EQ(actual.values.firstColumn, 8);
  EXPECT_EQ(actual.categories.firstColumn, 1);
  // One colour per site, taken from its region: A1 and B2 share North's colour, and C3 takes
  // South's, which matches the key entries below.
  EXPECT_EQ(actual.pointColors, (std::vector<std::uint32_t>{0x4472C4, 0x4472C4, 0xED7D31}));
  // The defaulted == compares name, colour and legend entry together, so a mismatch prints the
  // whole list of keys at once.
  struct Key {
    std::string name;
    std::uint32_t color;
    LegendEntry legend;
    bool operator==(const Key&) const = default;
  };
  // Every series after the first is a key-only entry, one for each region, in region order.
  std::vector<Key> keys;
  for (size_t s = 1; s < chart->series.size(); ++s)
    keys.push_back({chart->series[s].name, chart->series[s].color, chart->series[s].legend});
  EXPECT_EQ(keys, (std::vector<Key>{{"North", 0x4472C4, LegendEntry::KeyOnly},
                                    {"South", 0xED7D31, LegendEntry::KeyOnly}}));
}

TEST(SummaryChart, NoneForASingleSite) {
  SiteSummary summary;
  summary.sites = {Site("A1", 10)};
  // The chart's inputs here are an empty span list with first and last row both 5, and no chart is
  // made.
  EXPECT_FALSE(ResultChart({1, summary, 5, 5, {}, 8}, 10));
  summary.withBudget = true;
  ReportOutput out;
  // Even with a budget, the written summary sheet carries no chart for one site.
  WriteSummarySheet(out, SectionLayout{}, summary);
  EXPECT_TRUE(out.workbook().sheet(1).charts.empty());
}

// The columns the chart reads, each headed as its series is named, with the sites' figures.
void ExpectSeriesReadTheirColumns(const SiteSummary& summary, const std::vector<std::string>& names,
                                  const std::vector<std::uint32_t>& colors,
                                  const std::vector<std::vector<double>>& figures) {
  ReportOutput out;
  SectionLayout layout;
  layout.percentFormat = "0%";
  WriteSummarySheet(out, layout, summary);
  const auto& charts = out.workbook().sheet(1).charts;
  ASSERT_EQ(charts.size(), 1u);
  const Chart& chart = charts[0];
  // Cells are gathered by (row, column). A lookup with operator[] on a missing cell gives "" or 0,
  // so a series pointing at the wrong range fails as a mismatch rather than an error.
  std::map<std::pair<long long, int>, std::string> texts;
  std::map<std::pair<long long, int>, double> numbers;
  out.workbook().forEachCell(1, [&](const CellView& c) {
    if (c.kind == CellView::Kind::Text) texts[{c.row, c.column}] = std::string(c.text);
    if (c.kind == CellView::Kind::Number) numbers[{c.row, c.column}] = c.number;
  });
  ASSERT_EQ(chart.series.size(), names.size());
  for (size_t s = 0; s < names.size(); ++s) {
    const ChartSeries& series = chart.series[s];
    EXPECT_EQ(series.name, names[s]);
    EXPECT_EQ(series.color, colors[s]);
    EXPECT_EQ(series.legend, LegendEntry::Named);
    const CellRange& v = series.values;
    // There are exactly two sites, so each value range spans two rows. Only firstColumn is read,
    // so each series is taken to be one column wide.
    ASSERT_EQ(v.lastRow - v.firstRow, 1);
    EXPECT_EQ((std::vector<double>{numbers[std::pair(v.firstRow, v.firstColumn)],
                                   numbers[std::pair(v.lastRow, v.firstColumn)]}),
              figures[s])
        << names[s];
    // The categories start at the first site's job number.
    EXPECT_EQ(texts[std::pair(series.categories.firstRow, series.categories.firstColumn)], "A1");
  }
  // Under the result's caption the columns are headed Actual (This Year without a budget),
  // Budget, Previous Year; with neither, the caption heads the one column.
  const CellRange& first = chart.series[0].values;
  // With several series, the column heads sit one row above the values and the caption one row
  // above those. For example, values from row 8 give the caption at row 6 and the heads at row 7.
  // With a single series, the caption sits directly above the values.
  const long long caption = first.firstRow - (names.size() > 1 ? 2 : 1);
  EXPECT_EQ(texts[std::pair(caption, first.firstColumn)], "Result");
  for (size_t s = 1; s < names.size(); ++s) {
    const CellRange& v = chart.series[s].values;
    EXPECT_EQ(texts[std::pair(v.firstRow - 1, v.firstColumn)], names[s]);
  }
}

TEST(SummaryChart, SeriesReadTheColumnsTheyAreNamedAfter) {
  // Two sites ungrouped: A1's result 10 (budget 12, last year 8), B2's -5 (4, 1).
  SiteSummary summary;
  summary.sites = {Site("A1", 10, 12, 8), Site("B2", -5, 4, 1)};
  // The total is the sum of both sites: 10 + -5 = 5, 12 + 4 = 16 and 8 + 1 = 9.
  summary.total = Site("", 5, 16, 9);
  summary.total.jobNumber.clear();
  {
    SCOPED_TRACE("the budget report: actual, budget and last year");
    summary.withBudget = true;
    summary.lastYear = LastYear::Change;
    ExpectSeriesReadTheirColumns(summary, {"Actual", "Budget", "Previous Year"},
                                 {0x4472C4, kBudgetBarColor, kLastYearBarColor},
                                 {{10, -5}, {12, 4}, {8, 1}});
  }
  {
    SCOPED_TRACE("the trading report: this year and last");
    summary.withBudget = false;
    // Both LastYear::Change and LastYear::Variance yield the Previous Year series, and
    // LastYear::None drops it.
    summary.lastYear = LastYear::Variance;
    ExpectSeriesReadTheirColumns(summary, {"Actual", "Previous Year"},
                                 {0x4472C4, kLastYearBarColor}, {{10, -5}, {8, 1}});
  }
  {
    SCOPED_TRACE("a budget alone");
    summary.withBudget = true;
    summary.lastYear = LastYear::None;
    ExpectSeriesReadTheirColumns(summary, {"Actual", "Budget"}, {0x4472C4, kBudgetBarColor},
                                 {{10, -5}, {12, 4}});
  }
  {
    SCOPED_TRACE("neither: the actual alone");
    // The blocks share one summary, so settings carry over: this block keeps LastYear::None from
    // the block before.
    summary.withBudget = false;
    ExpectSeriesReadTheirColumns(summary, {"Actual"}, {0x4472C4}, {{10, -5}});
  }
}

}  // namespace
}  // namespace tallis
