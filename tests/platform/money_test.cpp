#include "platform/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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

TEST(Money, DoublesRoundToTheNearestTenThousandthHalfAwayFromZero) {
  const struct {
    double value;
    std::int64_t units;
  } cases[] = {{0.0, 0},           {-0.0, 0},        {1.23456, 12346},
               {-1.23456, -12346}, {1.23454, 12345}, {-1.23454, -12345},
               {-0.00005, -1},     {12.34, 123400},  {-987654.32, -9876543200},
               {0.00004, 0},       {-0.00004, 0}};
  for (const auto& c : cases) EXPECT_EQ(Money::fromDouble(c.value).units(), c.units) << c.value;
}

TEST(Money, ConversionsOutOfRangeThrowInsteadOfWrapping) {
  // The largest amount is INT64_MAX ten-thousandths: 922,337,203,685,477.5807.
  const Money largest = Money::fromUnits(INT64_MAX);
  const Money smallest = Money::fromUnits(-INT64_MAX);
  struct Case {
    const char* what;
    std::function<Money()> make;
  } throwing[] = {
      {"whole(1e15)", [] { return Money::whole(1'000'000'000'000'000); }},
      {"whole(-922337203685478)", [] { return Money::whole(-922'337'203'685'478); }},
      {"fromDouble(1e15)", [] { return Money::fromDouble(1e15); }},
      {"fromDouble(9.3e14)", [] { return Money::fromDouble(9.3e14); }},
      {"fromDouble(-9.3e14)", [] { return Money::fromDouble(-9.3e14); }},
      {"fromDouble(NaN)", [] { return Money::fromDouble(std::nan("")); }},
      {"fromDouble(inf)", [] { return Money::fromDouble(HUGE_VAL); }},
      {"fromDouble(11111111111111111111)",
       [] { return Money::fromDouble(11111111111111111111.0); }},
      {"largest + 0.0001", [&] { return largest + Money::fromUnits(1); }},
      {"smallest - 0.0001", [&] { return smallest - Money::fromUnits(1); }},
      {"smallest + smallest", [&] { return smallest + smallest; }},
      {"largest - smallest", [&] { return largest - smallest; }},
      {"largest * 2", [&] { return largest * 2; }},
      {"largest += 1",
       [&] {
         Money m = largest;
         return m += Money::whole(1);
       }},
      {"smallest -= 1",
       [&] {
         Money m = smallest;
         return m -= Money::whole(1);
       }},
      {"-INT64_MIN", [] { return -Money::fromUnits(INT64_MIN); }},
      {"largest rounded", [&] { return largest.roundedWhole(); }},
  };
  for (const auto& c : throwing) EXPECT_THROW(c.make(), MoneyOverflow) << c.what;

  struct Fits {
    const char* what;
    std::function<Money()> make;
    std::int64_t units;
  } fitting[] = {
      {"whole(922337203685477)", [] { return Money::whole(922'337'203'685'477); },
       9'223'372'036'854'770'000},
      {"fromDouble(9.2e14)", [] { return Money::fromDouble(9.2e14); }, 9'200'000'000'000'000'000},
      {"largest + smallest", [&] { return largest + smallest; }, 0},
      {"largest - 0.0001", [&] { return largest - Money::fromUnits(1); }, INT64_MAX - 1},
      {"-largest", [&] { return -largest; }, -INT64_MAX},
      {"largest / 12", [&] { return largest.dividedRoundedWhole(12); }, 76'861'433'640'456 * 10000},
      {"1 / INT64_MAX", [] { return Money::whole(1).dividedRoundedWhole(INT64_MAX); }, 0},
  };
  for (const auto& c : fitting) {
    Money m;
    ASSERT_NO_THROW(m = c.make()) << c.what;
    EXPECT_EQ(m.units(), c.units) << c.what;
  }
  EXPECT_EQ(Money::tryWhole(1'000'000'000'000'000), std::nullopt);
  EXPECT_EQ(Money::tryFromDouble(std::nan("")), std::nullopt);
  EXPECT_EQ(Money::tryFromDouble(-12.25), Money::fromUnits(-122500));
  EXPECT_EQ(smallest.toString(), "-922337203685477.5807");
  EXPECT_FALSE(Money::parse("11111111111111111111"));
}

}  // namespace
}  // namespace tallis
