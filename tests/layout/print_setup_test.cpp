#include "layout/print_setup.h"

#include <gtest/gtest.h>

#include "layout/section_writer.h"

namespace tallis {
namespace {

using Blocks = std::vector<std::pair<long long, long long>>;
using Breaks = std::vector<long long>;

TEST(PrintLayout, ScaleFitsTheWidthAndThePageLength) {
  // A4 landscape less margins: 784.29 pt across, 516.08 pt down; Letter 734.4 by 532.8.
  struct Case {
    PaperSize paper;
    double width;
    int lines;
    int percent;
    long long rows;
  } cases[] = {
      {PaperSize::A4, 500, 0, 100, 34},     // fits as it is: 516.08 / 15
      {PaperSize::A4, 600, 53, 64, 53},     // 53 lines of 15 pt: 516.08 / 795 -> 64%
      {PaperSize::A4, 1600, 53, 49, 70},    // the width decides: 784.29 / 1600 -> 49%
      {PaperSize::Letter, 800, 0, 91, 39},  // 734.4 / 800 -> 91%; 532.8 / 13.65 -> 39 rows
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
