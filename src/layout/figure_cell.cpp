/*
 * Writes one figure into a cell, as a plain number or as a formula with the figure as its value,
 * then sets the amount or percent format and bold.
 */
#include "layout/figure_cell.h"

namespace tallis {

void WriteFigure(WorkbookWriter& w, long long row, int column, const Figure& figure,
                 const std::string& percentFormat, const std::string& formula) {
  // A percentage is stored as its fraction: 27.5 becomes 0.275.
  const double value = figure.percent ? figure.value.toDouble() / 100.0 : figure.value.toDouble();
  if (formula.empty())
    w.setNumber(row, column, value);
  else
    w.setFormula(row, column, formula, value);  // the computed figure is stored with it
  w.setNumberFormat(row, column, figure.percent ? percentFormat : kAmountFormat);
  if (figure.bold) w.setBold(row, column);
}

}  // namespace tallis
