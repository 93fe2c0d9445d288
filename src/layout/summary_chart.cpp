#include "layout/summary_chart.h"

#include <algorithm>

#include "layout/figure_cell.h"
#include "layout/print_setup.h"

namespace tallis {
namespace {

// The rows a printed page of the summary gives to its page heading and table headings.
constexpr long long kHeadingRowsAllowed = 8;

}  // namespace

std::optional<Chart> ResultChart(const SummaryChartTable& t, long long row) {
  const SiteSummary& summary = t.summary;
  if (summary.sites.size() < 2) return std::nullopt;
  const bool grouped = !summary.regions.empty();
  // The sites' rows: one block, or each region's own sites, region by region as the table has
  // them.
  std::vector<RowSpan> rows;
  if (grouped)
    for (const RowSpan& block : t.siteBlocks)
      if (block.last >= block.first) rows.push_back(block);
  auto column = [&](int c) { return CellRange{t.sheet, t.firstSite, t.lastSite, c, c}; };
  auto series = [&](const char* name, int c, std::uint32_t color) {
    return ChartSeries{name, column(1), column(c), rows, {}, color, LegendEntry::Named};
  };

  Chart chart;
  chart.kind = ChartKind::Bar;
  chart.title =
      t.basis.empty() ? kResultChartTitle : std::string(kResultChartTitle) + ": " + t.basis;
  chart.valueFormat = kAmountFormat;
  const bool lastYear =
      summary.lastYear == LastYear::Change || summary.lastYear == LastYear::Variance;
  chart.series.push_back(series("Actual", t.resultColumn, kRegionColors[0]));
  if (grouped) {
    // Each region's sites' bars in its colour, which a key in the legend names.
    chart.series[0].name = kGroupedActualName;
    std::vector<std::uint32_t> colors;
    for (size_t g = 0; g < summary.regions.size(); ++g) {
      const RowSpan& block = t.siteBlocks[g];
      if (block.last < block.first) continue;
      const std::uint32_t color = kRegionColors[g % kRegionColors.size()];
      colors.insert(colors.end(), static_cast<size_t>(block.last - block.first + 1), color);
      const std::string& region = summary.regions[g].name;
      chart.series.push_back({region, {}, {}, {}, {}, color, LegendEntry::KeyOnly});
    }
    chart.series[0].pointColors = std::move(colors);
  }
  // The budget, then last year's, in the table's order of columns.
  if (summary.withBudget)
    chart.series.push_back(series("Budget", t.resultColumn + 1, kBudgetBarColor));
  if (lastYear)
    chart.series.push_back(
        series("Previous Year", t.resultColumn + (summary.withBudget ? 3 : 1), kLastYearBarColor));
  chart.sheetQuotes = SheetQuotes::WhenNeeded;
  chart.row = row;
  chart.column = 2;
  // Room for each site's bars and the axis, title and legend, but no more than a printed page
  // holds under the repeated headings at full size (rows of 20 pixels), so that it prints whole.
  const int bars = 1 + (summary.withBudget ? 1 : 0) + (lastYear ? 1 : 0);
  const double wanted =
      (12.0 + 12.0 * static_cast<double>(bars)) * static_cast<double>(summary.sites.size()) + 140;
  const double page = static_cast<double>(RowsPerPage(t.paper, 100) - kHeadingRowsAllowed) * 20;
  chart.height = std::clamp(wanted, 288.0, std::max(288.0, page));
  return chart;
}

}  // namespace tallis
