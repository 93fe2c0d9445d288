/*
 * Tests the workbook reader: the text it makes of numbers, serial dates and number formats, and
 * how it reads sheets from .xlsx and .xls files. Most tests build a workbook part by part with the
 * zip helpers or with WorkbookWriter, open it, and collect the rows the reader passes to a
 * visitor. The visitor gets a row number and that row's cell texts, and returns whether reading
 * should go on. The last test checks that damaged or hostile files come back as failures whose
 * text names the cause.
 */
#include "xlsx/workbook_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/opened_workbook.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "support/zip_parts.h"
#include "xlsx/workbook_writer.h"

namespace tallis {
namespace {

using Rows = std::vector<std::pair<long long, std::vector<std::string>>>;

// Collects each row the reader visits, with its row number, in the order visited. The visitor
// always returns true, so the whole sheet is read.
Rows ReadAll(WorkbookReader& reader, int sheet, int columns) {
  Rows rows;
  test::ReadSheetOrFail(reader, sheet, columns,
                        [&](long long row, const std::vector<std::string>& cells) {
                          rows.emplace_back(row, cells);
                          return true;
                        });
  return rows;
}

TEST(CellText, NumbersDatesAndFormats) {
  EXPECT_EQ(NumberText(1500), "1500");
  EXPECT_EQ(NumberText(0.5), "0.5");
  EXPECT_EQ(NumberText(-12.25), "-12.25");
  // The sum is not exactly 0.3 as a double, so this shows the text is rounded to fewer digits than
  // a double's full precision.
  EXPECT_EQ(NumberText(0.1 + 0.2), "0.3");
  EXPECT_EQ(NumberText(1e20), "1E+20");
  EXPECT_EQ(SerialDateText(46113, false), "01/04/2026");
  // Serials 59 and 61 fall on consecutive days, so serial 60 is treated as no real day.
  EXPECT_EQ(SerialDateText(59, false), "28/02/1900");
  EXPECT_EQ(SerialDateText(61, false), "01/03/1900");
  // With the 1904 flag set, serial 0 is the first day of 1904 rather than a day in 1900.
  EXPECT_EQ(SerialDateText(0, true), "01/01/1904");
  EXPECT_TRUE(IsDateFormat(14, ""));
  EXPECT_TRUE(IsDateFormat(164, "dd/mm/yyyy"));
  // The bracketed prefix ahead of the day, month and year codes does not stop the format counting
  // as a date.
  EXPECT_TRUE(IsDateFormat(165, "[$-1409]d mmmm yyyy;@"));
  EXPECT_FALSE(IsDateFormat(166, "#,##0;(#,##0);0"));
  // Elapsed-hour and quoted-text formats hold letters that also appear in date codes, yet neither
  // counts as a date. Here the letters sit inside brackets or quotes.
  EXPECT_FALSE(IsDateFormat(167, "[h]:mm:ss"));
  EXPECT_FALSE(IsDateFormat(168, "0.00\" days\""));
  EXPECT_FALSE(IsDateFormat(0, ""));
}

// Files saved by LibreOffice: what real spreadsheet programs write.
TEST(WorkbookReader, ReadsWorkbooksSavedByARealSpreadsheetProgram) {
  for (const char* name : {"real.xlsx", "real.xls"}) {
    SCOPED_TRACE(name);
    auto reader = test::OpenedWorkbook(std::string(TALLIS_FIXTURES) + "/" + name);
    // The same checks run against both file types, so the .xlsx and .xls paths must agree except
    // for the formula cell.
    ASSERT_EQ(reader->sheetCount(), 2);
    EXPECT_EQ(reader->sheetName(1), "Periods");
    Rows rows = ReadAll(*reader, 1, 6);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].first, 1);
    EXPECT_EQ(rows[0].second[0], "Period");
    EXPECT_EQ(rows[1].second[1], "01/04/2026");
    EXPECT_EQ(rows[1].second[2], "28/04/2026");
    EXPECT_EQ(rows[1].second[3], "Wk 1-4");
    // Rows 2 and 3 hold no cells and are never visited, so the third row seen is row 4.
    EXPECT_EQ(rows[2].first, 4);
    EXPECT_EQ(rows[2].second[0], "1500");
    EXPECT_EQ(rows[2].second[1], "0.5");
    EXPECT_EQ(rows[2].second[2], "-12.25");
    EXPECT_EQ(rows[2].second[3], "1");  // LibreOffice stores TRUE as the number 1
    EXPECT_EQ(rows[2].second[4],
              std::string(name) == "real.xlsx" ? "3000" : "");  // FreeXL: no formulas
    EXPECT_EQ(rows[2].second[5], "1,500");
    // Asking for only 2 columns still reports the sheet's full extent of 6 columns.
    const SheetExtent extent =
        test::ReadSheetOrFail(*reader, 1, 2, [](long long, const auto&) { return true; });
    EXPECT_EQ(extent.lastRow, 4);
    EXPECT_EQ(extent.lastColumn, 6);
    Rows second = ReadAll(*reader, 2, 3);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].second[0], "");
    EXPECT_EQ(second[0].second[1], "Caf\xC3\xA9");
  }
}

// Covers each cell type. Shared string 1 joins its runs and drops the rPh text. The inline string
// joins its plain and run texts. Boolean 0 becomes "False". An error value is kept as text. Style
// 1 maps through cellXfs to format 164, a date, so 46508 prints as a date. A formula cell gives
// its cached value. Z2 lies past the 20 columns asked for and is dropped. The ISO t="d" value is
// rewritten as dd/mm/yyyy.
TEST(WorkbookReader, ReadsEveryKindOfXlsxCell) {
  test::TempFolder folder;
  test::WriteZip(folder / "k.xlsx",
                 test::MinimalXlsx(
                     "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"B2\" t=\"inlineStr\"><is>"
                     "<t>in</t><r><t>line</t></r></is></c><c r=\"C2\" t=\"b\"><v>0</v></c>"
                     "<c r=\"D2\" t=\"e\"><v>#N/A</v></c><c r=\"E2\" s=\"1\"><v>46508</v></c>"
                     "<c r=\"F2\" t=\"str\"><f>A1</f><v>calc</v></c><c r=\"G2\"><v>7.5</v></c>"
                     "<c r=\"Z2\"><v>99</v></c></row>"
                     "<row r=\"3\"><c r=\"A3\" t=\"d\"><v>2026-05-01T00:00:00</v></c></row>"
                     "<row r=\"4\"/>",
                     "<si><t>zero</t></si><si><r><t>rich </t></r><r><t>text</t></r>"
                     "<rPh><t>ignored</t></rPh></si>",
                     "<numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
                     "<cellStyleXfs><xf numFmtId=\"164\"/></cellStyleXfs>"
                     "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs>"));
  auto reader = test::OpenedWorkbook(folder / "k.xlsx");
  Rows rows = ReadAll(*reader, 1, 20);
  // Row 4 is written with no cells, so only rows 2 and 3 are visited.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].first, 2);
  const auto& c = rows[0].second;
  EXPECT_EQ(c[0], "rich text");
  EXPECT_EQ(c[1], "inline");
  EXPECT_EQ(c[2], "False");
  EXPECT_EQ(c[3], "#N/A");
  EXPECT_EQ(c[4], "01/05/2027");
  EXPECT_EQ(c[5], "calc");
  EXPECT_EQ(c[6], "7.5");
  EXPECT_EQ(rows[1].second[0], "01/05/2026");
}

TEST(WorkbookReader, StopsWhenTheVisitorSaysSo) {
  test::TempFolder folder;
  WorkbookWriter w;
  for (int r = 1; r <= 50; ++r) w.setNumber(r, 1, r);
  ASSERT_TRUE(test::Succeeded(w.save(folder / "s.xlsx")));
  auto reader = test::OpenedWorkbook(folder / "s.xlsx");
  int seen = 0;
  // The visitor returns false on its tenth call, when seen reaches 10, so reading stops there
  // instead of going through all 50 rows.
  test::ReadSheetOrFail(*reader, 1, 1,
                        [&](long long, const std::vector<std::string>&) { return ++seen < 10; });
  EXPECT_EQ(seen, 10);
}

TEST(WorkbookReader, BadWorkbooksAreErrorsNotCrashes) {
  test::TempFolder folder;
  auto valid = test::MinimalXlsx("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
  test::WriteFile(folder / "text.xlsx", "Period,From,To\n1,01/04/2026,28/04/2026\n");
  test::WriteZip(folder / "good.xlsx", valid);
  std::string whole = test::ReadFile(folder / "good.xlsx");
  // Cutting the file at half its size leaves the zip unreadable as a whole.
  test::WriteFile(folder / "truncated.xlsx", whole.substr(0, whole.size() / 2));
  std::string corrupt = whole;
  // Inverts bytes 200 to 259. The expected text shows the reader finds _rels/.rels damaged, not
  // the zip as unreadable.
  for (size_t i = 200; i < 260 && i < corrupt.size(); ++i)
    corrupt[i] = static_cast<char>(~corrupt[i]);
  test::WriteFile(folder / "corrupt.xlsx", corrupt);
  auto malformed = valid;
  malformed[4].second = "<worksheet><sheetData><row><c><v>1</v></row></sheetData>";
  test::WriteZip(folder / "malformed.xlsx", malformed);
  auto missing = valid;
  missing.erase(missing.begin() + 2);  // no workbook.xml
  test::WriteZip(folder / "missing.xlsx", missing);
  auto noSheet = valid;
  noSheet.pop_back();
  test::WriteZip(folder / "nosheet.xlsx", noSheet);
  auto entities = valid;
  // The DOCTYPE declares entities that nest. The reader refuses any entity, rather than expanding
  // the 30 characters that &b; stands for.
  entities[4].second =
      "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
      "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&b;</t></is></c></row></sheetData>"
      "</worksheet>";
  test::WriteZip(folder / "entities.xlsx", entities);
  // The cell points at shared string 5, but the table holds only entry 0.
  auto badString = test::MinimalXlsx("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>",
                                     "<si><t>only</t></si>");
  test::WriteZip(folder / "badstring.xlsx", badString);
  // Pads the sheet with 4 << 20 = 4,194,304 spaces, past the 1 << 20 = 1,048,576 byte partBytes
  // limit that errorOf opens with.
  auto inflating =
      test::MinimalXlsx("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>" + std::string(4 << 20, ' '));
  test::WriteZip(folder / "inflating.xlsx", inflating);
  // The last cell, XFD1048576, comes before A1048576 in the same row, so cells are not assumed to
  // arrive in column order.
  auto huge = test::MinimalXlsx(
      "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c><c r=\"A1048576\"><v>2</v></c></row>");
  test::WriteZip(folder / "huge.xlsx", huge);

  struct Case {
    const char* file;
    const char* expected;
  } cases[] = {{"text.xlsx", "is not a workbook"},
               {"truncated.xlsx", "not a readable workbook"},
               {"corrupt.xlsx", "the part _rels/.rels is damaged"},
               {"malformed.xlsx", "not well-formed XML"},
               {"missing.xlsx", "has no part xl/workbook.xml"},
               {"nosheet.xlsx", "has no part xl/worksheets/sheet1.xml"},
               {"entities.xlsx", "entities"},
               {"badstring.xlsx", "shared text"},
               {"inflating.xlsx", "too large"},
               {"missing-file.xlsx", "cannot be opened"}};
  // The reader's words when the file is refused, opening or reading its first sheet.
  auto errorOf = [](const std::filesystem::path& file) -> std::string {
    // An open failure returns at once; otherwise reading sheet 1 must fail too. An empty result
    // means the file was read.
    auto opened = OpenWorkbook(file, {.partBytes = 1 << 20});
    if (!opened) return opened.failure().text;
    const auto read = (*opened)->readSheet(1, 20, [](long long, const auto&) { return true; });
    return read ? std::string() : read.failure().text;
  };
  for (const auto& c : cases) {
    const std::string error = errorOf(folder / c.file);
    EXPECT_FALSE(error.empty()) << c.file << " was read";
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.file << ": " << error;
  }
  // A sheet that reaches the last row and column is read without allocating the range.
  auto reader = test::OpenedWorkbook(folder / "huge.xlsx");
  const SheetExtent extent =
      test::ReadSheetOrFail(*reader, 1, 1, [](long long, const auto&) { return true; });
  EXPECT_EQ(extent.lastRow, 1048576);
  EXPECT_EQ(extent.lastColumn, 16384);
  // Only the first 20 columns are returned, so the XFD cell is dropped and A's value "2" is first.
  Rows rows = ReadAll(*reader, 1, 20);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].first, 1048576);
  EXPECT_EQ(rows[0].second[0], "2");
}

}  // namespace
}  // namespace tallis
