#pragma once
// What needs attention first: the sites' figures whose variance to budget, or change from the
// previous year, is adverse beyond the rule that marks them red, largest first.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/site_summary.h"

namespace tallis {

// What a summary's table sets this year's figures against, for the attention list.
enum class Comparison {
  None,      // not looked at: a table that mixes actuals and budgets, say
  Budget,    // the variance to budget
  LastYear,  // the change from the previous year's same periods
};

// A variance or change is adverse beyond the rule when it is worse by more than this share of what
// it is measured against, or, for a percentage, by more than this many points.
inline constexpr int kAdversePercentOfBase = 5;
inline constexpr int kAdversePoints = 1;
inline constexpr std::size_t kMostAttentionItems = 15;

// `difference` is positive when better, as every variance and change is; `base` is the budget or
// the previous year's figure it is measured against.
bool IsAdverse(Measure measure, Money difference, Money base);

// One summary table to look through, and the periods its figures cover ("P8", "P1–P8").
struct AttentionTable {
  const SiteSummary* summary = nullptr;
  Comparison comparison = Comparison::None;
  std::string periods;
};

struct AttentionItem {
  std::size_t table = 0;  // of the tables given
  std::size_t site = 0;   // of that table's SiteSummary::sites
  Measure measure = Measure::Sales;
  Money actual, base, difference;  // a percentage's in points; difference < 0
};

struct AttentionList {
  std::vector<AttentionItem> items;          // the largest first, at most `most`
  std::size_t adverse = 0;                   // how many were found, shown or not
  Comparison comparison = Comparison::None;  // of the tables looked at; None: nothing to compare
};

// The sites' (not the totals') figures adverse beyond the rule, the largest first: an amount by
// how far it is adverse, a percentage by what its points come to on the site's sales, so a point
// of food cost at a large site comes before one at a small site. A site without budgeted (or
// previous year's) sales is passed over. The tables looked at share one comparison.
AttentionList NeedsAttention(const std::vector<AttentionTable>& tables,
                             std::size_t most = kMostAttentionItems);

}  // namespace tallis
