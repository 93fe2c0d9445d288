#include "engine/section.h"

#include <gtest/gtest.h>

#include <optional>

namespace tallis {
namespace {

TEST(Section, TotalsMarginsAndPercentages) {
  auto m = [](long long v) { return Money::whole(v); };
  const std::vector<SectionLine> lines = {
      {"4-1000", "Sales", Group::Income, {m(0), m(1000)}},
      {"5-0500", "Freight", Group::None, {m(70), m(30)}},
      {"5-1000", "Food", Group::Food, {m(500), m(300)}},
      {"6-1000", "Rent", Group::Expenses, {m(100), m(100)}},
      {"7-1000", "Suspense", Group::None, {m(5), m(5)}},
  };
  const auto rows = BuildSection(lines, 2, false);
  std::vector<std::string> captions;
  for (const auto& r : rows) captions.push_back(r.caption);
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Income", "Sales", "Total Income", "Freight", "Food", "Food",
                                      "Total Food", "Gross Margin", "Expenses", "Rent",
                                      "Total Expenses", "Suspense", "Gross Margin %", "Food Cost %",
                                      "Wage Cost %", "Net Result", "Not in any group"}));
  auto values = [&](const std::string& caption) {
    for (const auto& r : rows)
      if (r.caption == caption && r.kind != RowKind::Caption) return r.values;
    return std::vector<Money>{};
  };
  EXPECT_EQ(values("Gross Margin"), (std::vector<Money>{m(-500), m(700)}));
  EXPECT_EQ(values("Food Cost %"), (std::vector<Money>{m(0), m(30)}));  // no income: 0
  EXPECT_EQ(values("Gross Margin %"), (std::vector<Money>{m(0), m(70)}));
  EXPECT_EQ(values("Net Result"), (std::vector<Money>{m(-600), m(600)}));
  // Freight and suspense, costs in no group: -75 and -35 on profit.
  EXPECT_EQ(values("Not in any group"), (std::vector<Money>{m(-75), m(-35)}));
  EXPECT_EQ(Percentage(Money::whole(1), Money::whole(3)), Money::fromUnits(333333));
  EXPECT_TRUE(BuildSection({}, 2, false).empty());
}

TEST(Section, NotInAnyGroupIsTheNetEffectOnProfitUnderTheResult) {
  auto m = [](long long v) { return Money::whole(v); };
  struct Case {
    const char* name;
    std::vector<SectionLine> lines;
    Money result;
    std::optional<Money> other;  // none: no such line
  } cases[] = {
      // The totals leave them out: 1000 - 300 = 700. Income in no group adds to profit, costs in
      // none take from it: 30 - 50 - 20 = -40; 700 - 40 = 660 is the profit of every line,
      // 1030 - 370.
      {"income and costs in no group",
       {{"4-1000", "Sales", Group::Income, {m(1000)}},
        {"4-9000", "Sundry Income", Group::None, {m(30)}},
        {"5-0500", "Freight Inwards", Group::None, {m(50)}},
        {"5-1000", "Food", Group::Food, {m(300)}},
        {"7-1000", "Suspense", Group::None, {m(20)}}},
       m(700),
       m(-40)},
      {"every account in a group", {{"4-1000", "Sales", Group::Income, {m(1000)}}}, m(1000), {}},
  };
  for (const auto& c : cases) {
    const auto rows = BuildSection(c.lines, 1, false);
    const size_t resultAt = rows.size() - (c.other ? 2 : 1);
    ASSERT_GE(rows.size(), 2u) << c.name;
    EXPECT_EQ(rows[resultAt].caption, "Net Result") << c.name;
    EXPECT_EQ(rows[resultAt].values[0], c.result) << c.name;
    if (!c.other) continue;
    EXPECT_EQ(rows.back().caption, "Not in any group") << c.name;
    EXPECT_TRUE(rows.back().kind == RowKind::Reconciliation) << c.name;
    EXPECT_EQ(rows.back().values[0], *c.other) << c.name;
  }
}

// A group whose lines all stay off the sheet (last year's records only) shows no caption and no
// total of zeros, but still counts in the margin and the percentages the summary reads.
TEST(Section, GroupOfHiddenLinesOnlyIsNotShown) {
  auto m = [](long long v) { return Money::whole(v); };
  const std::vector<SectionLine> lines = {
      {"4-1000", "Sales", Group::Income, {m(1000), m(800)}},
      {"5-1000", "Food", Group::Food, {m(0), m(200)}, true},
      {"5-2000", "Drinks", Group::Food, {m(0), m(40)}, true},
      {"6-1000", "Rent", Group::Expenses, {m(100), m(100)}},
      {"6-2000", "Power", Group::Expenses, {m(0), m(30)}, true},
      {"7-1000", "Suspense", Group::None, {m(0), m(5)}, true},
  };
  const auto rows = BuildSection(lines, 2, false);
  std::vector<std::string> shown;
  for (const auto& r : rows)
    if (!r.hidden) shown.push_back(r.caption);
  // Expenses keeps its caption and total for Rent; Power alone is left off.
  EXPECT_EQ(shown, (std::vector<std::string>{"Income", "Sales", "Total Income", "Gross Margin",
                                             "Expenses", "Rent", "Total Expenses", "Gross Margin %",
                                             "Food Cost %", "Wage Cost %", "Net Result"}));
  const SectionRow* food = nullptr;
  for (const auto& r : rows)
    if (r.role == LineRole::FoodTotal) food = &r;
  ASSERT_NE(food, nullptr);
  EXPECT_EQ(food->values, (std::vector<Money>{m(0), m(240)}));
  // Last year: 800 - 240 = 560 of margin, 70%; food 240 / 800 = 30%; 560 - 130 = 430 (the
  // suspense line is in no group, so out of the result).
  auto lastYear = [&](const std::string& caption) {
    for (const auto& r : rows)
      if (r.caption == caption && r.kind != RowKind::Caption) return r.values[1];
    return Money::whole(-1);
  };
  EXPECT_EQ(lastYear("Gross Margin"), m(560));
  EXPECT_EQ(lastYear("Gross Margin %"), m(70));
  EXPECT_EQ(lastYear("Food Cost %"), m(30));
  EXPECT_EQ(lastYear("Net Result"), m(430));
}

}  // namespace
}  // namespace tallis
