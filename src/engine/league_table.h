#pragma once
// The sites ranked, best first: by their result as a share of sales, and by their result's
// variance to budget, each with the previous year's same periods beside it, like for like.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/site_summary.h"

namespace tallis {

struct LeagueRow {
  std::size_t site = 0;  // of SiteSummary::sites
  std::string region;    // the innermost region's name; empty when the sites are not grouped
  Money value;           // this year's: a percentage (27.5 for 27.5%) or an amount
  Money lastYear;        // the previous year's figure, or the variance to it
  Money change;          // value less last year's (points for a percentage); 0 by variance
};

struct LeagueTable {
  // Result % this year, the previous year's, and the change in points; best first.
  std::vector<LeagueRow> byResultPercent;
  // The result's variance to budget, and its variance to the previous year; best first.
  std::vector<LeagueRow> byBudgetVariance;
  bool lastYear = false;  // the summary holds the previous year
};

// From a budget summary of sites reported separately; ties keep the summary's order.
LeagueTable LeagueOf(const SiteSummary& summary);

}  // namespace tallis
