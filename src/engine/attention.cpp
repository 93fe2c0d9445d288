#include "engine/attention.h"

#include <algorithm>
#include <cmath>

namespace tallis {
namespace {

// The measures looked at: the lines in no group have no budget of their own.
constexpr Measure kLookedAt[] = {
    Measure::Sales,           Measure::GrossMargin,     Measure::GrossMarginPercent,
    Measure::FoodCostPercent, Measure::WageCostPercent, Measure::Result};

// How much an adverse figure weighs in the order: the amount, or the points on the sales. Only
// an order, never shown.
double Weight(const AttentionItem& item, const SummaryRow& row) {
  const double difference = -item.difference.toDouble();
  return IsPercent(item.measure)
             ? difference * std::fabs(row[Measure::Sales].actual.toDouble()) / 100
             : difference;
}

}  // namespace

bool IsAdverse(Measure measure, Money difference, Money base) {
  const double d = difference.toDouble();
  if (IsPercent(measure)) return d < -kAdversePoints;
  return d < -std::fabs(base.toDouble()) * kAdversePercentOfBase / 100;
}

AttentionList NeedsAttention(const std::vector<AttentionTable>& tables, std::size_t most) {
  struct Weighed {
    AttentionItem item;
    double weight;
  };
  std::vector<Weighed> found;
  AttentionList list;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const AttentionTable& table = tables[t];
    const SiteSummary& summary = *table.summary;
    const bool budget = table.comparison == Comparison::Budget && summary.withBudget;
    const bool lastYear =
        table.comparison == Comparison::LastYear && summary.lastYear == LastYear::Change;
    if (!budget && !lastYear) continue;
    list.comparison = table.comparison;
    for (std::size_t s = 0; s < summary.sites.size(); ++s) {
      const SummaryRow& row = summary.sites[s];
      // No budgeted (or previous year's) sales: nothing like for like to set the site against,
      // and every cost percentage would read as adverse by all of itself.
      const SummaryFigure& sales = row[Measure::Sales];
      if ((budget ? sales.budget : sales.lastYear) == Money{}) continue;
      for (Measure m : kLookedAt) {
        const SummaryFigure& f = row[m];
        const Money base = budget ? f.budget : f.lastYear;
        const Money difference = budget ? f.variance : f.lastYearChange;
        if (!IsAdverse(m, difference, base)) continue;
        AttentionItem item{t, s, m, f.actual, base, difference};
        found.push_back({item, Weight(item, row)});
      }
    }
  }
  // Ties keep the tables' order, then the sites', then the measures'.
  std::stable_sort(found.begin(), found.end(),
                   [](const Weighed& a, const Weighed& b) { return a.weight > b.weight; });
  list.adverse = found.size();
  for (std::size_t i = 0; i < found.size() && i < most; ++i) list.items.push_back(found[i].item);
  return list;
}

}  // namespace tallis
