#pragma once
// A report's figure in its cell: amounts in whole units with negatives in brackets, percentages in
// the report's percent format.
#include <string>

#include "platform/money.h"
#include "xlsx/workbook_writer.h"

namespace tallis {

inline constexpr const char* kAmountFormat = "#,##0;(#,##0);0";

struct Figure {
  Money value;
  bool percent = false;  // 27.5 for 27.5%; stored as the fraction, so formulas on the sheet work
  bool bold = false;     // totals
};

// Writes `figure` at `row`, `column`; with a formula, the formula with the figure as its value.
void WriteFigure(WorkbookWriter& w, long long row, int column, const Figure& figure,
                 const std::string& percentFormat, const std::string& formula = {});

}  // namespace tallis
