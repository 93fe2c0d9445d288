/*
 * Tests ReadBudgetAmount, which turns a budget cell's text into Money with a status of Read,
 * Unreadable or OutOfRange. It also tests AddWithinRange, which adds only when the sum stays
 * inside Money. The expected units show that Money counts ten-thousandths: "1500" is 15000000
 * units. Accepted forms include thousands grouped by commas or spaces, a sign and a dollar sign in
 * either order, brackets for negatives, and exponents. Values round to the nearest unit, with
 * halves going away from zero.
 */
#include "sources/budget_amount.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

// Empty or blank text counts as zero with status Read, not as unreadable.
TEST(ReadBudgetAmount, FormsAccountantsType) {
  struct Case {
    const char* text;
    std::int64_t units;
  } cases[] = {
      {"", 0},
      {"   ", 0},
      {"1500", 15000000},
      {" 2000 ", 20000000},
      {"1,500", 15000000},
      {"1 000", 10000000},
      {"1,500,000", 15000000000},
      {"12 345 678", 123456780000},
      {"1,500.25", 15002500},
      {"-3", -30000},
      {"+3", 30000},
      {"(1,000)", -10000000},
      {"( 1000 )", -10000000},
      {"$1,000", 10000000},
      {"-$1,000", -10000000},
      {"$-1,000", -10000000},
      {"($1,000.50)", -10005000},
      {".5", 5000},
      {"12.", 120000},
      {"1.5E-05", 0},
      {"1.23456E+05", 1234560000},
      {"0.00005", 1},  // half a ten-thousandth rounds away from zero
      {"-0.00005", -1},
      {"0.00004999", 0},
      {"922337203685477.5807", INT64_MAX},
      {"-922337203685477.5807", -INT64_MAX},
      {"00000000000000000000000001", 10000},
  };
  // Both status and exact units are checked, so a case that reads but rounds differently fails on
  // the second check.
  for (const auto& c : cases) {
    const BudgetAmount read = ReadBudgetAmount(c.text);
    EXPECT_EQ(read.status, AmountStatus::Read) << c.text;
    EXPECT_EQ(read.amount.units(), c.units) << c.text;
  }
}

// The cases show that groups after a separator must be exactly three digits ("1,5", "1,50",
// "1,5000"), that the first group has at most three ("1234,567"), and that separators cannot be
// mixed ("1,500 000", "1 000,5"). They also show that brackets cannot hold a sign, that only the
// dollar sign is taken, and that a sign or bracket must be matched by digits.
TEST(ReadBudgetAmount, ReportsWhatItCannotRead) {
  for (const char* text :
       {"NaN",       "nan",   "inf",   "abc",  "1,5",  "1 5",  "1,50", "1,5000", "1234,567",
        "1,500 000", "12.5x", "1.2.3", "(100", "100)", "(-5)", "--5",  "$",      "1e",
        "1e+",       "-",     ".",     "1,",   "5%",   "1-",   "£100", "1 000,5"}) {
    EXPECT_EQ(ReadBudgetAmount(text).status, AmountStatus::Unreadable) << text;
  }
}

// One unit is 0.0001, so "922337203685477.5808" is one unit past INT64_MAX and
// "-922337203685477.5809" one unit past INT64_MIN. "9.3e14" is 9.3e18 units, above INT64_MAX of
// about 9.22e18.
TEST(ReadBudgetAmount, ReportsAmountsBeyondMoney) {
  for (const char* text :
       {"1e15", "1E+15", "9.3e14", "11111111111111111111", "922337203685477.5808",
        "-922337203685477.5809", "1e99999999999", "(1e15)"}) {
    EXPECT_EQ(ReadBudgetAmount(text).status, AmountStatus::OutOfRange) << text;
  }
  // Tiny or zero amounts with huge exponents are no trouble.
  EXPECT_EQ(ReadBudgetAmount("0e999999").status, AmountStatus::Read);
  EXPECT_EQ(ReadBudgetAmount("1e-999999").amount, Money{});
}

// INT64_MAX - 1 plus one reaches the edge exactly and succeeds. A further unit would pass it, so
// the call returns false and leaves the sum at INT64_MAX.
TEST(AddWithinRange, StopsAtTheEdgeOfMoney) {
  Money sum = Money::fromUnits(INT64_MAX - 1);
  EXPECT_TRUE(AddWithinRange(sum, Money::fromUnits(1)));
  EXPECT_EQ(sum.units(), INT64_MAX);
  EXPECT_FALSE(AddWithinRange(sum, Money::fromUnits(1)));
  EXPECT_EQ(sum.units(), INT64_MAX);
  Money low = Money::fromUnits(INT64_MIN + 1);
  // INT64_MIN + 1 plus -2 would be one below INT64_MIN, so it is refused as well.
  EXPECT_FALSE(AddWithinRange(low, Money::fromUnits(-2)));
}

}  // namespace
}  // namespace tallis
