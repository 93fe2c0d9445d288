/*
 * Ranks a summary's sites best first, once by result as a percentage of sales. When the summary
 * has budgets, it also ranks them by the result's variance to budget. Each row carries the site's
 * innermost region, worked out from the summary's region groups before the rows are built.
 */
#include "engine/league_table.h"

#include <algorithm>

#include "engine/section.h"

namespace tallis {
namespace {

// The innermost region holding each site, by its place in the summary.
std::vector<std::string> RegionOfEachSite(const SiteSummary& summary) {
  std::vector<std::string> regions(summary.sites.size());
  std::vector<std::size_t> depth(summary.sites.size(), 0);
  for (const RegionGroup& group : summary.regions)
    for (std::size_t i = group.first; i < group.first + group.count && i < regions.size(); ++i)
      if (regions[i].empty() || group.depth >= depth[i]) {
        regions[i] = group.name;
        depth[i] = group.depth;
      }
  return regions;
}

void BestFirst(std::vector<LeagueRow>& rows) {
  // The sort is descending and stable, so sites with equal values keep the summary's order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const LeagueRow& a, const LeagueRow& b) { return a.value > b.value; });
}

}  // namespace

LeagueTable LeagueOf(const SiteSummary& summary) {
  LeagueTable league;
  league.lastYear = summary.lastYear == LastYear::Change || summary.lastYear == LastYear::Variance;
  const auto regions = RegionOfEachSite(summary);
  for (std::size_t s = 0; s < summary.sites.size(); ++s) {
    const SummaryRow& row = summary.sites[s];
    const SummaryFigure& result = row[Measure::Result];
    const SummaryFigure& sales = row[Measure::Sales];
    LeagueRow percent{s, regions[s], Percentage(result.actual, sales.actual), {}, {}};
    if (league.lastYear) {
      percent.lastYear = Percentage(result.lastYear, sales.lastYear);
      // The change is in points, not a ratio: 27.5% against 25% gives 2.5.
      percent.change = percent.value - percent.lastYear;
    }
    league.byResultPercent.push_back(percent);
    if (summary.withBudget)
      league.byBudgetVariance.push_back(
          {s, regions[s], result.variance, league.lastYear ? result.lastYearChange : Money{}, {}});
  }
  BestFirst(league.byResultPercent);
  BestFirst(league.byBudgetVariance);
  return league;
}

}  // namespace tallis
