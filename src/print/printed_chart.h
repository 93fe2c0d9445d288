#pragma once
// A sheet's chart drawn simply on a printed page: its title, bars or columns from zero for the
// values its series read from the workbook, the categories' names and, for several series, a
// legend (keys too). Bars run down in the categories' order over a value axis of labelled
// amounts with gridlines and the zero line. The later series of a column-and-line chart are
// lines over the columns. Its text is 8 points or more as printed.
#include "print/printed_pages.h"

namespace tallis {

// The chart into the box at x, y (points on the page); `scale` is the sheet's print scale.
void LayOutChart(PrintedPage& page, const WorkbookWriter& workbook, const Chart& chart, double x,
                 double y, double width, double height, double scale);

}  // namespace tallis
