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

SummaryRow Site(const char* number, int result, int budget = 0, int lastYear = 0) {
  SummaryRow r;
  r.jobNumber = number;
  r.title = std::string("Site ") + number;
  r[Measure::Result].actual = Money::whole(result);
  r[Measure::Result].budget = Money::whole(budget);
  r[Measure::Result].lastYear = Money::whole(lastYear);
  return r;
}

std::vector<long long> RowsOf(const ChartSeries& s) {
  std::vector<long long> rows;
  for (const RowSpan& span : s.rows) rows.insert(rows.end(), {span.first, span.last});
  return rows;
}

TEST(SummaryChart, GroupedSitesAsBarsInTheTableOrderWithAKeyPerRegion) {
  // North: A1 and B2 on rows 6 and 7; South: C3 on row 10 (heading and subtotal rows between).
  SiteSummary summary;
  summary.sites = {Site("A1", 10), Site("B2", -30), Site("C3", 20)};
  summary.regions = {{"NTH", "North", 0, 2, Site("", 0)}, {"STH", "South", 2, 1, Site("", 0)}};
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
  EXPECT_EQ(actual.pointColors, (std::vector<std::uint32_t>{0x4472C4, 0x4472C4, 0xED7D31}));
  struct Key {
    std::string name;
    std::uint32_t color;
    LegendEntry legend;
    bool operator==(const Key&) const = default;
  };
  std::vector<Key> keys;
  for (size_t s = 1; s < chart->series.size(); ++s)
    keys.push_back({chart->series[s].name, chart->series[s].color, chart->series[s].legend});
  EXPECT_EQ(keys, (std::vector<Key>{{"North", 0x4472C4, LegendEntry::KeyOnly},
                                    {"South", 0xED7D31, LegendEntry::KeyOnly}}));
}

TEST(SummaryChart, NoneForASingleSite) {
  SiteSummary summary;
  summary.sites = {Site("A1", 10)};
  EXPECT_FALSE(ResultChart({1, summary, 5, 5, {}, 8}, 10));
  summary.withBudget = true;
  ReportOutput out;
  WriteSummarySheet(out, SectionLayout{}, summary);
  EXPECT_TRUE(out.workbook().sheet(1).charts.empty());
}

TEST(SummaryChart, BudgetSummaryReadsTheColumnsHeadedAsItsSeries) {
  // Two sites with budgets and last year's figures, ungrouped.
  SiteSummary summary;
  summary.withBudget = true;
  summary.lastYear = LastYear::Change;
  summary.sites = {Site("A1", 10, 12, 8), Site("B2", -5, 4, 1)};
  summary.total = Site("", 5, 16, 9);
  summary.total.jobNumber.clear();
  ReportOutput out;
  SectionLayout layout;
  layout.percentFormat = "0%";
  WriteSummarySheet(out, layout, summary);
  const auto& charts = out.workbook().sheet(1).charts;
  ASSERT_EQ(charts.size(), 1u);
  const Chart& chart = charts[0];
  std::map<std::pair<long long, int>, std::string> texts;
  std::map<std::pair<long long, int>, double> numbers;
  out.workbook().forEachCell(1, [&](const CellView& c) {
    if (c.kind == CellView::Kind::Text) texts[{c.row, c.column}] = std::string(c.text);
    if (c.kind == CellView::Kind::Number) numbers[{c.row, c.column}] = c.number;
  });
  // Actual, budget and last year in the table's order of columns, no legend key (no regions).
  ASSERT_EQ(chart.series.size(), 3u);
  const std::vector<std::string> names = {"Actual", "Budget", "Previous Year"};
  const std::vector<std::uint32_t> colors = {0x4472C4, kBudgetBarColor, kLastYearBarColor};
  const std::vector<std::vector<double>> figures = {{10, -5}, {12, 4}, {8, 1}};
  for (size_t s = 0; s < 3; ++s) {
    const ChartSeries& series = chart.series[s];
    EXPECT_EQ(series.name, names[s]);
    EXPECT_EQ(series.color, colors[s]);
    EXPECT_EQ(series.legend, LegendEntry::Named);
    const CellRange& v = series.values;
    ASSERT_EQ(v.lastRow - v.firstRow, 1);
    // The column read is headed as the series is named, under the result's caption.
    EXPECT_EQ(texts[std::pair(v.firstRow - 1, v.firstColumn)], names[s]) << names[s];
    EXPECT_EQ((std::vector<double>{numbers[std::pair(v.firstRow, v.firstColumn)],
                                   numbers[std::pair(v.lastRow, v.firstColumn)]}),
              figures[s])
        << names[s];
    EXPECT_EQ(texts[std::pair(series.categories.firstRow, series.categories.firstColumn)], "A1");
  }
}

}  // namespace
}  // namespace tallis
