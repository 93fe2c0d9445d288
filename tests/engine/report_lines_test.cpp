#include "engine/report_lines.h"

#include <gtest/gtest.h>

#include "engine/posting.h"

namespace tallis {
namespace {

TEST(ReportLines, SignsCaseAndConsolidation) {
  ReportLines lines;
  const int sales = lines.findReportLine(1, "4-1100", "ab1", 1);
  EXPECT_EQ(lines.findReportLine(1, "4-1100", "AB1", 2), sales);  // job numbers without case
  lines.findReportLine(2, "6-2000", "ab1", 1);
  EXPECT_EQ(lines.lineCount(), 2);

  ReportLines consolidated(true);
  const int one = consolidated.findReportLine(1, "4-1100", "A1", 1);
  EXPECT_EQ(consolidated.findReportLine(1, "4-1100", "B2", 2), one);
  EXPECT_EQ(consolidated.at(one).JobNumber, "CONS");
  EXPECT_EQ(consolidated.at(one).JobIndex, 0);
}

TEST(PostingSums, StartFromTheLinesAndGoBackOntoThem) {
  ReportLines lines(true);
  const int sales = lines.findReportLine(1, "4-1100", "A1", 1);
  const int wages = lines.findReportLine(2, "6-2000", "A1", 1);
  lines.at(sales).PeriodActual[2] = Money::whole(5);
  lines.at(wages).Actual = Money::whole(100);  // another slot: left alone

  PostingSums sums(PostingSlot::PeriodActual);
  const int salesPlace = sums.placeOf(lines, sales);
  // Two jobs share a consolidated line, and so its place.
  EXPECT_EQ(sums.placeOf(lines, lines.findReportLine(1, "4-1100", "B2", 2)), salesPlace);
  const int wagesPlace = sums.placeOf(lines, wages);
  EXPECT_NE(wagesPlace, salesPlace);
  sums.post(salesPlace, {2, Money::whole(7)});
  sums.post(salesPlace, {0, Money::whole(-3)});
  sums.post(wagesPlace, {11, Money::whole(9)});
  EXPECT_EQ(lines.at(sales).PeriodActual[2], Money::whole(5));  // not yet on the lines
  sums.writeBack(lines);
  EXPECT_EQ(lines.at(sales).PeriodActual[2], Money::whole(12));
  EXPECT_EQ(lines.at(sales).PeriodActual[0], Money::whole(-3));
  EXPECT_EQ(lines.at(wages).PeriodActual[11], Money::whole(9));
  EXPECT_EQ(lines.at(wages).Actual, Money::whole(100));

  // A total beyond the largest amount fails where it would on the line: at the first posting
  // that takes the line's own figure out of range.
  lines.at(wages).PreviousActual = Money::fromUnits(Money::kMaxUnits - 10);
  PostingSums previous(PostingSlot::PreviousActual);
  const int place = previous.placeOf(lines, wages);
  previous.post(place, {0, Money::fromUnits(10)});
  EXPECT_THROW(previous.post(place, {0, Money::fromUnits(1)}), MoneyOverflow);
}

}  // namespace
}  // namespace tallis
