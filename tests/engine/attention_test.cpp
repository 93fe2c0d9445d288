#include "engine/attention.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

Money M(std::int64_t whole) {
  return Money::whole(whole);
}

// A site with its budgets: each figure given as actual and budget, the variance positive when
// better (a cost percentage's is the budget less the actual).
struct Figures {
  Measure measure;
  std::int64_t actual, budget;
};
SummaryRow Site(const char* number, std::int64_t sales, std::int64_t salesBudget,
                std::vector<Figures> figures) {
  SummaryRow row;
  row.jobNumber = number;
  row.title = std::string("Site ") + number;
  figures.push_back({Measure::Sales, sales, salesBudget});
  for (const auto& f : figures) {
    SummaryFigure& to = row[f.measure];
    to.actual = M(f.actual);
    to.budget = M(f.budget);
    to.variance = LowerIsBetter(f.measure) ? M(f.budget - f.actual) : M(f.actual - f.budget);
  }
  return row;
}

SiteSummary BudgetSummary() {
  SiteSummary s;
  s.withBudget = true;
  s.sites = {
      // Sales 100 short of 1100 (9% of it): weighs 100. Food cost 2 points over on sales of 1000:
      // 20. The result 2 short of 52 is within 5% (2.6).
      Site("A1", 1000, 1100, {{Measure::FoodCostPercent, 32, 30}, {Measure::Result, 50, 52}}),
      // Wage cost 2 points over on sales of 10000: 200. The gross margin 1 point short is not
      // beyond 1 point. Sales 400 short of 10400 is within 5% (520).
      Site("B2", 10000, 10400,
           {{Measure::WageCostPercent, 32, 30}, {Measure::GrossMarginPercent, 59, 60}}),
      // A budgeted loss of 100 that became 120: 20 worse, beyond 5 (5% of 100); weighs 20, after
      // A1's food cost, which came first.
      Site("C3", 500, 500, {{Measure::Result, -120, -100}}),
      // No budgeted sales: nothing to set the site against, though its result is a loss.
      Site("D4", 300, 0, {{Measure::Result, -50, 0}}),
  };
  s.total = Site("", 99, 999, {});  // totals are never listed
  return s;
}

TEST(NeedsAttention, AdverseBeyondTheRuleLargestFirst) {
  const SiteSummary summary = BudgetSummary();
  const AttentionList list = NeedsAttention({{&summary, Comparison::Budget, "P8"}});
  struct Expected {
    size_t site;
    Measure measure;
    Money actual, base, difference;
  } expected[] = {
      {1, Measure::WageCostPercent, M(32), M(30), M(-2)},
      {0, Measure::Sales, M(1000), M(1100), M(-100)},
      {0, Measure::FoodCostPercent, M(32), M(30), M(-2)},
      {2, Measure::Result, M(-120), M(-100), M(-20)},
  };
  ASSERT_EQ(list.items.size(), std::size(expected));
  EXPECT_EQ(list.adverse, 4u);
  EXPECT_EQ(list.comparison, Comparison::Budget);
  for (size_t i = 0; i < list.items.size(); ++i) {
    const AttentionItem& item = list.items[i];
    EXPECT_EQ(item.table, 0u);
    EXPECT_EQ(item.site, expected[i].site) << i;
    EXPECT_EQ(item.measure, expected[i].measure) << i;
    EXPECT_EQ(item.actual, expected[i].actual) << i;
    EXPECT_EQ(item.base, expected[i].base) << i;
    EXPECT_EQ(item.difference, expected[i].difference) << i;
  }
  // Cut to the largest, counting all that were found.
  const AttentionList two = NeedsAttention({{&summary, Comparison::Budget, "P8"}}, 2);
  ASSERT_EQ(two.items.size(), 2u);
  EXPECT_EQ(two.items[1].measure, Measure::Sales);
  EXPECT_EQ(two.adverse, 4u);
}

TEST(NeedsAttention, ChangeFromThePreviousYearAndTablesNotLookedAt) {
  SiteSummary trading;
  trading.lastYear = LastYear::Change;
  SummaryRow site;
  site.jobNumber = "A1";
  // Sales 1000 against 1200 the year before: 200 worse, beyond 60. Food cost 31% against 28%:
  // 3 points worse, on 1000 of sales 30.
  site[Measure::Sales] = {M(1000), {}, {}, M(1200), M(-200)};
  site[Measure::FoodCostPercent] = {M(31), {}, {}, M(28), M(-3)};
  trading.sites = {site};
  SiteSummary fullYear = trading;  // budgets in it: not like for like
  SiteSummary noYearBefore = trading;
  noYearBefore.lastYear = LastYear::NotInPeriodWorkbook;

  const AttentionList list = NeedsAttention({{&fullYear, Comparison::None, ""},
                                             {&trading, Comparison::LastYear, "P1–P8"},
                                             {&noYearBefore, Comparison::LastYear, "P1–P8"}});
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.comparison, Comparison::LastYear);
  EXPECT_EQ(list.items[0].table, 1u);
  EXPECT_EQ(list.items[0].measure, Measure::Sales);
  EXPECT_EQ(list.items[0].base, M(1200));
  EXPECT_EQ(list.items[1].measure, Measure::FoodCostPercent);
  EXPECT_EQ(list.items[1].difference, M(-3));

  // Nothing compared: no list at all, which is not the same as nothing adverse.
  EXPECT_EQ(NeedsAttention({{&fullYear, Comparison::None, ""}}).comparison, Comparison::None);
  SiteSummary calm = trading;
  calm.sites[0][Measure::Sales].lastYearChange = M(-10);
  calm.sites[0][Measure::FoodCostPercent].lastYearChange = M(-1);
  const AttentionList none = NeedsAttention({{&calm, Comparison::LastYear, "P1–P8"}});
  EXPECT_TRUE(none.items.empty());
  EXPECT_EQ(none.comparison, Comparison::LastYear);
}

}  // namespace
}  // namespace tallis
