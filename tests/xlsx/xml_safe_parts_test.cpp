// Texts from the company file, the settings and the command line reach every part of a workbook
// only as XML can hold them.
#include <expat.h>
#include <gtest/gtest.h>

#include "layout/report_workbook.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "support/zip_parts.h"
#include "xlsx/workbook_writer.h"

namespace tallis {
namespace {

bool WellFormed(const std::string& xml) {
  XML_Parser parser = XML_ParserCreate(nullptr);
  const bool ok = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return ok;
}

TEST(XmlSafeParts, EveryPartIsWellFormedWhateverTheTexts) {
  // Each hostile text goes where a name from the company file can go.
  const std::vector<std::string> hostile = {
      "N\x01"
      "101",
      "caf\xE9",
      "\xED\xA0\x80",
      "\xEF\xBF\xBF",
      "Bell\x07",
      std::string("N\0", 2)};
  for (const auto& text : hostile) {
    WorkbookWriter w;
    w.setSheetName("Summary");
    w.addSheet(text);
    w.setText(1, 1, text);
    w.setFormula(2, 1, "\"" + text + "\"", 0);
    w.setProperties(
        {.title = text, .subject = text, .author = text, .company = text, .comments = text});
    Chart chart;
    chart.title = text;
    chart.series.push_back({text, {1, 1, 2, 1, 1}, {1, 1, 2, 2, 2}});  // Summary!A1:A2, B1:B2
    w.addChart(chart);
    test::TempFolder folder;
    const auto path = folder / "hostile.xlsx";
    ASSERT_TRUE(test::Succeeded(w.save(path)));
    for (const char* part : {"xl/workbook.xml", "xl/worksheets/sheet2.xml", "docProps/core.xml",
                             "docProps/app.xml", "xl/charts/chart1.xml"})
      EXPECT_TRUE(WellFormed(test::ZipPart(path, part))) << part << " for " << text.size();
    EXPECT_FALSE(w.changedTexts().empty());
  }
}

TEST(XmlSafeParts, ChangedTextsAreNamedOnceWithWhereTheyGo) {
  WorkbookWriter w;
  w.setSheetName(
      "N\x01"
      "101");
  w.setText(5, 2, "caf\xE9");
  w.setText(6, 2, "caf\xE9");    // the same text again: named once
  w.setText(7, 2, "Tab\there");  // a cell holds a tab as it is
  w.setText(8, 2, "Bell\x07");   // and a control, escaped by the cell writer
  w.setProperties(
      {.title = "T", .subject = "S", .author = "A", .company = "Co\x02", .comments = ""});
  ASSERT_EQ(w.changedTexts().size(), 3u);
  EXPECT_EQ(w.changedTexts()[0].original, "N\\x01101");
  EXPECT_EQ(w.changedTexts()[0].where, "a sheet name");
  EXPECT_EQ(w.changedTexts()[1].original, "caf\\xE9");
  EXPECT_EQ(w.changedTexts()[1].where,
            "sheet N\xEF\xBF\xBD"
            "101, cell B5");
  EXPECT_EQ(w.changedTexts()[2].where, "the document's company");
  EXPECT_EQ(w.sheet(1).name,
            "N\xEF\xBF\xBD"
            "101");
  EXPECT_EQ(ChangedTextsNote(w.changedTexts()),
            "Some texts held characters that a workbook cannot hold, which were written as "
            "U+FFFD: \"N\\x01101\" (a sheet name); \"caf\\xE9\" (sheet N\xEF\xBF\xBD"
            "101, cell B5); \"Co\\x02\" (the document's company).");
  EXPECT_EQ(ChangedTextsNote({}), "");
}

TEST(XmlSafeParts, CellTextsThatReadAsEscapesAreKeptAsTyped) {
  struct Case {
    std::string text, written;
  } cases[] = {
      {"_x0041_", "_x005F_x0041_"}, {"a_x00e9_b", "a_x005F_x00e9_b"},
      {"_x005F_", "_x005F_x005F_"}, {"_x41_", "_x41_"},  // not four digits: no escape
      {"_x004G_", "_x004G_"},                            // not hexadecimal
      {"_x0041", "_x0041"},                              // no closing underscore
      {"Bell\x07", "Bell_x0007_"},
  };
  for (const auto& c : cases) {
    WorkbookWriter w;
    w.setText(1, 1, c.text);
    test::TempFolder folder;
    ASSERT_TRUE(test::Succeeded(w.save(folder / "t.xlsx")));
    const std::string sheet = test::ZipPart(folder / "t.xlsx", "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<t>" + c.written + "</t>"), std::string::npos) << c.text << "\n" << sheet;
    EXPECT_TRUE(w.changedTexts().empty()) << c.text;
  }
}

// A sheet name cut to the format's 31 letters, or changed to be valid or unique, is noted with the
// name given; a name kept as given, or changed only for characters XML cannot hold, is not.
TEST(XmlSafeParts, SheetNamesCutOrChangedAreNamed) {
  std::string emoji;  // each two UTF-16 units: 16 of them are 32 units, 15 fit
  for (int i = 0; i < 16; ++i) emoji += "\xF0\x9F\x98\x80";
  const std::string forty(40, 'A');
  WorkbookWriter w;
  w.setSheetName("Trading");
  w.addSheet(emoji);
  w.addSheet(forty);
  w.addSheet("N/101");
  w.addSheet("trading");
  w.addSheet("N\x01");
  w.addSheet();
  EXPECT_EQ(w.sheet(2).name, emoji.substr(0, 60));
  EXPECT_EQ(w.sheet(3).name, forty.substr(0, 31));
  const std::vector<RenamedSheet> expected = {{emoji, emoji.substr(0, 60)},
                                              {forty, forty.substr(0, 31)},
                                              {"N/101", "N_101"},
                                              {"trading", "trading (2)"}};
  EXPECT_EQ(w.renamedSheets(), expected);
  EXPECT_EQ(RenamedSheetsNote(w.renamedSheets()),
            "Some sheet names were cut or changed to fit a workbook's rules: \"" + emoji +
                "\" is named \"" + emoji.substr(0, 60) + "\"; \"" + forty + "\" is named \"" +
                forty.substr(0, 31) +
                "\"; \"N/101\" is named \"N_101\"; \"trading\" is named \"trading (2)\".");
  EXPECT_EQ(RenamedSheetsNote({}), "");
}

}  // namespace
}  // namespace tallis
