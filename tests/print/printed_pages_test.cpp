#include "print/printed_pages.h"

#include <gtest/gtest.h>

#include <numeric>

#include "layout/section_writer.h"

namespace tallis {
namespace {

// A4 landscape with the reports' margins: 516.08 points down (595.28 less 0.5 and 0.6 inches),
// so 34 rows of 15 points fit on a page at 100%; 784.29 points across (841.89 less 2 x 0.4 in).
PageSetup ReportPage() {
  PageSetup page;
  page.landscape = true;
  page.paper = PaperSize::A4;
  page.zoom = 100;
  page.repeatFirstRow = 1;
  page.repeatLastRow = 2;
  page.footer = "&L&D&RPage &P of &N";
  page.marginLeft = page.marginRight = 0.4;
  page.marginTop = 0.5;
  page.marginBottom = 0.6;
  page.marginFooter = 0.3;
  return page;
}

std::vector<long long> Rows(long long first, long long last) {
  std::vector<long long> rows(static_cast<size_t>(last - first + 1));
  std::iota(rows.begin(), rows.end(), first);
  return rows;
}

TEST(PrintedPages, BreaksRepeatHeadingsAndFillPages) {
  WorkbookWriter w;
  for (long long r = 1; r <= 80; ++r) w.setText(r, 1, "row " + std::to_string(r));
  PageSetup page = ReportPage();
  page.rowBreaks = {10};
  w.setPageSetup(page);
  const PageFormat format = PageFormatOf(w);
  EXPECT_EQ(format.paper, PaperSize::A4);
  EXPECT_TRUE(format.landscape);

  const SheetPages pages = PaginateSheet(w, 1, format);
  EXPECT_DOUBLE_EQ(pages.scale, 1.0);
  ASSERT_EQ(pages.rows.size(), 4u);
  EXPECT_EQ(pages.rows[0], Rows(1, 9));  // the break before row 10
  auto withHeadings = [](long long first, long long last) {
    std::vector<long long> rows{1, 2};
    for (long long r : Rows(first, last)) rows.push_back(r);
    return rows;
  };
  EXPECT_EQ(pages.rows[1], withHeadings(10, 41));  // 34 rows: 2 headings and 32 of the body
  EXPECT_EQ(pages.rows[2], withHeadings(42, 73));
  EXPECT_EQ(pages.rows[3], withHeadings(74, 80));
}

TEST(PrintedPages, ScalesAWideSheetFittedToTheWidthToOnePageAcross) {
  WorkbookWriter w;
  PageSetup page = ReportPage();
  page.fitPagesWide = 1;
  w.setPageSetup(page);
  w.setColumnWidth(1, 100);  // 528.75 points each: floor(100 x 7 + 5) x 0.75
  w.setColumnWidth(2, 100);
  for (long long r = 1; r <= 60; ++r) w.setNumber(r, 2, 1);
  const SheetPages pages = PaginateSheet(w, 1, PageFormatOf(w));
  EXPECT_NEAR(pages.scale, 784.29 / 1057.5, 1e-6);
  // 516.08 / 0.7416 = 695.9 points of the sheet: 46 rows, so 60 rows take two pages.
  ASSERT_EQ(pages.rows.size(), 2u);
  EXPECT_EQ(pages.rows[0].size(), 46u);
  EXPECT_EQ(pages.rows[1].front(), 1);
  EXPECT_EQ(pages.rows[1].back(), 60);
}

const PageText* Find(const PrintedPage& page, const std::string& text) {
  for (const auto& t : page.texts)
    if (t.text == text) return &t;
  return nullptr;
}

// Columns A and B of 120 points (floor(22.15 x 7 + 5) x 0.75), C to H of 150 (27.86): 1140
// points, too wide for the 784.29 across at 100%.
WorkbookWriter WideSheet(PageSetup page, long long rows) {
  WorkbookWriter w;
  w.setPageSetup(page);
  for (int c = 1; c <= 8; ++c) w.setColumnWidth(c, c <= 2 ? 22.15 : 27.86);
  w.setText(1, 1, "Heading");
  w.mergeCentre(1, 1, 8);
  for (long long r = 3; r <= rows; ++r)
    for (int c = 1; c <= 8; ++c)
      w.setText(r, c, std::string(1, static_cast<char>('A' + c - 1)) + std::to_string(r));
  return w;
}

double ColumnLeft(const PrintedPage& page, const std::string& text) {
  const PageText* t = Find(page, text);
  return t ? t->x : -1;
}

TEST(PrintedPages, SplitsAWideSheetByColumnsWithNumberAndNameOnEveryPage) {
  PageSetup page = ReportPage();
  page.repeatFirstColumn = 1;
  page.repeatLastColumn = 2;
  page.order = PageOrder::OverThenDown;
  page.columnBreaks = {4};  // C alone; then D-F as many as fit (240 + 450), then G-H
  const WorkbookWriter w = WideSheet(page, 40);
  const auto pages = LayOutWorkbook(w, PageFormatOf(w), "d");
  // 34 rows a page: rows 1-34, then the headings and 35-40; each three times across.
  ASSERT_EQ(pages.size(), 6u);
  const double left = 28.8;
  for (size_t p = 0; p < 6; ++p) {
    const std::string row = p < 3 ? "3" : "40";
    EXPECT_DOUBLE_EQ(ColumnLeft(pages[p], "A" + row), left) << p;
    EXPECT_DOUBLE_EQ(ColumnLeft(pages[p], "B" + row), left + 120) << p;
  }
  EXPECT_DOUBLE_EQ(ColumnLeft(pages[0], "C3"), left + 240);
  EXPECT_FALSE(Find(pages[0], "D3"));  // the break
  // Across before down: the next pages hold the same rows' other columns.
  EXPECT_FALSE(Find(pages[1], "C3"));
  EXPECT_DOUBLE_EQ(ColumnLeft(pages[1], "D3"), left + 240);
  EXPECT_DOUBLE_EQ(ColumnLeft(pages[1], "F34"), left + 540);
  EXPECT_FALSE(Find(pages[1], "G3"));  // full
  EXPECT_DOUBLE_EQ(ColumnLeft(pages[2], "G3"), left + 240);
  EXPECT_DOUBLE_EQ(ColumnLeft(pages[2], "H3"), left + 390);
  EXPECT_TRUE(Find(pages[3], "C40") && !Find(pages[3], "D40"));
  EXPECT_TRUE(Find(pages[5], "H40") && !Find(pages[5], "F40"));
  // The merged heading prints whole over the part of it on each page.
  const double widths[] = {390, 690, 540, 390, 690, 540};
  for (size_t p = 0; p < 6; ++p) {
    const PageText* heading = Find(pages[p], "Heading");
    ASSERT_TRUE(heading) << p;
    EXPECT_DOUBLE_EQ(heading->x, left) << p;
    EXPECT_DOUBLE_EQ(heading->width, widths[p]) << p;
  }
  ASSERT_TRUE(Find(pages[1], "Page 2 of 6"));
}

TEST(PrintedPages, AWideSheetWithoutBreaksSplitsWherePagesAreFullDownFirst) {
  PageSetup page = ReportPage();
  page.repeatFirstColumn = 1;
  page.repeatLastColumn = 2;
  const WorkbookWriter w = WideSheet(page, 40);
  const SheetPages sheet = PaginateSheet(w, 1, PageFormatOf(w));
  EXPECT_DOUBLE_EQ(sheet.scale, 1.0);  // not shrunk
  // 240 + 3 x 150 = 690 fits the 784.29 across, a fourth column does not.
  ASSERT_EQ(sheet.columns.size(), 2u);
  EXPECT_EQ(sheet.columns[0], (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(sheet.columns[1], (std::vector<int>{1, 2, 6, 7, 8}));
  const auto pages = LayOutWorkbook(w, PageFormatOf(w), "d");
  ASSERT_EQ(pages.size(), 4u);
  // Down before across: the second page continues the first columns.
  EXPECT_TRUE(Find(pages[1], "E40") && !Find(pages[1], "F40"));
  EXPECT_TRUE(Find(pages[2], "F3") && Find(pages[2], "A3") && !Find(pages[2], "C3"));
}

TEST(PrintedPages, APageAcrossWithNothingOfItsOwnIsLeftOut) {
  PageSetup page = ReportPage();
  page.repeatFirstColumn = 1;
  page.repeatLastColumn = 2;
  page.order = PageOrder::OverThenDown;
  WorkbookWriter w = WideSheet(page, 34);
  for (long long r = 35; r <= 40; ++r) w.setText(r, 2, "name " + std::to_string(r));
  const auto pages = LayOutWorkbook(w, PageFormatOf(w), "d");
  // Rows 35-40 have nothing in F-H: their second page across would repeat headings alone.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(Find(pages[2], "name 40"));
  EXPECT_TRUE(Find(pages[2], "Page 3 of 3"));
}

TEST(PrintedPages, FooterCodes) {
  struct Case {
    const char* codes;
    FooterTexts texts;
  } cases[] = {
      {"&L&D&RPage &P of &N", {"13/12/2026", "", "Page 2 of 5"}},
      {"&CA && B&L&P", {"2", "A & B", ""}},
      {"plain", {"", "plain", ""}},
  };
  for (const auto& c : cases) {
    const FooterTexts f = FooterOf(c.codes, 2, 5, "13/12/2026");
    EXPECT_EQ(f.left, c.texts.left) << c.codes;
    EXPECT_EQ(f.centre, c.texts.centre) << c.codes;
    EXPECT_EQ(f.right, c.texts.right) << c.codes;
  }
}

TEST(PrintedPages, CellsKeepTheirFormatsAlignmentAndRules) {
  WorkbookWriter w;
  w.setText(1, 1, "Orvik");
  w.setBold(1, 1);
  w.mergeCentre(1, 1, 3);
  w.setText(2, 2, "Sales");
  w.setRightAligned(2, 2);
  w.setText(3, 1, "Result");
  w.setNumber(3, 2, -1234.4);
  w.setNumberFormat(3, 2, kAmountFormat);
  w.setBorders(3, 2, BorderLine::Thin, BorderLine::Double);
  w.setPageSetup(ReportPage());

  const auto pages = LayOutWorkbook(w, PageFormatOf(w), "13/12/2026");
  ASSERT_EQ(pages.size(), 1u);
  const PrintedPage& page = pages[0];
  // Columns of the default width are 48 points (floor(8.43 x 7 + 5) x 0.75); the left margin
  // is 28.8 points, the top 36; rows are 15 points.
  const PageText* heading = Find(page, "Orvik");
  ASSERT_TRUE(heading);
  EXPECT_EQ(heading->align, TextAlign::Centre);
  EXPECT_TRUE(heading->bold);
  EXPECT_DOUBLE_EQ(heading->x, 28.8);
  EXPECT_DOUBLE_EQ(heading->width, 144);  // merged over three columns
  const PageText* figure = Find(page, "(1,234)");
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->align, TextAlign::Right);
  EXPECT_TRUE(figure->fit);
  EXPECT_DOUBLE_EQ(figure->x, 28.8 + 48);
  EXPECT_DOUBLE_EQ(figure->y, 36 + 30);
  const PageText* label = Find(page, "Result");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->align, TextAlign::Left);
  EXPECT_FALSE(label->fit);  // a label may run on over empty cells
  EXPECT_EQ(Find(page, "Sales")->align, TextAlign::Right);

  ASSERT_EQ(page.rules.size(), 2u);
  EXPECT_EQ(page.rules[0].kind, RuleKind::Thin);
  EXPECT_DOUBLE_EQ(page.rules[0].y, 66);
  EXPECT_EQ(page.rules[1].kind, RuleKind::Double);
  EXPECT_DOUBLE_EQ(page.rules[1].y, 81);
  EXPECT_DOUBLE_EQ(page.rules[1].x1, 76.8);
  EXPECT_DOUBLE_EQ(page.rules[1].x2, 124.8);

  const PageText* date = Find(page, "13/12/2026");
  ASSERT_TRUE(date);
  EXPECT_EQ(date->align, TextAlign::Left);
  const PageText* number = Find(page, "Page 1 of 1");
  ASSERT_TRUE(number);
  EXPECT_EQ(number->align, TextAlign::Right);
  // The footer ends 0.3 inches above the paper's foot.
  EXPECT_DOUBLE_EQ(number->y + number->height, 595.28 - 21.6);
}

TEST(PrintedPages, ConditionalColoursWhereTheRuleHoldsForTheStoredFigures) {
  WorkbookWriter w;
  w.setPageSetup(ReportPage());
  w.setNumber(3, 3, -60);
  w.setNumber(4, 3, -40);
  CellStyle red;
  red.color = kColorRed;
  w.addConditionalFormat({3, 3, 4, 3, "C3<-50", red, {{3, 3}}});
  const auto pages = LayOutWorkbook(w, PageFormatOf(w), "d");
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_NE(Find(pages[0], "-60"), nullptr);
  ASSERT_NE(Find(pages[0], "-40"), nullptr);
  EXPECT_EQ(Find(pages[0], "-60")->color, kColorRed);
  EXPECT_EQ(Find(pages[0], "-40")->color, 0u);
}

TEST(PrintedPages, PagesAreNumberedOverEverySheet) {
  WorkbookWriter w;
  w.setPageSetup(ReportPage());
  w.setDefaultPageSetup(ReportPage());
  w.setText(1, 1, "Summary");
  w.addSheet("Sites");
  for (long long r = 1; r <= 40; ++r) w.setText(r, 1, "site row");
  const auto pages = LayOutWorkbook(w, PageFormatOf(w), "d");
  ASSERT_EQ(pages.size(), 3u);  // one for the summary, two for 40 rows
  EXPECT_TRUE(Find(pages[0], "Page 1 of 3"));
  EXPECT_TRUE(Find(pages[2], "Page 3 of 3"));
}

TEST(PrintedPages, ChartsAreDrawnFromTheCellsTheyRead) {
  WorkbookWriter w;
  w.setSheetName("Site's A");
  w.setPageSetup(ReportPage());
  w.setText(1, 1, "N101");
  w.setNumber(1, 2, 100);
  w.setText(2, 1, "N102");
  w.setNumber(2, 2, -50);
  w.setNumberFormat(2, 2, kAmountFormat);
  Chart chart;
  chart.kind = ChartKind::Bar;
  chart.title = "Result by site";
  chart.series.push_back({"Result", {1, 1, 2, 1, 1}, {1, 1, 2, 2, 2}});
  chart.row = 40;  // past the first page: its rows (10 of 20 pixels) make the sheet longer
  chart.column = 1;
  chart.width = 400;
  chart.height = 200;
  w.addChart(chart);

  const auto pages = LayOutWorkbook(w, PageFormatOf(w), "d");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(Find(pages[1], "Result by site"));
  EXPECT_TRUE(Find(pages[1], "N102"));
  EXPECT_TRUE(Find(pages[1], "(50)"));  // the figure as its cell shows it
  ASSERT_EQ(pages[1].boxes.size(), 2u);
  const auto& plus = pages[1].boxes[0];
  const auto& minus = pages[1].boxes[1];
  EXPECT_NEAR(plus.width, 2 * minus.width, 1e-9);    // 100 against 50
  EXPECT_NEAR(minus.x + minus.width, plus.x, 1e-9);  // both from the zero line
  EXPECT_LT(plus.y, minus.y);
}

TEST(PrintedPages, AColumnWithLineChartDrawsItsLaterSeriesAsALine) {
  WorkbookWriter w;
  w.setSheetName("Trading");
  w.setPageSetup(ReportPage());
  const double sales[] = {100, 200, 300}, margin[] = {50, 100, 150};
  for (int c = 0; c < 3; ++c) {
    w.setText(1, 3 + c, "P" + std::to_string(c + 1));
    w.setNumber(2, 3 + c, sales[c]);
    w.setNumber(3, 3 + c, margin[c]);
  }
  Chart chart;
  chart.kind = ChartKind::ColumnWithLine;
  chart.title = "Sales and gross margin by period";
  chart.series.push_back({"Sales", {1, 1, 1, 3, 5}, {1, 2, 2, 3, 5}});
  chart.series.push_back({"Gross Margin", {1, 1, 1, 3, 5}, {1, 3, 3, 3, 5}});
  chart.row = 5;
  chart.column = 2;
  w.addChart(chart);

  const auto pages = LayOutWorkbook(w, PageFormatOf(w), "d");
  ASSERT_EQ(pages.size(), 1u);
  const auto& page = pages[0];
  // Three columns of sales; two legend keys; a square at each of the line's three points.
  ASSERT_EQ(page.boxes.size(), 3u + 2u + 3u);
  ASSERT_EQ(page.lines.size(), 2u);
  // The line's points: 50 at P1, 100 (as high as P1's column) at P2, 150 (three quarters of P2's)
  // at P3. The columns stand on the zero line, the chart's one rule.
  ASSERT_EQ(page.rules.size(), 1u);
  std::vector<const PrintedPage::Box*> columns;
  for (const auto& b : page.boxes)
    if (std::abs(b.y + b.height - page.rules[0].y) < 1e-9) columns.push_back(&b);
  ASSERT_EQ(columns.size(), 3u);
  const double top100 = columns[0]->y, bottom = columns[0]->y + columns[0]->height;
  EXPECT_NEAR(page.lines[0].y2, top100, 1e-9);
  EXPECT_NEAR(page.lines[0].y1, (top100 + bottom) / 2, 1e-9);                   // 50: half of 100
  EXPECT_NEAR(page.lines[1].y2, columns[1]->y + columns[1]->height / 4, 1e-9);  // 150 of 200
}

}  // namespace
}  // namespace tallis
