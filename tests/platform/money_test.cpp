#include "platform/money.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

TEST(Money, ParsesAndPrintsExactly) {
  struct Case {
    const char* text;
    long long units;
    const char* shown;
  } cases[] = {{"1500", 15000000, "1500"},
               {"0.5", 5000, "0.5"},
               {"-12.25", -122500, "-12.25"},
               {"123456789.1234", 1234567891234, "123456789.1234"},
               {"0", 0, "0"}};
  for (const auto& c : cases) {
    auto m = Money::parse(c.text);
    ASSERT_TRUE(m) << c.text;
    EXPECT_EQ(m->units(), c.units) << c.text;
    EXPECT_EQ(m->toString(), c.shown) << c.text;
  }
  EXPECT_FALSE(Money::parse("12x"));
  EXPECT_FALSE(Money::parse(""));
}

TEST(Money, DividesAndRoundsHalfAwayFromZero) {
  EXPECT_EQ(Money::whole(1000).dividedRoundedWhole(12), Money::whole(83));
  EXPECT_EQ(Money::whole(1006).dividedRoundedWhole(12), Money::whole(84));
  EXPECT_EQ(Money::whole(-18).dividedRoundedWhole(12), Money::whole(-2));
  EXPECT_EQ(Money::whole(18).dividedRoundedWhole(12), Money::whole(2));
  EXPECT_EQ(Money::fromDouble(0.00005).units(), 1);
  EXPECT_EQ(Money::fromDouble(-2.5).roundedWhole(), Money::whole(-3));
}

}  // namespace
}  // namespace tallis
