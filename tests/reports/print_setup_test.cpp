// The print setup every report workbook carries, read from the written file's parts.
#include <gtest/gtest.h>

#include "platform/locale_format.h"
#include "support/report_fixture.h"
#include "support/zip_parts.h"

namespace tallis {
namespace {

bool Has(const std::string& xml, const std::string& part) {
  return xml.find(part) != std::string::npos;
}

TEST(PrintSetup, TradingPrintsReadyOnA4) {
  test::ReportFixture f;  // a New Zealand company; the locale states no paper
  f.answerOptions({"A1", "B2"}, 1, 2, "YTD");
  f.answerOutput("trading");
  f.run("TRD");
  const std::string sheet =
      test::ZipPart(f.output(), "xl/worksheets/sheet2.xml");  // after the summary
  const std::string workbook = test::ZipPart(f.output(), "xl/workbook.xml");
  EXPECT_TRUE(Has(workbook, "<sheet name=\"Trading\"")) << workbook;
  // Heading rows 1 to 5 (company, title, period, a blank row, the periods) on every page.
  EXPECT_TRUE(Has(workbook, "_xlnm.Print_Titles\" localSheetId=\"1\">Trading!$1:$5<")) << workbook;
  EXPECT_TRUE(Has(sheet, "paperSize=\"9\"")) << sheet;
  EXPECT_TRUE(Has(sheet, "orientation=\"landscape\"")) << sheet;
  EXPECT_TRUE(Has(sheet, "<oddFooter>&amp;L&amp;D&amp;RPage &amp;P of &amp;N</oddFooter>"))
      << sheet;
  // Frozen below the headings and right of column B.
  EXPECT_TRUE(Has(sheet, "xSplit=\"2\" ySplit=\"5\" topLeftCell=\"C6\"")) << sheet;
  // Scaled to fit one page wide, not "fit to page", which would drop the page breaks.
  EXPECT_FALSE(Has(sheet, "fitToPage")) << sheet;
  EXPECT_TRUE(Has(sheet, "scale=\"")) << sheet;

  const std::string core = test::ZipPart(f.output(), "docProps/core.xml");
  EXPECT_TRUE(Has(core, "<dc:title>Trading Report</dc:title>")) << core;
  EXPECT_TRUE(Has(core, "<dc:creator>Tallis Reports</dc:creator>")) << core;
  EXPECT_TRUE(
      Has(core, "<dc:subject>01/04/2025 to 31/03/2026: Actual P1\u2013P2 2026</dc:subject>"))
      << core;
  EXPECT_TRUE(
      Has(test::ZipPart(f.output(), "docProps/app.xml"), "<Company>Test Foods Ltd</Company>"));
}

TEST(PrintSetup, LetterWhereTheLocaleSaysSo) {
  test::ReportFixture f;
  f.state->Locale = std::make_unique<FixedLocaleSource>("DD/MM/YYYY", PaperSize::Letter);
  f.answerOptions({"A1"}, 2, 2, "MTH");
  f.answerOutput("budget");
  f.run("BGT");
  const std::string workbook = test::ZipPart(f.output(), "xl/workbook.xml");
  EXPECT_TRUE(Has(workbook, "<sheet name=\"Budget P2\"")) << workbook;
  EXPECT_TRUE(Has(test::ZipPart(f.output(), "xl/worksheets/sheet1.xml"), "paperSize=\"1\""));
  EXPECT_TRUE(Has(test::ZipPart(f.output(), "xl/worksheets/sheet2.xml"), "paperSize=\"1\""));
}

TEST(PrintSetup, TotalsRuledAsAccounts) {
  test::ReportFixture f;  // Underline 2, the default
  f.answerOptions({"A1"}, 1, 2, "YTD");
  f.answerOutput("trading");
  f.run("TRD");
  const std::string styles = test::ZipPart(f.output(), "xl/styles.xml");
  EXPECT_TRUE(Has(styles, "<top style=\"thin\">")) << styles;
  EXPECT_TRUE(Has(styles, "<bottom style=\"double\">")) << styles;
}

}  // namespace
}  // namespace tallis

namespace tallis {
namespace {

TEST(Formulas, TotalsAndDerivedLinesStayLive) {
  test::ReportFixture f;
  f.answerOptions({"A1"}, 1, 2, "YTD");
  f.answerOutput("trading");
  f.run("TRD");
  const std::string sheet = test::ZipPart(f.output(), "xl/worksheets/sheet2.xml");
  // Row 8 Sales, row 9 Total Income: the total adds the group's lines, the stored value is the
  // computed one; the Total column adds the periods across.
  EXPECT_TRUE(Has(sheet, "<f>SUM(D8:D8)</f><v>2000</v>")) << sheet;
  EXPECT_TRUE(Has(sheet, "<f>SUM(C9:N9)</f><v>3000</v>")) << sheet;
  // Gross margin % from the cells of the gross margin and the income total.
  EXPECT_TRUE(Has(sheet, "<f>IF(C9=0,0,C")) << sheet;
}

TEST(Formulas, BudgetVariancesAcrossTheRow) {
  test::ReportFixture f;
  f.answerOptions({"A1"}, 2, 2, "MTH");
  f.answerOutput("budget");
  f.run("BGT");
  const std::string sheet = test::ZipPart(f.output(), "xl/worksheets/sheet2.xml");
  // Sales (income): actual less budget, 2000 - 1000; to the previous year, 2000 - 1800.
  EXPECT_TRUE(Has(sheet, "<f>C10-D10</f><v>1000</v>")) << sheet;
  EXPECT_TRUE(Has(sheet, "<f>C10-F10</f><v>200</v>")) << sheet;
}

}  // namespace
}  // namespace tallis
