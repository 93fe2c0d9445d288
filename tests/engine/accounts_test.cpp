/*
 * Tests how ClassifyAccount sorts account numbers into report groups under AccountRules. The
 * rules' first two texts are the from-to ranges for food and wages accounts. The test also checks
 * that AccountRangesValid rejects range text that is not well formed.
 */
#include "engine/accounts.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

TEST(ClassifyAccount, DefaultAndCustomRanges) {
  // Under the defaults, a 5- account below the food range falls in no group. In both rule sets, 5-
  // accounts above both ranges are OtherCOS.
  AccountRules defaults{"5-1000,5-1999", "5-2000,5-2999", "", "", ""};
  AccountRules custom{"5-0100,5-0999", "5-1000,5-1500", "", "", ""};
  struct Case {
    const char* number;
    Group byDefault, byCustom;
  } cases[] = {
      {"4-1100", Group::Income, Group::Income},
      {"5-0500", Group::None, Group::Food},
      {"5-1000", Group::Food, Group::Wages},
      {"5-1999", Group::Food, Group::OtherCOS},
      {"5-2000", Group::Wages, Group::OtherCOS},
      {"5-2999", Group::Wages, Group::OtherCOS},
      {"5-3000", Group::OtherCOS, Group::OtherCOS},
      {"5-9999", Group::OtherCOS, Group::OtherCOS},
      {"6-2000", Group::Expenses, Group::Expenses},
      {"7-1000", Group::None, Group::None},
      {"8-1000", Group::OtherIncome, Group::OtherIncome},
      {"9-1000", Group::OtherExpenses, Group::OtherExpenses},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyAccount(c.number, defaults), c.byDefault) << c.number;
    EXPECT_EQ(ClassifyAccount(c.number, custom), c.byCustom) << c.number;
  }
  EXPECT_TRUE(AccountRangesValid(defaults));
  // A trailing space is enough to make the ranges text invalid.
  defaults.foodRange += " ";
  EXPECT_FALSE(AccountRangesValid(defaults));
}

}  // namespace
}  // namespace tallis
