/*
 * Checks that a report workbook saves what is written to it and reads back the same. Cells,
 * styles, merges, column widths and extra sheets are set through WorkbookWriter and saved with
 * SaveWorkbook. The file is then checked twice: once through the workbook reader and once by
 * reading the raw XML parts out of the zip. The tests also cover large sheets, the text limit
 * counted in characters, and the order and final values that forEachCell reports. The last tests
 * show how a save behaves when the file already exists or cannot be written.
 */
#include "layout/report_workbook.h"

#include <gtest/gtest.h>

#include "reports/save_output.h"
#include "support/company_fixture.h"
#include "support/opened_workbook.h"
#include "support/scripted_ui.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "support/zip_parts.h"
#include "xlsx/workbook_reader.h"

namespace tallis {
namespace {

TEST(WorkbookWriter, StoresEverythingItIsGiven) {
  test::TempFolder folder;
  auto out = NewReportWorkbook();
  WorkbookWriter& w = *out;
  w.setText(1, 1, "Orvik Services NZ Ltd");
  w.setBold(1, 1);
  w.setSize(1, 1, 12);
  w.setColor(1, 1, kColorBlue);
  // Merges row 1 from column A to F (column 6), which the file records as A1:F1 with centred
  // alignment.
  w.mergeCentre(1, 1, ColumnNumber("F"));
  w.setText(3, ColumnNumber("B"), "4-1100");
  w.setNumber(3, 3, -1234.5);
  w.setNumberFormat(3, 3, "#,##0;(#,##0);0");
  w.setNumber(3, 4, 0.275);
  w.setNumberFormat(3, 4, "0%");
  w.setColumnWidth(2, 31.5);
  w.addSheet("Site B");
  w.setText(2, 1, "second");
  ScriptedUi ui;
  // The file does not exist yet, so Ask never asks; the empty message list shows nothing was asked
  // or reported.
  ASSERT_TRUE(SaveWorkbook(w, ui, folder / "r.xlsx", WhenFileExists::Ask));
  EXPECT_TRUE(ui.messages.empty());

  const auto path = folder / "r.xlsx";
  auto reader = test::OpenedWorkbook(path);
  ASSERT_EQ(reader->sheetCount(), 2);
  EXPECT_EQ(reader->sheetName(2), "Site B");
  std::vector<std::vector<std::string>> rows;
  // Row 2 holds no cells and is not passed to the callback, so only rows 1 and 3 arrive; numbers
  // come back as their raw values, not in their display format.
  test::ReadSheetOrFail(*reader, 1, 6, [&](long long, const std::vector<std::string>& c) {
    rows.push_back(c);
    return true;
  });
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "Orvik Services NZ Ltd");
  EXPECT_EQ(rows[1][1], "4-1100");
  EXPECT_EQ(rows[1][2], "-1234.5");
  EXPECT_EQ(rows[1][3], "0.275");

  const std::string sheet = test::ZipPart(path, "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<mergeCell ref=\"A1:F1\"/>"), std::string::npos);
  EXPECT_NE(sheet.find("<col min=\"2\" max=\"2\" width=\"32.28"),
            std::string::npos);  // 31.5 characters
  EXPECT_NE(sheet.find("orientation=\"landscape\""), std::string::npos);
  // A new report workbook is landscape at 80% and fitted one page wide with no limit on height;
  // the second sheet is landscape too.
  EXPECT_NE(sheet.find("scale=\"80\""), std::string::npos);
  EXPECT_NE(sheet.find("<pageSetUpPr fitToPage=\"1\"/>"), std::string::npos);  // one page wide
  EXPECT_NE(sheet.find("fitToHeight=\"0\""), std::string::npos);
  EXPECT_NE(test::ZipPart(path, "xl/worksheets/sheet2.xml").find("orientation=\"landscape\""),
            std::string::npos);
  const std::string styles = test::ZipPart(path, "xl/styles.xml");
  // Bold, size 12 and blue are stored together in one font entry, the colour as ARGB FF0000FF.
  EXPECT_NE(styles.find("<b/><sz val=\"12\"/><color rgb=\"FF0000FF\"/>"), std::string::npos);
  EXPECT_NE(styles.find("formatCode=\"#,##0;(#,##0);0\""), std::string::npos);
  EXPECT_NE(styles.find("<alignment horizontal=\"center\"/>"), std::string::npos);
}

// A sheet large enough to be compressed in several pieces reads back whole; a formula heading a
// merged range keeps its formula.
TEST(WorkbookWriter, LargeSheetsReadBackWhole) {
  test::TempFolder folder;
  auto out = NewReportWorkbook();
  WorkbookWriter& w = *out;
  // The formula is stored with 3 as its value, and merging A1:C1 over it must keep both.
  w.setFormula(1, 1, "B3+B4", 3);
  w.mergeCentre(1, 1, 3);
  constexpr int kRows = 12000;
  for (int row = 2; row <= kRows; ++row) {
    w.setText(row, 1, "Line " + std::to_string(row));
    w.setNumber(row, 2, row - 1);
    w.setNumber(row, 3, (row - 1) / 100.0);
  }
  ScriptedUi ui;
  ASSERT_TRUE(SaveWorkbook(w, ui, folder / "big.xlsx", WhenFileExists::Ask));

  const auto path = folder / "big.xlsx";
  const std::string sheet = test::ZipPart(path, "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<dimension ref=\"A1:C12000\"/>"), std::string::npos);
  EXPECT_NE(sheet.find("><f>B3+B4</f><v>3</v></c>"), std::string::npos);
  EXPECT_NE(sheet.find("<mergeCell ref=\"A1:C1\"/>"), std::string::npos);
  auto reader = test::OpenedWorkbook(path);
  long long rows = 0, lastRow = 0;
  double total = 0;
  // Row 1 holds the formula, so it is counted but its values are not checked.
  test::ReadSheetOrFail(*reader, 1, 3, [&](long long row, const std::vector<std::string>& c) {
    ++rows;
    lastRow = row;
    if (row >= 2) {
      EXPECT_EQ(c[0], "Line " + std::to_string(row));
      total += std::stod(c[1]);
    }
    return true;
  });
  EXPECT_EQ(rows, kRows);
  EXPECT_EQ(lastRow, kRows);
  // Column B holds row - 1 for rows 2 to 12000, so the sum is 11999 × 12000 / 2 = 71,994,000.
  EXPECT_EQ(total, 11999.0 * 12000 / 2);  // 1 + 2 + ... + 11999
}

// The format holds texts of up to 32,767 characters, however many bytes they take.
TEST(WorkbookWriter, TextsUpToTheFormatsLimitInCharacters) {
  test::TempFolder folder;
  auto repeated = [](size_t times) {
    std::string text;
    // In UTF-8 this character takes two bytes, so 32,767 of them are 65,534 bytes and still fit,
    // because the limit counts characters.
    for (size_t i = 0; i < times; ++i) text += "\u00e9";  // two bytes each
    return text;
  };
  WorkbookWriter w;
  w.setText(1, 1, repeated(32767));
  EXPECT_TRUE(test::Succeeded(w.save(folder / "fits.xlsx")));
  w.setText(1, 1, repeated(32768));
  // One character more fails with a message naming the limit, and no partial file is left at the
  // target path.
  EXPECT_NE(test::FailureText(w.save(folder / "long.xlsx")).find("32,767"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder / "long.xlsx"));
}

TEST(WorkbookWriter, GivesCellsBackInRowOrderWithTheirLastValues) {
  // Writing 10 × 10 cells in reverse makes 100 cells; the writes at (5,5), (2,3) and (4,4) land on
  // cells that already exist, and (11,2) and (3,12) add two more, giving the 102 checked below.
  WorkbookWriter w;
  // Written backwards: more cells than are ever searched unsorted.
  for (int row = 10; row >= 1; --row)
    for (int column = 10; column >= 1; --column) w.setNumber(row, column, row * 100 + column);
  w.setText(5, 5, "text first");
  w.setNumber(5, 5, 7);  // a number replaces the text
  w.setFormula(2, 3, "A2+B2", 3);
  // A style change leaves the cell's kind and formula as they were.
  w.setBold(2, 3);  // a style keeps the formula
  w.setFormula(4, 4, "C4*2", 8);
  w.setText(4, 4, "then text");    // text replaces the formula
  w.setNumberFormat(11, 2, "0%");  // a style alone makes a blank cell
  w.setText(3, 12, "after");

  struct Seen {
    long long row;
    int column;
    CellView::Kind kind;
    std::string text;
    double number;
    bool bold;
  };
  std::vector<Seen> seen;
  w.forEachCell(1, [&](const CellView& c) {
    seen.push_back({c.row, c.column, c.kind, std::string(c.text), c.number, c.style->bold});
  });
  ASSERT_EQ(seen.size(), 102u);
  for (size_t i = 1; i < seen.size(); ++i)
    EXPECT_TRUE(seen[i - 1].row < seen[i].row ||
                (seen[i - 1].row == seen[i].row && seen[i - 1].column < seen[i].column))
        << i;
  using K = CellView::Kind;
  // Searches the collected cells one by one; a missing cell records a failure and returns an empty
  // Seen, so the test can go on.
  auto at = [&](long long row, int column) {
    for (const auto& s : seen)
      if (s.row == row && s.column == column) return s;
    ADD_FAILURE() << row << "," << column << " missing";
    return Seen{};
  };
  EXPECT_EQ(at(1, 1).number, 101);
  EXPECT_EQ(at(10, 10).number, 1010);
  EXPECT_EQ(at(7, 2).kind, K::Number);
  EXPECT_EQ(at(5, 5).kind, K::Number);
  EXPECT_EQ(at(5, 5).number, 7);
  EXPECT_EQ(at(2, 3).kind, K::Formula);
  EXPECT_EQ(at(2, 3).text, "A2+B2");
  EXPECT_EQ(at(2, 3).number, 3);
  EXPECT_TRUE(at(2, 3).bold);
  EXPECT_FALSE(at(2, 4).bold);
  EXPECT_EQ(at(4, 4).kind, K::Text);
  EXPECT_EQ(at(4, 4).text, "then text");
  EXPECT_EQ(at(11, 2).kind, K::Blank);
  EXPECT_EQ(at(3, 12).text, "after");
  // The style-only blank cell in row 11 is the last cell reported.
  EXPECT_EQ(seen.back().row, 11);
}

TEST(SaveWorkbook, AsksBeforeReplacingAFile) {
  test::TempFolder folder;
  test::WriteFile(folder / "r.xlsx", "the user's own file");
  const auto out = NewReportWorkbook();
  ScriptedUi ui;
  ui.answers = {Answer::No};
  // Answering No writes nothing; the messages are the Yes/No question, then the cancellation.
  EXPECT_FALSE(SaveWorkbook(*out, ui, folder / "r.xlsx", WhenFileExists::Ask));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
  EXPECT_EQ(ui.messages[1].text, "Excel file Save has been cancelled");
  EXPECT_EQ(ui.messages[1].title, "Saving Excel file");
  EXPECT_EQ(test::ReadFile(folder / "r.xlsx"), "the user's own file");

  // The request's answer in place of the user's: kept, then replaced, each said once.
  ScriptedUi kept;
  // Keep cancels without asking, so the only message is the cancellation.
  EXPECT_FALSE(SaveWorkbook(*out, kept, folder / "r.xlsx", WhenFileExists::Keep));
  ASSERT_EQ(kept.messages.size(), 1u);
  EXPECT_EQ(kept.messages[0].text, "Excel file Save has been cancelled");
  EXPECT_EQ(test::ReadFile(folder / "r.xlsx"), "the user's own file");

  ScriptedUi yes;
  yes.answers = {Answer::Yes};
  EXPECT_TRUE(SaveWorkbook(*out, yes, folder / "r.xlsx", WhenFileExists::Ask));
  EXPECT_TRUE(OpenWorkbook(folder / "r.xlsx"));  // still a workbook
  test::WriteFile(folder / "r.xlsx", "again");
  ScriptedUi replaced;
  // Replace overwrites without asking and shows no message at all.
  EXPECT_TRUE(SaveWorkbook(*out, replaced, folder / "r.xlsx", WhenFileExists::Replace));
  EXPECT_TRUE(replaced.messages.empty());
  EXPECT_TRUE(OpenWorkbook(folder / "r.xlsx"));  // still a workbook
}

TEST(SaveWorkbook, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  test::TempFolder folder;
  ScriptedUi ui;
  const auto out = NewReportWorkbook();
  // The folder "gone" does not exist, so the save fails and reports exactly one error message.
  EXPECT_FALSE(SaveWorkbook(*out, ui, folder / "gone" / "r.xlsx", WhenFileExists::Ask));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Saving Excel file");
  EXPECT_EQ(ui.messages[0].text.rfind("An error has occurred - ", 0), 0u);

  test::WriteFile(folder / "locked.xlsx", "keep me");
  std::filesystem::permissions(folder / "locked.xlsx", std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read |
                                                           std::filesystem::perms::others_read);
  ScriptedUi yes;
  yes.answers = {Answer::Yes};
  // Even after Yes, a read-only file cannot be replaced; the error names the cause and the old
  // contents stay.
  EXPECT_FALSE(SaveWorkbook(*out, yes, folder / "locked.xlsx", WhenFileExists::Ask));
  EXPECT_NE(yes.messages.back().text.find("read-only"), std::string::npos);
  EXPECT_EQ(test::ReadFile(folder / "locked.xlsx"), "keep me");
  // No temporary file is left behind.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder.path()))
    files += e.is_regular_file();
  // locked.xlsx is the only regular file expected in the folder.
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace tallis
