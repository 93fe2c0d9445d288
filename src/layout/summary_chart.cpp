#include "layout/summary_chart.h"

#include <algorithm>

namespace tallis {

Chart ResultChart(const SummaryChartTable& t, long long row) {
  Chart chart;
  chart.kind = ChartKind::Bar;
  chart.title = "Result by site";
  chart.series.push_back({"Result",
                          {t.sheet, t.firstSite, t.lastSite, 1, 1},
                          {t.sheet, t.firstSite, t.lastSite, t.resultColumn, t.resultColumn}});
  // Grouped: the sites' rows only, each region's own sites' bars in its own colour.
  if (!t.summary.regions.empty()) {
    chart.series[0].rows.clear();
    for (size_t g = 0; g < t.summary.regions.size(); ++g) {
      const RowSpan& block = t.siteBlocks[g];
      if (block.last < block.first) continue;
      chart.series[0].rows.push_back(block);
      chart.series[0].pointColors.insert(chart.series[0].pointColors.end(),
                                         static_cast<size_t>(block.last - block.first + 1),
                                         kRegionColors[g % kRegionColors.size()]);
    }
  }
  chart.sheetQuotes = SheetQuotes::WhenNeeded;
  chart.row = row;
  chart.column = 2;
  chart.height = std::max(288.0, 24.0 * static_cast<double>(t.summary.sites.size()) + 96);
  return chart;
}

}  // namespace tallis
