#pragma once
// The summary of a report with sites reported separately: one row per site with its key figures
// (and, from the budget report, their budgets and variances), and a total row; sites from several
// regions grouped under their region with a subtotal each.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/report_sections.h"

namespace tallis {

enum class Measure {
  Sales,
  GrossMargin,
  GrossMarginPercent,
  FoodCostPercent,
  WageCostPercent,
  Result,
  NotInGroup  // the lines in no report group, beside the result as the sections show them
};
inline constexpr std::array<Measure, 7> kMeasures = {
    Measure::Sales,           Measure::GrossMargin,     Measure::GrossMarginPercent,
    Measure::FoodCostPercent, Measure::WageCostPercent, Measure::Result,
    Measure::NotInGroup};
const char* CaptionOf(Measure measure);
bool IsPercent(Measure measure);
// The section line a measure is taken from.
LineRole RoleOf(Measure measure);
// A cost percentage: lower is better, so its variance and change are the base less this year's.
bool LowerIsBetter(Measure measure);

// How a summary shows last year: the same periods of the year before.
enum class LastYear {
  None,
  NotInPeriodWorkbook,  // the period workbook holds no year before: no figures, a note says so
  Change,    // last year's figures and the change from them, positive when better (points for a %)
  Variance,  // last year's figures and the section's variance to them
};

// Percentages hold the percentage (27.5 for 27.5%). A positive variance or change is better for
// the business: higher sales, margin and result, lower cost percentages.
struct SummaryFigure {
  Money actual, budget, variance;
  Money lastYear{}, lastYearChange{};  // the change or the variance, as the summary's LastYear says
};

struct SummaryRow {
  std::string jobNumber, title;
  std::array<SummaryFigure, kMeasures.size()> figures;
  const SummaryFigure& operator[](Measure m) const { return figures[static_cast<size_t>(m)]; }
  SummaryFigure& operator[](Measure m) { return figures[static_cast<size_t>(m)]; }
};

// The regions a reported site belongs to: the header jobs above it, outermost first, each region
// holding every site beneath it, nested regions' included. A site under none is left out of the
// list or given no regions. Regions are told apart by number.
struct RegionName {
  std::string number, name;
};
struct SiteRegion {
  SiteRegion(std::string site, std::vector<RegionName> above)
      : siteNumber(std::move(site)), regions(std::move(above)) {}
  // A site in one region only; in none when `number` is empty.
  SiteRegion(std::string site, std::string number, std::string name) : siteNumber(std::move(site)) {
    if (!number.empty()) regions.push_back({std::move(number), std::move(name)});
  }
  std::string siteNumber;
  std::vector<RegionName> regions;
};
inline constexpr const char* kNoRegionName = "No region";

// The sites of one region: `count` rows of SiteSummary::sites from `first`, and their subtotal.
// A region inside another follows its own sites in SiteSummary::regions, one level deeper; its
// sites are the last `nested` of the outer region's and count in its subtotal too.
struct RegionGroup {
  std::string number, name;  // no number: the sites under no region
  size_t first = 0, count = 0;
  SummaryRow subtotal;
  size_t depth = 0;   // 0: an outermost region
  size_t nested = 0;  // of `count`, the sites in regions inside this one
};

struct SiteSummary {
  bool withBudget = false;
  LastYear lastYear = LastYear::None;
  // Some site has lines in no report group: the summary shows their effect beside the result, so
  // that it agrees with the sections.
  bool notInGroup = false;
  // Sorted by site number; when grouped, by region first (by number, no region last; a region's
  // own sites before those of the regions inside it).
  std::vector<SummaryRow> sites;
  // Empty when the sites come from one region (or none); else each region as it is met, outer
  // before inner.
  std::vector<RegionGroup> regions;
  SummaryRow total;
};

// The measures a summary shows, in order: "Not in any group" only where there are such lines.
std::vector<Measure> ShownMeasures(const SiteSummary& summary);

// Where a section's figures stand: the column of the actual amounts, and of the budgets and
// their variances when the report has them; last year's actuals of the same periods, and the
// section's own variances to them (favourable when positive) where it has them, else the summary
// works out the change.
struct SummaryColumns {
  size_t actual = 0;
  std::optional<size_t> budget, variance;
  std::optional<size_t> lastYear{}, lastYearVariance{};
};

// `lastYearRead` false: the journal of the year before was not read, so the summary shows none
// of it (its columns would read as a real result of 0). Sites of two or more regions (each site
// counted in its innermost, the sites under none as one) are grouped by `regions`.
SiteSummary SummariseSections(const std::vector<ReportSection>& sections,
                              const SummaryColumns& columns, bool lastYearRead = true,
                              const std::vector<SiteRegion>& regions = {});

}  // namespace tallis
