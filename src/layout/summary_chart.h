#pragma once
// The summary's chart: the result of each site as bars, read from the summary's table.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/site_summary.h"
#include "xlsx/workbook_writer.h"

namespace tallis {

// The bars of each region's sites on the summary's chart, region by region (RGB): blue, orange,
// green, purple, teal, brown.
inline constexpr std::array<std::uint32_t, 6> kRegionColors = {0x4472C4, 0xED7D31, 0x70AD47,
                                                               0x7030A0, 0x00B0B0, 0x8C5A2B};

// Where the summary's table lies on its sheet, as the chart reads it.
struct SummaryChartTable {
  int sheet = 1;
  const SiteSummary& summary;
  long long firstSite = 0, lastSite = 0;  // the sites' rows, ungrouped
  // Grouped by region: the rows of each region's own sites (first > last: none).
  std::vector<RowSpan> siteBlocks{};
  int resultColumn = 0;  // the result's first column
};

// The result of each site as bars, from the table `t`, placed at `row`.
Chart ResultChart(const SummaryChartTable& t, long long row);

}  // namespace tallis
