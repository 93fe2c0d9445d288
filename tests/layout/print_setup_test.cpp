#include "layout/print_setup.h"

#include <gtest/gtest.h>

#include <set>

#include "layout/section_writer.h"

namespace tallis {
namespace {

using Blocks = std::vector<std::pair<long long, long long>>;
using Breaks = std::vector<long long>;

TEST(PrintLayout, ScaleFitsTheWidthAndThePageLengthButStaysReadable) {
  // A4 landscape less margins: 784.29 pt across, 516.08 pt down; Letter 734.4 by 532.8.
  struct Case {
    PaperSize paper;
    double width;
    int lines;
    int percent;
    long long rows;
  } cases[] = {
      {PaperSize::A4, 500, 0, 100, 34},     // fits as it is: 516.08 / 15
      {PaperSize::A4, 1000, 0, 78, 44},     // 784.29 / 1000 -> 78%; 516.08 / 11.7 -> 44 rows
      {PaperSize::A4, 600, 30, 100, 34},    // 30 lines of 15 pt fit at 100%: 450 of 516.08
      {PaperSize::Letter, 800, 0, 91, 39},  // 734.4 / 800 -> 91%; 532.8 / 13.65 -> 39 rows
      // 53 lines would need 516.08 / 795 -> 64%, and the width 784.29 / 1600 -> 49%: both
      // print the 11 pt body below 8 pt, so 73% (8.03 pt) and 516.08 / 10.95 -> 47 rows.
      {PaperSize::A4, 600, 53, 73, 47},
      {PaperSize::A4, 1600, 53, 73, 47},
      {PaperSize::Letter, 1600, 0, 73, 48},  // 532.8 / 10.95 -> 48 rows
  };
  for (const auto& k : cases) {
    const PrintScale s = ScaleFor(k.paper, k.width, k.lines);
    EXPECT_EQ(s.percent, k.percent) << k.width;
    EXPECT_EQ(s.rowsPerPage, k.rows) << k.width;
  }
}

TEST(PrintLayout, BreaksBeforeASiteThatDoesNotFitWhatIsLeft) {
  // Seven heading rows repeat on 53-row pages: 45 body rows, one spare. Worked by hand.
  struct Case {
    const char* what;
    Blocks blocks;
    Breaks breaks;
  } cases[] = {
      {"a page each", {{8, 52}, {54, 98}, {100, 144}}, {54, 100}},
      {"short sites share a page", {{8, 20}, {22, 34}, {36, 48}, {50, 62}}, {50}},
      {"a site longer than a page runs on", {{8, 100}, {102, 110}}, {}},
      {"one site", {{8, 30}}, {}},
  };
  for (const auto& k : cases) EXPECT_EQ(PageBreaks(k.blocks, 7, 53), k.breaks) << k.what;
  EXPECT_EQ(PageBreaks({{8, 20}, {22, 80}}, 60, 53), Breaks{});  // headings fill the page
}

TEST(PrintLayout, ASiteLongerThanAPageIsNamedAgainOnEachPageItRunsOnto) {
  // As above: 45 body rows a page. Rows are free for the name unless listed as numbered; the
  // break inside a site is at the lowest free row of the page's second half (rows 31-53 of the
  // first page). Worked by hand.
  using Named = std::vector<std::pair<long long, size_t>>;
  struct Case {
    const char* what;
    Blocks blocks;
    std::set<long long> free;  // empty: every row is free
    Breaks breaks;
    Named continued;
  } cases[] = {
      {"every row free", {{8, 100}}, {}, {53, 98}, {{53, 0}, {98, 0}}},
      // Row 40 is the last free one that fits; after it, nothing free in 63-85: a plain break.
      {"few free rows", {{8, 100}}, {40, 90}, {40, 85}, {{40, 0}}},
      {"short sites as before", {{8, 20}, {22, 34}}, {}, {}, {}},
      {"the second site", {{8, 30}, {32, 100}}, {}, {32, 77}, {{77, 1}}},
  };
  for (const auto& k : cases) {
    const NamedBreaks got = BreaksNamingBlocks(
        k.blocks, 7, 53, [&](long long row) { return k.free.empty() || k.free.count(row) > 0; });
    EXPECT_EQ(got.breaks, k.breaks) << k.what;
    EXPECT_EQ(got.continued, k.continued) << k.what;
  }
}

TEST(PrintLayout, AChartStartsAPageWhenABreakWouldCutIt) {
  // As above: pages of body rows 8-52, 53-97, 98-142 without breaks of ours.
  struct Case {
    const char* what;
    Breaks before;
    long long first, last;
    Breaks after;
  } cases[] = {
      {"fits what is left", {}, 20, 37, {}},
      {"cut by the page end", {}, 40, 57, {40}},
      {"on a later page, fits", {}, 60, 77, {}},
      {"on a later page, cut", {}, 90, 107, {90}},
      {"after a site's break", {54}, 95, 112, {54, 95}},
      {"already starts a page", {54}, 54, 200, {54}},
      {"later breaks stay", {120}, 40, 57, {40, 120}},
  };
  for (const auto& k : cases) {
    Breaks breaks = k.before;
    KeepOnOnePage(breaks, k.first, k.last, 7, 53);
    EXPECT_EQ(breaks, k.after) << k.what;
  }
}

TEST(PrintLayout, ColumnBreaksShareTheColumnsOutOverAsFewPagesAsFit) {
  // Columns A and B (50 and 150 points) print on every page; each page holds 1074.37 points of
  // the sheet (784.29 across at 73%), so 874.37 for the other columns. Worked by hand.
  const double across = 784.29 * 100 / 73;
  auto columns = [](int count, double width) {
    std::vector<double> points{50, 150};
    points.insert(points.end(), static_cast<size_t>(count), width);
    return points;
  };
  struct Case {
    const char* what;
    std::vector<double> points;
    std::vector<int> breaks;
  } cases[] = {
      {"fits one page", columns(10, 80), {}},  // 200 + 800
      // Ten of 80 fit a page and two would be left: six and six (C-H, I-N) instead.
      {"twelve periods", columns(12, 80), {9}},
      {"three full pages", columns(30, 80), {13, 23}},
      // 200 + 7 x 120 = 1040 fits, an eighth does not: 13 columns on two pages, 7 and 6.
      {"uneven", columns(13, 120), {10}},
      {"a column wider than a page", {50, 150, 900, 80}, {4}},
      {"titles only", {50, 150}, {}},
  };
  for (const auto& k : cases)
    EXPECT_EQ(ColumnBreaks(k.points, kTitleColumns, across), k.breaks) << k.what;
}

TEST(PrintLayout, ReportSheetsRepeatNumberAndNameAndPrintAcrossFirst) {
  const PageSetup page = ReportPageSetup(PaperSize::Letter, 73, 6);
  EXPECT_EQ(page.repeatFirstColumn, 1);
  EXPECT_EQ(page.repeatLastColumn, 2);
  EXPECT_EQ(page.repeatFirstRow, 1);
  EXPECT_EQ(page.repeatLastRow, 6);
  EXPECT_EQ(page.order, PageOrder::OverThenDown);
  EXPECT_EQ(page.zoom, 73);
  EXPECT_EQ(page.fitPagesWide, 0);  // never shrunk below its scale to fit
}

TEST(PrintLayout, ColumnWidthInPoints) {
  EXPECT_DOUBLE_EQ(ColumnPoints(8.43), 48);   // 64 pixels
  EXPECT_DOUBLE_EQ(ColumnPoints(10), 56.25);  // 75 pixels
}

TEST(PrintLayout, UnderlineStyles) {
  using enum BorderLine;
  struct Case {
    int underline;
    TotalBorders total, result;
  } cases[] = {
      {1, {None, None}, {None, None}},       {2, {Thin, None}, {Thin, Double}},
      {3, {Thin, None}, {Thin, Thin}},       {4, {Thin, Thin}, {Thin, Double}},
      {5, {Medium, None}, {Medium, Double}},
  };
  for (const auto& k : cases) {
    const TotalBorders total = BordersFor(k.underline, RowKind::Total);
    const TotalBorders result = BordersFor(k.underline, RowKind::Derived);
    EXPECT_TRUE(total.top == k.total.top && total.bottom == k.total.bottom) << k.underline;
    EXPECT_TRUE(result.top == k.result.top && result.bottom == k.result.bottom) << k.underline;
    const TotalBorders detail = BordersFor(k.underline, RowKind::Detail);
    EXPECT_TRUE(detail.top == None && detail.bottom == None) << k.underline;
    const TotalBorders percent = BordersFor(k.underline, RowKind::Percent);
    EXPECT_TRUE(percent.top == None && percent.bottom == None) << k.underline;
  }
}

}  // namespace
}  // namespace tallis
