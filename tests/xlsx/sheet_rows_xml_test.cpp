#include "xlsx/sheet_rows_xml.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

TEST(SheetRowsXml, CellReferences) {
  struct Case {
    long long row;
    int column;
    const char* expected;
  } cases[] = {{1, 1, "A1"}, {12, 26, "Z12"}, {3, 27, "AA3"}, {1048576, 16384, "XFD1048576"}};
  for (const auto& c : cases) {
    std::string out;
    AppendCellName(out, c.row, c.column);
    EXPECT_EQ(out, c.expected);
  }
}

// Numbers to 16 significant digits, exponents as a spreadsheet program writes them.
TEST(SheetRowsXml, NumbersAsSixteenDigits) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {{-1234.5, "-1234.5"},
               {0.1 + 0.2, "0.3"},
               {1.0 / 3, "0.3333333333333333"},
               {1e20, "1E+20"},
               {1e-7, "1E-07"},
               {123456789012345678.0, "1.234567890123457E+17"},
               {-0.0, "-0"},
               {692835.67, "692835.67"}};
  for (const auto& c : cases) {
    std::string out;
    AppendCellNumber(out, c.value);
    EXPECT_EQ(out, c.expected) << c.value;
  }
}

// Every kind of cell, the escapes, and a merged range filled in its first cell's format.
TEST(SheetRowsXml, RowsHoldEveryKindOfCell) {
  WorkbookWriter w;
  w.setText(1, 1, " lead");
  w.setText(1, 2, "a&b<c>d\"e");
  w.setText(1, 3, std::string("ctl\x01x\ty\nz\r"));
  w.setNumber(2, 1, 2.5);
  w.setFormula(2, 2, "IF(A2<1,\"a&b\",A2)", 2.5);
  w.setText(2, 3, "");  // no text and no format: nothing
  w.setBold(2, 4);      // a blank with a format
  w.setText(3, 1, "");  // a row of nothing is left out
  w.setText(4, 2, "Title");
  w.setBold(4, 2);
  w.mergeCentre(4, 2, 5);
  w.setNumber(4, 4, 7);  // a cell of its own inside the range keeps its value and format
  w.setText(4, 5, "");   // one with nothing to write takes the range's format
  const Worksheet& s = w.sheet(1);
  // Styles 1 (bold), 2 (bold, centred) are the workbook's formats 3 and 5 here.
  std::vector<std::int32_t> styleOf{0, 3, 5};
  ASSERT_EQ(w.sheet(1).cells.size(), 11u);
  MergeFills fills;
  fills[4].push_back({2, 5, 5});

  std::string out;
  AppendRows(out, s.cells, s, styleOf, fills);
  EXPECT_EQ(out,
            "<row r=\"1\">"
            "<c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> lead</t></is></c>"
            "<c r=\"B1\" t=\"inlineStr\"><is><t>a&amp;b&lt;c&gt;d\"e</t></is></c>"
            "<c r=\"C1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">"
            "ctl_x0001_x\ty\nz_x000D_</t></is></c>"
            "</row>"
            "<row r=\"2\">"
            "<c r=\"A2\"><v>2.5</v></c>"
            "<c r=\"B2\"><f>IF(A2&lt;1,\"a&amp;b\",A2)</f><v>2.5</v></c>"
            "<c r=\"D2\" s=\"3\"/>"
            "</row>"
            "<row r=\"4\">"
            "<c r=\"B4\" s=\"5\" t=\"inlineStr\"><is><t>Title</t></is></c>"
            "<c r=\"C4\" s=\"5\"/>"
            "<c r=\"D4\"><v>7</v></c>"
            "<c r=\"E4\" s=\"5\"/>"
            "</row>");
  EXPECT_EQ(WrittenRange(s, styleOf, fills), "A1:E4");
}

TEST(SheetRowsXml, WrittenRange) {
  WorkbookWriter w;
  std::vector<std::int32_t> styleOf{0};
  EXPECT_EQ(WrittenRange(w.sheet(1), styleOf, {}), "");
  w.setText(5, 3, "");
  EXPECT_EQ(WrittenRange(w.sheet(1), styleOf, {}), "");
  w.setNumber(2, 2, 1);
  EXPECT_EQ(WrittenRange(w.sheet(1), styleOf, {}), "B2");
  MergeFills fills;
  fills[2].push_back({2, 4, 1});
  EXPECT_EQ(WrittenRange(w.sheet(1), styleOf, fills), "B2:D2");
}

}  // namespace
}  // namespace tallis
