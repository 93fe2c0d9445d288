// A sheet's page setup and a cell's rules as the written file states them.
#include <gtest/gtest.h>

#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "support/zip_parts.h"
#include "xlsx/workbook_writer.h"

namespace tallis {
namespace {

bool Has(const std::string& xml, const std::string& part) {
  return xml.find(part) != std::string::npos;
}

TEST(PageSetupXml, PaperScaleTitlesPaneAndFooter) {
  struct Case {
    PaperSize paper;
    const char* paperSize;
  } cases[] = {{PaperSize::A4, "paperSize=\"9\""}, {PaperSize::Letter, "paperSize=\"1\""}};
  for (const auto& k : cases) {
    test::TempFolder folder;
    WorkbookWriter w;
    w.setSheetName("Trading");
    w.setText(1, 1, "heading");
    w.setNumber(6, 3, 2000);
    w.setBorders(6, 3, BorderLine::Thin, BorderLine::Double);
    PageSetup page;
    page.landscape = true;
    page.paper = k.paper;
    page.zoom = 64;
    page.repeatFirstRow = 1;
    page.repeatLastRow = 5;
    page.freezeRow = 6;
    page.freezeColumn = 3;
    page.footer = "&L&D&RPage &P of &N";
    w.setPageSetup(page);
    const auto path = folder / "p.xlsx";
    ASSERT_TRUE(test::Succeeded(w.save(path)));

    const std::string sheet = test::ZipPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(Has(sheet, k.paperSize)) << sheet;
    EXPECT_TRUE(Has(sheet, "orientation=\"landscape\"")) << sheet;
    EXPECT_TRUE(Has(sheet, "scale=\"64\"")) << sheet;
    EXPECT_FALSE(Has(sheet, "fitToPage")) << sheet;  // fitting would drop the page breaks
    EXPECT_TRUE(Has(sheet, "xSplit=\"2\" ySplit=\"5\" topLeftCell=\"C6\"")) << sheet;
    EXPECT_TRUE(Has(sheet, "<oddFooter>&amp;L&amp;D&amp;RPage &amp;P of &amp;N</oddFooter>"))
        << sheet;
    const std::string workbook = test::ZipPart(path, "xl/workbook.xml");
    EXPECT_TRUE(Has(workbook, "_xlnm.Print_Titles\" localSheetId=\"0\">Trading!$1:$5<"))
        << workbook;
    const std::string styles = test::ZipPart(path, "xl/styles.xml");
    EXPECT_TRUE(Has(styles, "<top style=\"thin\">")) << styles;
    EXPECT_TRUE(Has(styles, "<bottom style=\"double\">")) << styles;
  }
}

TEST(PageSetupXml, TitleColumnsColumnBreaksAndPagesAcrossFirst) {
  // A short name: columns and rows repeat. 31 characters of three bytes each: the library would
  // cut "'name'!$A:$B,'name'!$1:$6" at 128 bytes inside a character, so only the rows repeat.
  std::string longName;
  for (int i = 0; i < 31; ++i) longName += "\u20ac";  // the euro sign
  struct Case {
    std::string name, titles;
  } cases[] = {
      {"Trading", "Trading!$A:$B,Trading!$1:$6<"},
      {longName, "'" + longName + "'!$1:$6<"},
  };
  for (const auto& k : cases) {
    test::TempFolder folder;
    WorkbookWriter w;
    w.setSheetName(k.name);
    w.setText(1, 1, "heading");
    PageSetup page;
    page.landscape = true;
    page.zoom = 73;
    page.repeatFirstRow = 1;
    page.repeatLastRow = 6;
    page.repeatFirstColumn = 1;
    page.repeatLastColumn = 2;
    page.order = PageOrder::OverThenDown;
    page.columnBreaks = {10};
    w.setPageSetup(page);
    const auto path = folder / "p.xlsx";
    ASSERT_TRUE(test::Succeeded(w.save(path)));

    const std::string sheet = test::ZipPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(Has(sheet, "pageOrder=\"overThenDown\"")) << sheet;
    // The break before column J: its id is the number of the columns before it.
    EXPECT_TRUE(Has(sheet, "<colBreaks count=\"1\" manualBreakCount=\"1\"><brk id=\"9\"")) << sheet;
    const std::string workbook = test::ZipPart(path, "xl/workbook.xml");
    EXPECT_TRUE(Has(workbook, "_xlnm.Print_Titles\" localSheetId=\"0\">" + k.titles)) << workbook;
  }
}

}  // namespace
}  // namespace tallis
