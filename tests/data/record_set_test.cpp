/*
 * Tests that RecordSet stores appended values in records as wide as the list of column names it is
 * given, and converts them when they are read. Values are appended one field at a time, and
 * finish() is called before any reading. asText, asMoney and asInteger read a field of the current
 * record by column index, and moveNext() steps to the next record.
 */
#include "data/record_set.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

TEST(RecordSet, KeepsTextsOfAnyLength) {
  // 16 MiB and more: a length field of 24 bits would keep only the remainder.
  const std::string big = std::string((1 << 24) + 5, 'x') + "end";
  // With two columns, the four texts below fill two records: big and "after" form the first, ""
  // and the 200 y's form the second.
  RecordSet rs({"Note", "Other"});
  rs.appendText(big);
  rs.appendText("after");
  rs.appendText("");
  rs.appendText(std::string(200, 'y'));  // a length needing two bytes
  rs.finish();
  // Four values over two columns make two records.
  ASSERT_EQ(rs.recordCount(), 2);
  EXPECT_EQ(rs.asText(0).size(), big.size());
  // The last four characters of big are one 'x' and then "end", so a length cut short would lose
  // them.
  EXPECT_EQ(rs.asText(0).substr(big.size() - 4), "xend");
  EXPECT_EQ(rs.asText(1), "after");
  rs.moveNext();
  EXPECT_EQ(rs.asText(0), "");
  EXPECT_EQ(rs.asText(1), std::string(200, 'y'));
}

TEST(RecordSet, ReadsAmountsWrittenAsTextOrSaysTheyCannotBeRead) {
  struct Case {
    const char* text;
    // Amounts are in Money units: "1234.5" gives 12,345,000, so one whole is 10,000 units.
    std::optional<std::int64_t> units;
  } cases[] = {
      {"1234.5", 12'345'000},
      {" -12 ", -120'000},
      {"1,234.50", 12'345'000},
      {"1,234,567", 12'345'670'000},
      {"(100)", -1'000'000},
      {"( 1,000.25 )", -10'002'500},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"1,5", std::nullopt},
      {"12,34", std::nullopt},
      {"1234,567", std::nullopt},
      {",100", std::nullopt},
      {"1,,000", std::nullopt},
      {"1.000,5", std::nullopt},
      {"(-5)", std::nullopt},
      {"(5", std::nullopt},
      {"$100", std::nullopt},
      {"1e15", std::nullopt},
      {"11111111111111111111", std::nullopt},
  };
  RecordSet rs({"Amount"});
  for (const auto& c : cases) rs.appendText(c.text);
  // Read as an amount, this integer is out of range, so asMoney gives no amount.
  rs.appendInteger(1'000'000'000'000'000);  // beyond the largest amount
  rs.appendNull();
  rs.appendDate(Date{std::chrono::year{2027}, std::chrono::month{1}, std::chrono::day{1}});
  rs.finish();
  // With a single column, each appended value is its own record, read in the order it was
  // appended.
  for (const auto& c : cases) {
    const auto amount = rs.asMoney(0);
    if (c.units)
      EXPECT_EQ(amount, Money::fromUnits(*c.units)) << c.text;
    else
      EXPECT_EQ(amount, std::nullopt) << c.text;
    rs.moveNext();
  }
  EXPECT_EQ(rs.asMoney(0), std::nullopt);
  rs.moveNext();
  // A null field reads as a zero amount, not as an unreadable one.
  EXPECT_EQ(rs.asMoney(0), Money{});  // a null amount is no amount
  rs.moveNext();
  // A date field does not read as an amount.
  EXPECT_EQ(rs.asMoney(0), std::nullopt);
}

TEST(RecordSet, TextNumbersBeyondTheRangeAreNoIntegers) {
  RecordSet rs({"ID"});
  rs.appendText("1e30");
  rs.appendText("42");
  rs.finish();
  // Text beyond the integer range reads as 0 rather than failing.
  EXPECT_EQ(rs.asInteger(0), 0);
  rs.moveNext();
  EXPECT_EQ(rs.asInteger(0), 42);
}

}  // namespace
}  // namespace tallis
