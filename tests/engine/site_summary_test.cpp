#include "engine/site_summary.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

Money M(std::int64_t whole) {
  return Money::whole(whole);
}
// Ten-thousandths: 433333 is 43.3333.
Money U(std::int64_t units) {
  return Money::fromUnits(units);
}

ReportSection TradingSite(const std::string& number, std::int64_t sales, std::int64_t food,
                          std::int64_t wages, std::int64_t rent) {
  std::vector<SectionLine> lines = {
      {"4-1000", "Sales", Group::Income, {M(sales)}},
      {"5-1000", "Food", Group::Food, {M(food)}},
      {"6-1000", "Wages", Group::Wages, {M(wages)}},
      {"6-5000", "Rent", Group::Expenses, {M(rent)}},
  };
  return {number, "Site (" + number + ")", BuildSection(lines, 1, false)};
}

TEST(SiteSummary, TradingFiguresPerSiteAndTheirTotal) {
  // Given out of order: the summary sorts by site number.
  const auto summary = SummariseSections(
      {TradingSite("B2", 2000, 500, 700, 0), TradingSite("A1", 1000, 300, 200, 100)}, {0, {}, {}});
  ASSERT_EQ(summary.sites.size(), 2u);
  EXPECT_FALSE(summary.withBudget);
  struct Expected {
    const char* number;
    Money sales, margin, marginPercent, food, wage, result;
  } expected[] = {
      // 1000 - 300 - 200 = 500 margin (50%), food 30%, wages 20%, result 500 - 100 = 400.
      {"A1", M(1000), M(500), M(50), M(30), M(20), M(400)},
      // 2000 - 500 - 700 = 800 margin (40%), food 25%, wages 35%, no overheads.
      {"B2", M(2000), M(800), M(40), M(25), M(35), M(800)},
      // 1300 / 3000 = 43.3333%, food 800 / 3000 = 26.6667%, wages 900 / 3000 = 30%.
      {"", M(3000), M(1300), U(433333), U(266667), M(30), M(1200)},
  };
  for (size_t i = 0; i < 3; ++i) {
    const SummaryRow& row = i < 2 ? summary.sites[i] : summary.total;
    const auto& e = expected[i];
    EXPECT_EQ(row.jobNumber, e.number);
    EXPECT_EQ(row[Measure::Sales].actual, e.sales) << i;
    EXPECT_EQ(row[Measure::GrossMargin].actual, e.margin) << i;
    EXPECT_EQ(row[Measure::GrossMarginPercent].actual, e.marginPercent) << i;
    EXPECT_EQ(row[Measure::FoodCostPercent].actual, e.food) << i;
    EXPECT_EQ(row[Measure::WageCostPercent].actual, e.wage) << i;
    EXPECT_EQ(row[Measure::Result].actual, e.result) << i;
  }
  EXPECT_EQ(summary.total.title, "Total");
}

SectionRow Row(LineRole role, Money actual, Money budget, Money variance) {
  SectionRow row;
  row.kind = RowKind::Total;
  row.role = role;
  row.values = {actual, budget, variance, Money{}, Money{}};
  return row;
}

ReportSection BudgetSite(const std::string& number, std::array<std::array<std::int64_t, 3>, 8> v) {
  const LineRole roles[] = {LineRole::IncomeTotal,        LineRole::FoodTotal,
                            LineRole::WagesTotal,         LineRole::GrossMargin,
                            LineRole::GrossMarginPercent, LineRole::FoodCostPercent,
                            LineRole::WageCostPercent,    LineRole::Result};
  ReportSection section{number, number, {}};
  for (size_t i = 0; i < v.size(); ++i)
    section.rows.push_back(Row(roles[i], M(v[i][0]), M(v[i][1]), M(v[i][2])));
  return section;
}

TEST(SiteSummary, BudgetFiguresWithVariances) {
  // Actual, budget, favourable variance of: sales, food, wages, margin, margin %, food %, wage %,
  // result.
  const auto n1 = BudgetSite("N1", {{{1000, 1200, -200},
                                     {300, 360, 60},
                                     {200, 240, 40},
                                     {500, 600, -100},
                                     {50, 50, 0},
                                     {30, 30, 0},
                                     {20, 20, 0},
                                     {400, 500, -100}}});
  const auto n2 = BudgetSite("N2", {{{2000, 1800, 200},
                                     {500, 540, 40},
                                     {700, 540, -160},
                                     {800, 720, 80},
                                     {40, 40, 0},
                                     {25, 30, 5},
                                     {35, 30, -5},
                                     {800, 720, 80}}});
  const auto summary = SummariseSections({n1, n2}, {0, 1, 2});
  ASSERT_TRUE(summary.withBudget);
  ASSERT_EQ(summary.sites.size(), 2u);
  EXPECT_EQ(summary.sites[1][Measure::WageCostPercent].variance, M(-5));
  EXPECT_EQ(summary.sites[0][Measure::Result].budget, M(500));
  const SummaryRow& t = summary.total;
  struct Expected {
    Measure measure;
    Money actual, budget, variance;
  } expected[] = {
      {Measure::Sales, M(3000), M(3000), M(0)},
      {Measure::GrossMargin, M(1300), M(1320), M(-20)},
      {Measure::Result, M(1200), M(1220), M(-20)},
      // 1300 / 3000 = 43.3333% against 1320 / 3000 = 44%: 0.6667 points adverse.
      {Measure::GrossMarginPercent, U(433333), M(44), U(-6667)},
      // Food 800 / 3000 = 26.6667% against 900 / 3000 = 30%: 3.3333 points favourable.
      {Measure::FoodCostPercent, U(266667), M(30), U(33333)},
      // Wages 900 / 3000 = 30% against 780 / 3000 = 26%: 4 points adverse.
      {Measure::WageCostPercent, M(30), M(26), M(-4)},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(t[e.measure].actual, e.actual) << CaptionOf(e.measure);
    EXPECT_EQ(t[e.measure].budget, e.budget) << CaptionOf(e.measure);
    EXPECT_EQ(t[e.measure].variance, e.variance) << CaptionOf(e.measure);
  }
}

TEST(SiteSummary, NoSectionsNoRows) {
  const auto summary = SummariseSections({}, {0, {}, {}});
  EXPECT_TRUE(summary.sites.empty());
  EXPECT_EQ(summary.total[Measure::GrossMarginPercent].actual, Money{});
}

}  // namespace
}  // namespace tallis
