#include "engine/section.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tallis
