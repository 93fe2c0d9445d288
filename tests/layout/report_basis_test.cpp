// The words over a report's figures that say what they are.
#include "layout/report_basis.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

// Builds the twelve period flags from 1-based period numbers, so period 1 sets slot 0; the numbers
// must lie in 1 to 12.
std::array<bool, 12> Ticked(std::initializer_list<int> periods) {
  std::array<bool, 12> ticked{};
  for (int k : periods) ticked[static_cast<size_t>(k - 1)] = true;
  return ticked;
}

TEST(ReportBasis, PeriodsAsRuns) {
  struct Case {
    std::array<bool, 12> periods;
    const char* text;
  } cases[] = {
      {Ticked({8}), "P8"},
      {Ticked({1, 2, 3, 4, 5, 6, 7, 8}), "P1\u2013P8"},
      {Ticked({1, 2, 3, 5, 11, 12}), "P1\u2013P3, P5, P11\u2013P12"},
      {PeriodsFromTo(1, 12), "P1\u2013P12"},
      {Ticked({}), ""},
  };
  // Consecutive ticked periods join into one run with an en dash, runs are separated by a comma
  // and a space, a lone period stands alone, and no ticked period gives an empty string.
  for (const auto& c : cases) EXPECT_EQ(PeriodNumbersText(c.periods), c.text);
}

TEST(ReportBasis, ActualsBudgetsAndWhatTheyAreSetAgainst) {
  const auto eight = PeriodsFromTo(1, 8);
  EXPECT_EQ(TradingBasis(eight, false, 2027), "Actual P1\u2013P8 2027");
  // With budgets included, the periods after the last actual one, P9 to P12 here, are named as
  // budget.
  EXPECT_EQ(TradingBasis(eight, true, 2027), "Actual P1\u2013P8 + Budget P9\u2013P12 2027");
  // Every period actual: nothing for budgets to fill.
  EXPECT_EQ(TradingBasis(PeriodsFromTo(1, 12), true, 2027), "Actual P1\u2013P12 2027");
  // The previous year is one less than the year given: 2027 against 2026.
  EXPECT_EQ(BudgetBasis(PeriodsFromTo(8, 8), 2027),
            "Actual P8 2027 against budget P8 2027 and previous year P8 2026");
  EXPECT_EQ(ConsolidatedBasis(2027), "Budget P1\u2013P12 2027");
}

TEST(ReportBasis, TitleNamesTheSelectionAndTheReport) {
  EXPECT_EQ(ReportTitle("", "Trading Report"), "Trading Report");
  EXPECT_EQ(ReportTitle("North Island Sites", "Trading Report"),
            "North Island Sites: Trading Report");
  // A selection name equal to the report name is not repeated.
  EXPECT_EQ(ReportTitle("Consolidated Budget", "Consolidated Budget"), "Consolidated Budget");
}

}  // namespace
}  // namespace tallis
