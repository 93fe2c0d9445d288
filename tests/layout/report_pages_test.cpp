// How a laid-out report prints: a print style and sections made by hand go in, each sheet's page
// setup and styles are read back. The whole reports' files are compared in tests/reference.
#include <gtest/gtest.h>

#include <map>

#include "layout/print_setup.h"
#include "layout/report_output.h"
#include "layout/section_writer.h"
#include "layout/summary_writer.h"

namespace tallis {
namespace {

PrintStyle Style(PaperSize paper) {
  PrintStyle style;
  style.companyName = "Test Foods Ltd";
  style.print = {paper, 2, 53};  // Underline 2, the default: ruled as a set of accounts
  return style;
}

// A site's section: a line, its group's total and the result under it.
ReportSection Site(const std::string& number) {
  auto row = [](RowKind kind, const char* number, const char* caption) {
    SectionRow r;
    r.kind = kind;
    r.number = number;
    r.caption = caption;
    r.bold = kind != RowKind::Detail;
    r.values = {Money::whole(2000)};
    return r;
  };
  return {number,
          "Site " + number + " (" + number + ")",
          {row(RowKind::Detail, "4-1000", "Sales"), row(RowKind::Total, "", "Total Income"),
           row(RowKind::Derived, "", "Net Result")}};
}

// One amount column, C, under one row of column headings: rows 1 to 3 hold the page heading, 4
// is blank and 5 the column headings.
SectionLayout Layout(const PrintStyle& style, bool newPages) {
  SectionLayout layout =
      HeadedLayout(style, "Trading Report", "01/04/2025 to 31/03/2026", "AC", false);
  layout.sheetName = "Trading";
  layout.newPages = newPages;
  layout.columnHeadings = {{{{3, "Apr"}}}};
  layout.valueColumns = {3};
  return layout;
}

TEST(ReportPages, LandscapeWithTheHeadingsOnEveryPage) {
  ReportOutput out;
  WriteSections(out, Layout(Style(PaperSize::A4), false), {Site("A1"), Site("B2")});
  WorkbookWriter& w = out.workbook();
  ASSERT_EQ(w.sheetCount(), 1);
  const PageSetup& page = w.pageSetup();
  EXPECT_EQ(page.paper, PaperSize::A4);
  EXPECT_TRUE(page.landscape);
  EXPECT_EQ(page.repeatFirstRow, 1);
  EXPECT_EQ(page.repeatLastRow, 5);
  // Frozen below the headings and right of column B.
  EXPECT_EQ(page.freezeRow, 6);
  EXPECT_EQ(page.freezeColumn, 3);
  EXPECT_EQ(page.footer, "&L&D&RPage &P of &N");
  // Scaled to fit one page wide, not fitted to the page, which would drop the page breaks.
  EXPECT_EQ(page.fitPagesWide, 0);
  EXPECT_GT(page.zoom, 0);
  EXPECT_LE(page.zoom, 100);

  const DocumentProperties& properties = w.properties();
  EXPECT_EQ(properties.title, "Trading Report");
  EXPECT_EQ(properties.subject, "01/04/2025 to 31/03/2026");
  EXPECT_EQ(properties.author, "Tallis Reports");
  EXPECT_EQ(properties.company, "Test Foods Ltd");
}

TEST(ReportPages, EverySheetOnTheStylesPaper) {
  for (PaperSize paper : {PaperSize::A4, PaperSize::Letter}) {
    // A summary, then a sheet per site, as a budget report with sites apart lays them out.
    ReportOutput out;
    const SectionLayout layout = Layout(Style(paper), true);
    SiteSummary summary;
    SummaryRow site;
    site.jobNumber = "A1";
    site.title = "Site A1";
    site[Measure::Sales].actual = Money::whole(2000);
    summary.sites = {site};
    summary.total = site;
    WriteSummarySheet(out, layout, summary);
    out.workbook().addSheet();
    out.row = 1;
    WriteSections(out, layout, {Site("A1"), Site("B2")});
    WorkbookWriter& w = out.workbook();
    ASSERT_EQ(w.sheetCount(), 3);
    for (int sheet = 1; sheet <= 3; ++sheet) {
      w.selectSheet(sheet);
      EXPECT_EQ(w.pageSetup().paper, paper) << "sheet " << sheet;
      EXPECT_TRUE(w.pageSetup().landscape) << "sheet " << sheet;
    }
  }
}

TEST(ReportPages, TotalsRuledAsAccounts) {
  ReportOutput out;
  SectionLayout layout = Layout(Style(PaperSize::A4), false);
  WriteSections(out, layout, {Site("A1")});
  // Row 6 the section's title, 7 the line, 8 its total, 9 the result.
  std::map<long long, CellStyle> amounts;
  out.workbook().forEachCell(1, [&](const CellView& c) {
    if (c.column == 3 && c.row > 5) amounts[c.row] = *c.style;
  });
  ASSERT_EQ(amounts.size(), 3u);
  using enum BorderLine;
  EXPECT_TRUE(amounts[7].top == None && amounts[7].bottom == None);
  EXPECT_TRUE(amounts[8].top == Thin && amounts[8].bottom == None);
  EXPECT_TRUE(amounts[9].top == Thin && amounts[9].bottom == Double);
}

}  // namespace
}  // namespace tallis
