#include "engine/site_summary.h"

#include <gtest/gtest.h>

#include <tuple>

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

// Two sites with budgets: N1 under its budget, N2 over it.
ReportSection BudgetSiteN1() {
  return BudgetSite("N1", {{{1000, 1200, -200},
                            {300, 360, 60},
                            {200, 240, 40},
                            {500, 600, -100},
                            {50, 50, 0},
                            {30, 30, 0},
                            {20, 20, 0},
                            {400, 500, -100}}});
}
ReportSection BudgetSiteN2() {
  return BudgetSite("N2", {{{2000, 1800, 200},
                            {500, 540, 40},
                            {700, 540, -160},
                            {800, 720, 80},
                            {40, 40, 0},
                            {25, 30, 5},
                            {35, 30, -5},
                            {800, 720, 80}}});
}

TEST(SiteSummary, BudgetFiguresWithVariances) {
  // Actual, budget, favourable variance of: sales, food, wages, margin, margin %, food %, wage %,
  // result.
  const auto n1 = BudgetSiteN1();
  const auto n2 = BudgetSiteN2();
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

// A trading site of two columns: this year's figures, then last year's of the same periods.
ReportSection TwoYearSite(const std::string& number, std::array<std::int64_t, 4> now,
                          std::array<std::int64_t, 4> before) {
  const char* accounts[] = {"4-1000", "5-1000", "6-1000", "6-5000"};
  const Group groups[] = {Group::Income, Group::Food, Group::Wages, Group::Expenses};
  std::vector<SectionLine> lines;
  for (size_t i = 0; i < 4; ++i)
    lines.push_back({accounts[i], accounts[i], groups[i], {M(now[i]), M(before[i])}});
  return {number, number, BuildSection(lines, 2, false)};
}

TEST(SiteSummary, TradingLastYearAndTheChangeAgainstIt) {
  // Sales, food, wages, rent.
  const auto summary =
      SummariseSections({TwoYearSite("A1", {1000, 300, 200, 100}, {800, 280, 120, 100}),
                         TwoYearSite("B2", {2000, 500, 700, 0}, {2500, 500, 1000, 0})},
                        {0, {}, {}, 1, {}});
  EXPECT_EQ(summary.lastYear, LastYear::Change);
  EXPECT_FALSE(summary.withBudget);
  ASSERT_EQ(summary.sites.size(), 2u);
  struct Expected {
    size_t row;  // 0, 1: the sites; 2: the total
    Measure measure;
    Money actual, lastYear, change;
  } expected[] = {
      // A1: margin 500 against 400; 50% both years; food 30% against 35%, wages 20% against 15%.
      // A change is positive when better: a lower cost percentage is, a higher one is not.
      {0, Measure::Sales, M(1000), M(800), M(200)},
      {0, Measure::GrossMargin, M(500), M(400), M(100)},
      {0, Measure::GrossMarginPercent, M(50), M(50), M(0)},
      {0, Measure::FoodCostPercent, M(30), M(35), M(5)},
      {0, Measure::WageCostPercent, M(20), M(15), M(-5)},
      {0, Measure::Result, M(400), M(300), M(100)},
      // B2: margin 800 against 1000; food 25% against 20%; wages 35% against 40%.
      {1, Measure::Sales, M(2000), M(2500), M(-500)},
      {1, Measure::GrossMargin, M(800), M(1000), M(-200)},
      {1, Measure::FoodCostPercent, M(25), M(20), M(-5)},
      {1, Measure::WageCostPercent, M(35), M(40), M(5)},
      {1, Measure::Result, M(800), M(1000), M(-200)},
      // Total last year: sales 3300, margin 1400 (42.4242%, not the sites' average of 45%), food
      // 780 (23.6364%), wages 1120 (33.9394%), result 1300. The change of a percentage in points,
      // better when positive: 43.3333 - 42.4242, 23.6364 - 26.6667, 33.9394 - 30.
      {2, Measure::Sales, M(3000), M(3300), M(-300)},
      {2, Measure::GrossMargin, M(1300), M(1400), M(-100)},
      {2, Measure::GrossMarginPercent, U(433333), U(424242), U(9091)},
      {2, Measure::FoodCostPercent, U(266667), U(236364), U(-30303)},
      {2, Measure::WageCostPercent, M(30), U(339394), U(39394)},
      {2, Measure::Result, M(1200), M(1300), M(-100)},
  };
  for (const auto& e : expected) {
    const SummaryRow& row = e.row < 2 ? summary.sites[e.row] : summary.total;
    EXPECT_EQ(row[e.measure].actual, e.actual) << e.row << CaptionOf(e.measure);
    EXPECT_EQ(row[e.measure].lastYear, e.lastYear) << e.row << CaptionOf(e.measure);
    EXPECT_EQ(row[e.measure].lastYearChange, e.change) << e.row << CaptionOf(e.measure);
  }
}

TEST(SiteSummary, BudgetLastYearWithItsFavourableVariance) {
  // Actual, budget, variance, last year, variance to last year of: sales, food, wages, margin,
  // margin %, food %, wage %, result. The sites' variances to last year are the sections' own.
  auto site = [](const std::string& number, std::array<std::array<std::int64_t, 5>, 8> v) {
    const LineRole roles[] = {LineRole::IncomeTotal,        LineRole::FoodTotal,
                              LineRole::WagesTotal,         LineRole::GrossMargin,
                              LineRole::GrossMarginPercent, LineRole::FoodCostPercent,
                              LineRole::WageCostPercent,    LineRole::Result};
    ReportSection section{number, number, {}};
    for (size_t i = 0; i < v.size(); ++i) {
      SectionRow row = Row(roles[i], M(v[i][0]), M(v[i][1]), M(v[i][2]));
      row.values[3] = M(v[i][3]);
      row.values[4] = M(v[i][4]);
      section.rows.push_back(row);
    }
    return section;
  };
  const auto n1 = site("N1", {{{1000, 0, 0, 800, 200},
                               {300, 0, 0, 280, -20},
                               {200, 0, 0, 120, -80},
                               {500, 0, 0, 400, 100},
                               {50, 0, 0, 50, 0},
                               {30, 0, 0, 35, 5},
                               {20, 0, 0, 15, -5},
                               {400, 0, 0, 300, 100}}});
  const auto n2 = site("N2", {{{2000, 0, 0, 2500, -500},
                               {500, 0, 0, 500, 0},
                               {700, 0, 0, 1000, 300},
                               {800, 0, 0, 1000, -200},
                               {40, 0, 0, 40, 0},
                               {25, 0, 0, 20, -5},
                               {35, 0, 0, 40, 5},
                               {800, 0, 0, 1000, -200}}});
  const auto summary = SummariseSections({n1, n2}, {0, 1, 2, 3, 4});
  EXPECT_EQ(summary.lastYear, LastYear::Variance);
  EXPECT_EQ(summary.sites[0][Measure::FoodCostPercent].lastYearChange, M(5));
  EXPECT_EQ(summary.sites[1][Measure::WageCostPercent].lastYearChange, M(5));
  const SummaryRow& t = summary.total;
  struct Expected {
    Measure measure;
    Money lastYear, variance;
  } expected[] = {
      {Measure::Sales, M(3300), M(-300)},
      {Measure::GrossMargin, M(1400), M(-100)},
      {Measure::Result, M(1300), M(-100)},
      // 43.3333% against 42.4242%: a higher margin is favourable.
      {Measure::GrossMarginPercent, U(424242), U(9091)},
      // Food 26.6667% against 23.6364%: a higher cost is adverse.
      {Measure::FoodCostPercent, U(236364), U(-30303)},
      // Wages 30% against 33.9394%: favourable.
      {Measure::WageCostPercent, U(339394), U(39394)},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(t[e.measure].lastYear, e.lastYear) << CaptionOf(e.measure);
    EXPECT_EQ(t[e.measure].lastYearChange, e.variance) << CaptionOf(e.measure);
  }
}

TEST(SiteSummary, LastYearNotReadIsSaidNotShownAsZero) {
  const auto sections =
      std::vector<ReportSection>{TwoYearSite("A1", {1000, 300, 200, 100}, {800, 280, 120, 100})};
  struct Case {
    SummaryColumns columns;
    bool lastYearRead;
    LastYear expected;
  } cases[] = {
      {{0, {}, {}, 1, {}}, false, LastYear::NotInPeriodWorkbook},
      {{0, {}, {}, {}, {}}, true, LastYear::None},
      {{0, {}, {}, {}, {}}, false, LastYear::None},
  };
  for (const auto& c : cases) {
    const auto summary = SummariseSections(sections, c.columns, c.lastYearRead);
    EXPECT_EQ(summary.lastYear, c.expected);
    EXPECT_EQ(summary.total[Measure::Sales].lastYear, Money{});
    EXPECT_EQ(summary.sites[0][Measure::Sales].lastYearChange, Money{});
  }
}

TEST(SiteSummary, NoSectionsNoRows) {
  const auto summary = SummariseSections({}, {0, {}, {}});
  EXPECT_TRUE(summary.sites.empty());
  EXPECT_EQ(summary.total[Measure::GrossMarginPercent].actual, Money{});
}

// Sites from three regions, counting the one under none: North (N1, N2), South (S1, no sales)
// and X9 under no region. Given out of order, South first.
SiteSummary RegionSummary() {
  return SummariseSections(
      {TradingSite("X9", 2000, 400, 600, 200), TradingSite("S1", 0, 100, 50, 0),
       TradingSite("N2", 3000, 600, 1200, 0), TradingSite("N1", 1000, 300, 200, 100)},
      {0, {}, {}}, true, {{"S1", "STH", "South"}, {"N2", "NTH", "North"}, {"N1", "NTH", "North"}});
}

TEST(SiteSummary, SitesOfSeveralRegionsGroupedUnderThem) {
  const SiteSummary summary = RegionSummary();
  // Regions by number, the sites under none last; each region's sites by number.
  ASSERT_EQ(summary.regions.size(), 3u);
  struct Group {
    const char *number, *name, *subtotal;
    size_t first, count;
  } groups[] = {{"NTH", "North", "Total North", 0, 2},
                {"STH", "South", "Total South", 2, 1},
                {"", "No region", "Total No region", 3, 1}};
  for (size_t g = 0; g < 3; ++g) {
    const RegionGroup& r = summary.regions[g];
    EXPECT_EQ(r.number, groups[g].number);
    EXPECT_EQ(r.name, groups[g].name);
    EXPECT_EQ(r.subtotal.title, groups[g].subtotal);
    EXPECT_EQ(r.first, groups[g].first) << g;
    EXPECT_EQ(r.count, groups[g].count) << g;
  }
  std::vector<std::string> order;
  for (const auto& site : summary.sites) order.push_back(site.jobNumber);
  EXPECT_EQ(order, (std::vector<std::string>{"N1", "N2", "S1", "X9"}));
}

TEST(SiteSummary, SubtotalPercentagesComeFromTheRegionsSummedAmounts) {
  const SiteSummary summary = RegionSummary();
  ASSERT_EQ(summary.regions.size(), 3u);
  struct Expected {
    const char* row;
    Money sales, margin, marginPercent, food, wage, result;
  } expected[] = {
      // N1: margin 1000 - 300 - 200 = 500 (50%), food 30%, wages 20%, result 400. N2: margin
      // 3000 - 600 - 1200 = 1200 (40%), food 20%, wages 40%, result 1200. North: 1700 of 4000 is
      // 42.5% (not the sites' average of 45%), food 900 / 4000 = 22.5% (not 25%), wages
      // 1400 / 4000 = 35% (not 30%).
      {"North", M(4000), M(1700), U(425000), U(225000), M(35), M(1600)},
      // No sales: margin -150, and a percentage of no sales shows 0, as a site's does.
      {"South", M(0), M(-150), M(0), M(0), M(0), M(-150)},
      // X9: margin 2000 - 400 - 600 = 1000 (50%), food 20%, wages 30%, result 800.
      {"No region", M(2000), M(1000), M(50), M(20), M(30), M(800)},
      // 2550 of 6000 = 42.5%, food 1400 / 6000 = 23.3333%, wages 2050 / 6000 = 34.1667%.
      {"Total", M(6000), M(2550), U(425000), U(233333), U(341667), M(2250)},
  };
  for (size_t i = 0; i < 4; ++i) {
    const SummaryRow& row = i < 3 ? summary.regions[i].subtotal : summary.total;
    const auto& e = expected[i];
    EXPECT_EQ(row[Measure::Sales].actual, e.sales) << e.row;
    EXPECT_EQ(row[Measure::GrossMargin].actual, e.margin) << e.row;
    EXPECT_EQ(row[Measure::GrossMarginPercent].actual, e.marginPercent) << e.row;
    EXPECT_EQ(row[Measure::FoodCostPercent].actual, e.food) << e.row;
    EXPECT_EQ(row[Measure::WageCostPercent].actual, e.wage) << e.row;
    EXPECT_EQ(row[Measure::Result].actual, e.result) << e.row;
  }
  // The site without sales shows its percentages as 0 too.
  EXPECT_EQ(summary.sites[2][Measure::GrossMarginPercent].actual, M(0));
}

// Auckland inside North: N1 is North's own site, A1 and A2 Auckland's; S1 in South, X9 in none.
// North's subtotal holds Auckland's sites too.
TEST(SiteSummary, ARegionInsideAnotherIsGroupedInsideItAndCountsInItsTotal) {
  const std::vector<RegionName> north = {{"NTH", "North"}},
                                auckland = {{"NTH", "North"}, {"AKL", "Auckland"}};
  const auto summary = SummariseSections(
      {TradingSite("X9", 400, 100, 100, 0), TradingSite("A2", 500, 100, 100, 50),
       TradingSite("S1", 3000, 600, 1200, 0), TradingSite("N1", 1000, 300, 200, 100),
       TradingSite("A1", 2000, 400, 600, 0)},
      {0, {}, {}}, true,
      {{"A2", auckland}, {"N1", north}, {"A1", auckland}, {"S1", "STH", "South"}});
  std::vector<std::string> order;
  for (const auto& site : summary.sites) order.push_back(site.jobNumber);
  // North's own site before Auckland's.
  EXPECT_EQ(order, (std::vector<std::string>{"N1", "A1", "A2", "S1", "X9"}));
  struct Group {
    const char* number;
    size_t depth, first, count, nested;
    Money sales, margin, marginPercent, result;
  } groups[] = {
      // N1: margin 1000 - 300 - 200 = 500, result 400. A1: 2000 - 400 - 600 = 1000, result 1000.
      // A2: 500 - 100 - 100 = 300, result 250. Auckland 1300 of 2500 = 52%; North 1800 of 3500
      // = 51.4286%, result 400 + 1000 + 250 = 1650.
      {"NTH", 0, 0, 3, 2, M(3500), M(1800), U(514286), M(1650)},
      {"AKL", 1, 1, 2, 0, M(2500), M(1300), M(52), M(1250)},
      // S1: 3000 - 600 - 1200 = 1200, 40%. X9: 400 - 100 - 100 = 200, 50%.
      {"STH", 0, 3, 1, 0, M(3000), M(1200), M(40), M(1200)},
      {"", 0, 4, 1, 0, M(400), M(200), M(50), M(200)},
  };
  ASSERT_EQ(summary.regions.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const RegionGroup& r = summary.regions[i];
    const Group& e = groups[i];
    EXPECT_EQ(r.number, e.number) << i;
    EXPECT_EQ(std::tuple(r.depth, r.first, r.count, r.nested),
              std::tuple(e.depth, e.first, e.count, e.nested))
        << e.number;
    EXPECT_EQ(r.subtotal[Measure::Sales].actual, e.sales) << e.number;
    EXPECT_EQ(r.subtotal[Measure::GrossMargin].actual, e.margin) << e.number;
    EXPECT_EQ(r.subtotal[Measure::GrossMarginPercent].actual, e.marginPercent) << e.number;
    EXPECT_EQ(r.subtotal[Measure::Result].actual, e.result) << e.number;
  }
  EXPECT_EQ(summary.regions[1].subtotal.title, "Total Auckland");
  // 3500 + 3000 + 400; every site once.
  EXPECT_EQ(summary.total[Measure::Sales].actual, M(6900));

  // A region whose sites are all in a region inside it: its heading and subtotal still stand
  // over the inner one's.
  const auto outer = SummariseSections(
      {TradingSite("A1", 2000, 400, 600, 0), TradingSite("S1", 3000, 600, 1200, 0)}, {0, {}, {}},
      true, {{"A1", auckland}, {"S1", "STH", "South"}});
  ASSERT_EQ(outer.regions.size(), 3u);
  EXPECT_EQ(std::tuple(outer.regions[0].number, outer.regions[0].count, outer.regions[0].nested),
            std::tuple(std::string("NTH"), size_t{1}, size_t{1}));
  EXPECT_EQ(outer.regions[1].depth, 1u);
  EXPECT_EQ(outer.regions[0].subtotal[Measure::Sales].actual, M(2000));
}

TEST(SiteSummary, OneRegionOnlyIsNotGrouped) {
  const auto a = TradingSite("B2", 2000, 500, 700, 0), b = TradingSite("A1", 1000, 300, 200, 100);
  const std::vector<SiteRegion> north = {{"A1", "NTH", "North"}, {"B2", "NTH", "North"}};
  struct Case {
    const char* what;
    std::vector<SiteRegion> regions;
    size_t groups;
  } cases[] = {
      {"both in one region", north, 0},
      {"both under none", {}, 0},
      {"a region number left empty is none", {{"A1", "", "North"}}, 0},
      {"one in a region, one under none", {{"A1", "NTH", "North"}}, 2},
      {"two regions", {{"A1", "NTH", "North"}, {"B2", "STH", "South"}}, 2},
  };
  for (const auto& c : cases) {
    const auto summary = SummariseSections({a, b}, {0, {}, {}}, true, c.regions);
    EXPECT_EQ(summary.regions.size(), c.groups) << c.what;
    EXPECT_EQ(summary.sites[0].jobNumber, "A1") << c.what;
    EXPECT_EQ(summary.total[Measure::Sales].actual, M(3000)) << c.what;
  }
}

TEST(SiteSummary, SubtotalsOfBudgetsAndTheirVariances) {
  // The two sites of BudgetFiguresWithVariances in one region, a third in another.
  const auto n1 = BudgetSiteN1();
  const auto n2 = BudgetSiteN2();
  const auto s1 = BudgetSite("S1", {{{1000, 1000, 0},
                                     {100, 200, 100},
                                     {100, 100, 0},
                                     {800, 700, 100},
                                     {80, 70, 10},
                                     {10, 20, 10},
                                     {10, 10, 0},
                                     {800, 700, 100}}});
  const auto summary =
      SummariseSections({s1, n2, n1}, {0, 1, 2}, true,
                        {{"N1", "R1", "North"}, {"N2", "R1", "North"}, {"S1", "R2", "South"}});
  ASSERT_EQ(summary.regions.size(), 2u);
  const SummaryRow& north = summary.regions[0].subtotal;
  const SummaryRow& all = summary.total;
  struct Expected {
    Measure measure;
    Money actual, budget, variance;
    Money allActual, allBudget, allVariance;
  } expected[] = {
      {Measure::Sales, M(3000), M(3000), M(0), M(4000), M(4000), M(0)},
      {Measure::GrossMargin, M(1300), M(1320), M(-20), M(2100), M(2020), M(80)},
      {Measure::Result, M(1200), M(1220), M(-20), M(2000), M(1920), M(80)},
      // North: 1300 / 3000 = 43.3333% against 1320 / 3000 = 44%. All: 2100 / 4000 = 52.5%
      // against 2020 / 4000 = 50.5%, 2 points favourable.
      {Measure::GrossMarginPercent, U(433333), M(44), U(-6667), U(525000), U(505000), M(2)},
      // North: food 800 / 3000 = 26.6667% against 900 / 3000 = 30%. All: 900 / 4000 = 22.5%
      // against 1100 / 4000 = 27.5%, 5 points favourable.
      {Measure::FoodCostPercent, U(266667), M(30), U(33333), U(225000), U(275000), M(5)},
      // North: wages 900 / 3000 = 30% against 780 / 3000 = 26%. All: 1000 / 4000 = 25% against
      // 880 / 4000 = 22%, 3 points adverse.
      {Measure::WageCostPercent, M(30), M(26), M(-4), M(25), M(22), M(-3)},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(north[e.measure].actual, e.actual) << CaptionOf(e.measure);
    EXPECT_EQ(north[e.measure].budget, e.budget) << CaptionOf(e.measure);
    EXPECT_EQ(north[e.measure].variance, e.variance) << CaptionOf(e.measure);
    EXPECT_EQ(all[e.measure].actual, e.allActual) << CaptionOf(e.measure);
    EXPECT_EQ(all[e.measure].budget, e.allBudget) << CaptionOf(e.measure);
    EXPECT_EQ(all[e.measure].variance, e.allVariance) << CaptionOf(e.measure);
  }
}

// Lines in no report group: the summary shows their effect beside the result, as the sections
// do, so that its figures add up to theirs; a summary without such lines shows no column for them.
TEST(SiteSummary, LinesInNoGroupBesideTheResult) {
  auto site = [](const std::string& number, std::int64_t sales, std::int64_t freight,
                 std::int64_t freightBefore) {
    std::vector<SectionLine> lines = {
        {"4-1000", "Sales", Group::Income, {M(sales), M(sales)}},
        {"5-0500", "Freight", Group::None, {M(freight), M(freightBefore)}},
    };
    return ReportSection{number, number, BuildSection(lines, 2, false)};
  };
  // A1 paid 687 of freight (in no group), 600 the year before; B2 none.
  const auto summary =
      SummariseSections({site("A1", 1000, 687, 600), site("B2", 500, 0, 0)}, {0, {}, {}, 1, {}});
  ASSERT_TRUE(summary.notInGroup);
  EXPECT_EQ(ShownMeasures(summary).back(), Measure::NotInGroup);
  struct Expected {
    const SummaryRow* row;
    Money result, notInGroup, before, change;
  } expected[] = {
      // A cost takes from profit: -687 against -600 is 87 worse.
      {&summary.sites[0], M(1000), M(-687), M(-600), M(-87)},
      {&summary.sites[1], M(500), M(0), M(0), M(0)},
      {&summary.total, M(1500), M(-687), M(-600), M(-87)},
  };
  for (const auto& e : expected) {
    EXPECT_EQ((*e.row)[Measure::Result].actual, e.result);
    EXPECT_EQ((*e.row)[Measure::NotInGroup].actual, e.notInGroup);
    EXPECT_EQ((*e.row)[Measure::NotInGroup].lastYear, e.before);
    EXPECT_EQ((*e.row)[Measure::NotInGroup].lastYearChange, e.change);
  }
  const std::vector<SectionLine> salesOnly = {{"4-1000", "Sales", Group::Income, {M(500), M(0)}}};
  const auto without =
      SummariseSections({{"B2", "B2", BuildSection(salesOnly, 2, false)}}, {0, {}, {}, 1, {}});
  EXPECT_FALSE(without.notInGroup);
  EXPECT_EQ(ShownMeasures(without).size(), 6u);
}

}  // namespace
}  // namespace tallis
