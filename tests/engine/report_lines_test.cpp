#include "engine/report_lines.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

TEST(ReportLines, SignsCaseAndConsolidation) {
  ReportLines lines;
  const int sales = lines.FindReportLine(1, "4-1100", "ab1", 1);
  EXPECT_EQ(lines.FindReportLine(1, "4-1100", "AB1", 2), sales);  // job numbers without case
  lines.FindReportLine(2, "6-2000", "ab1", 1);
  EXPECT_EQ(lines.LineCount(), 2);

  ReportLines consolidated(true);
  const int one = consolidated.FindReportLine(1, "4-1100", "A1", 1);
  EXPECT_EQ(consolidated.FindReportLine(1, "4-1100", "B2", 2), one);
  EXPECT_EQ(consolidated.at(one).JobNumber, "CONS");
  EXPECT_EQ(consolidated.at(one).JobIndex, 0);
}

}  // namespace
}  // namespace tallis
