#pragma once
// A block of cells on one sheet of a workbook, and how a formula or a chart names it.
#include <string>
#include <string_view>

namespace tallis {

struct CellRange {
  int sheet = 1;  // the sheet's number in its workbook, from 1
  long long firstRow = 0, lastRow = 0;
  int firstColumn = 0, lastColumn = 0;
};

// How a reference names its sheet: always quoted, "'Budget P8'!"; or bare where a formula can read
// the name so, "Summary!".
enum class SheetQuotes { Always, WhenNeeded };

// The sheet called `name` as a formula refers to it: "'Budget P8'!", "'Site''s A'!", "Summary!".
std::string SheetReference(std::string_view name, SheetQuotes quotes);

// The range on the sheet called `sheetName` as a chart's series reads it: "='Site N101'!$C$5:$N$5".
std::string RangeFormula(const CellRange& range, std::string_view sheetName, SheetQuotes quotes);

}  // namespace tallis
