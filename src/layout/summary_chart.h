#pragma once
// The summary's chart: the result of each site as bars in the table's order, beside the budget
// and last year's where the table has them, the bars of each region's sites in its own colour.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/site_summary.h"
#include "platform/locale_format.h"
#include "xlsx/workbook_writer.h"

namespace tallis {

// The bars of each region's sites on the summary's chart, region by region (RGB): blue, orange,
// green, purple, teal, brown.
inline constexpr std::array<std::uint32_t, 6> kRegionColors = {0x4472C4, 0xED7D31, 0x70AD47,
                                                               0x7030A0, 0x00B0B0, 0x8C5A2B};
// The bars the actual result is set against: light grey for the budget, dark for last year.
inline constexpr std::uint32_t kBudgetBarColor = 0xA5A5A5;
inline constexpr std::uint32_t kLastYearBarColor = 0x404040;
inline constexpr const char* kResultChartTitle = "Result by site";
// The actual bars' name in the legend when their colours are the regions', named after it.
inline constexpr const char* kGroupedActualName = "Actual (in its region's colour)";

// Where the summary's table lies on its sheet, as the chart reads it.
struct SummaryChartTable {
  int sheet = 1;
  const SiteSummary& summary;
  long long firstSite = 0, lastSite = 0;  // the sites' rows, ungrouped
  // Grouped by region: the rows of each region's own sites (first > last: none).
  std::vector<RowSpan> siteBlocks{};
  // The result's first column: its actual amounts, then (as the table has them) the budget and
  // its variance, then last year's.
  int resultColumn = 0;
  std::string basis{};  // what the table's figures are, when it says
  PaperSize paper = PaperSize::A4;
};

// The chart of the table `t`, placed at `row`; none for a single site, which the table says
// plainly.
std::optional<Chart> ResultChart(const SummaryChartTable& t, long long row);

}  // namespace tallis
