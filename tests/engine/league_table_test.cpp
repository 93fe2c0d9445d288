#include "engine/league_table.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

Money M(std::int64_t whole) {
  return Money::whole(whole);
}

SummaryRow Site(const char* number, std::int64_t sales, std::int64_t result, std::int64_t variance,
                std::int64_t salesBefore, std::int64_t resultBefore,
                std::int64_t varianceToBefore) {
  SummaryRow row;
  row.jobNumber = number;
  row[Measure::Sales].actual = M(sales);
  row[Measure::Sales].lastYear = M(salesBefore);
  row[Measure::Result] = {M(result), {}, M(variance), M(resultBefore), M(varianceToBefore)};
  return row;
}

TEST(LeagueTable, SitesRankedBestFirstWithThePreviousYearBeside) {
  SiteSummary summary;
  summary.withBudget = true;
  summary.lastYear = LastYear::Variance;
  summary.sites = {
      // 100 of 1000: 10%, the year before 90 of 1000, 9%: 1 point up; 30 under budget.
      Site("A1", 1000, 100, -30, 1000, 90, 10),
      // 300 of 2000: 15%, the year before 200 of 2000, 10%; 50 over budget.
      Site("B2", 2000, 300, 50, 2000, 200, 100),
      // A loss of 40 on 800: -5%; no sales the year before, so 0%; 5 over budget.
      Site("C3", 800, -40, 5, 0, 0, -40),
  };
  // North: A1 and B2, with Auckland (B2) inside it; C3 under none.
  summary.regions = {{"NTH", "North", 0, 2, {}, 0, 1},
                     {"AKL", "Auckland", 1, 1, {}, 1, 0},
                     {"", "No region", 2, 1, {}, 0, 0}};
  const LeagueTable league = LeagueOf(summary);
  ASSERT_TRUE(league.lastYear);
  ASSERT_EQ(league.byResultPercent.size(), 3u);
  const LeagueRow& first = league.byResultPercent[0];
  EXPECT_EQ(first.site, 1u);
  EXPECT_EQ(first.region, "Auckland");
  EXPECT_EQ(first.value, M(15));
  EXPECT_EQ(first.lastYear, M(10));
  EXPECT_EQ(first.change, M(5));
  EXPECT_EQ(league.byResultPercent[1].site, 0u);
  EXPECT_EQ(league.byResultPercent[1].region, "North");
  EXPECT_EQ(league.byResultPercent[1].change, M(1));
  EXPECT_EQ(league.byResultPercent[2].site, 2u);
  EXPECT_EQ(league.byResultPercent[2].value, M(-5));
  EXPECT_EQ(league.byResultPercent[2].lastYear, M(0));

  // By variance to budget: B2 50, C3 5, A1 -30; beside each its variance to the previous year.
  ASSERT_EQ(league.byBudgetVariance.size(), 3u);
  EXPECT_EQ(league.byBudgetVariance[0].site, 1u);
  EXPECT_EQ(league.byBudgetVariance[0].lastYear, M(100));
  EXPECT_EQ(league.byBudgetVariance[1].site, 2u);
  EXPECT_EQ(league.byBudgetVariance[2].site, 0u);
  EXPECT_EQ(league.byBudgetVariance[2].value, M(-30));
  EXPECT_EQ(league.byBudgetVariance[2].region, "North");
}

}  // namespace
}  // namespace tallis
