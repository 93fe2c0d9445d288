/*
 * Checks the page heading at the top of a report sheet. PeriodHeading formats a report's date
 * range in either date order. PrintPageHeading writes the company, the report name and an optional
 * period line as bold text, each in the first column of a range merged across the given column
 * letters. It then leaves the output row on the row after the last line it wrote.
 */
#include "layout/page_heading.h"

#include <gtest/gtest.h>

#include <map>

namespace tallis {
namespace {

TEST(PageHeading, ReportDatesInBothOrders) {
  using namespace std::chrono;
  const Date from = year(2025) / November / 1, to = year(2026) / February / 28;
  // Day and month are both padded to two digits, so 1 November prints as 01/11 day first and as
  // 11/01 month first.
  EXPECT_EQ(PeriodHeading(from, to, DateOrder::DayFirst), "01/11/2025 to 28/02/2026");
  EXPECT_EQ(PeriodHeading(from, to, DateOrder::MonthFirst), "11/01/2025 to 02/28/2026");
}

TEST(PageHeading, ThreeLinesCentredOverTheirColumns) {
  struct Case {
    const char* periodLine;
    const char* columns;
    int first, last;
    long long nextRow;
  } cases[] = {
      {"Period: 01/05/2025 to 31/05/2025", "AO", 1, 15, 4},
      {"", "", 6, 8, 3},  // no period line; "" is F to H
  };
  for (const auto& k : cases) {
    ReportOutput out;
    PrintPageHeading(out, "Test Foods Ltd", "Budget Report", k.periodLine, k.columns);
    // Three heading lines leave the row at 4; without a period line only two are written, so it is
    // 3.
    EXPECT_EQ(out.row, k.nextRow) << k.columns;
    std::map<long long, std::string> texts;
    out.workbook().forEachCell(1, [&](const CellView& c) {
      if (c.kind == CellView::Kind::Text) {
        EXPECT_EQ(c.column, k.first) << c.row;
        EXPECT_TRUE(c.style->bold) << c.row;
        texts[c.row] = std::string(c.text);
      }
    });
    std::map<long long, std::string> expected = {{1, "Test Foods Ltd"}, {2, "Budget Report"}};
    // The period line is expected only when its text is not empty; an empty one writes no cell and
    // no merge.
    if (*k.periodLine) expected[3] = k.periodLine;
    EXPECT_EQ(texts, expected) << k.columns;
    const auto& merges = out.workbook().sheet(1).merges;
    // One merge for each heading line, each spanning the same first to last column.
    ASSERT_EQ(merges.size(), expected.size()) << k.columns;
    for (const auto& m : merges) {
      EXPECT_EQ(m.firstColumn, k.first);
      EXPECT_EQ(m.lastColumn, k.last);
    }
  }
}

}  // namespace
}  // namespace tallis
