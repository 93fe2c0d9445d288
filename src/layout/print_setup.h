#pragma once
// How a report sheet falls onto printed pages: paper, scale, the page breaks before blocks of
// rows (a site's section) that would otherwise start near the foot of a page, and the columns that
// start a page when a sheet is wider than one page at a readable scale.
#include <functional>
#include <utility>
#include <vector>

#include "platform/locale_format.h"
#include "xlsx/workbook_writer.h"

namespace tallis {

inline constexpr const char* kPrintFooter = "&L&D&RPage &P of &N";
// Margins of a printed report, in inches; the footer sits in the bottom one.
inline constexpr double kMarginSide = 0.4, kMarginTop = 0.5, kMarginBottom = 0.6,
                        kMarginFooter = 0.3;
inline constexpr double kRowPoints = 15;  // the default row height of the workbook's font
// The lowest print scale: the workbook's 11 pt body font prints at 8.03 pt, no smaller.
inline constexpr int kLeastReadableScale = 73;
// Columns A and B (number and name) print at the left of every page of a report sheet.
inline constexpr int kTitleColumns = 2;

// Points a column of `width` characters takes on the page (the default font's digit is 7 pixels).
double ColumnPoints(double width);

struct PrintScale {
  int percent = 100;
  long long rowsPerPage = 0;  // rows of the sheet on one printed page, repeated headings included
};

// The largest scale (at most 100%) that fits `widthPoints` across a landscape page and at least
// `pageLines` rows down it, but never below kLeastReadableScale: a sheet too wide for that is split
// across pages by columns instead (ColumnBreaks); and how many rows a page then holds.
PrintScale ScaleFor(PaperSize paper, double widthPoints, int pageLines);

// Points across a landscape page within the side margins.
double UsableAcross(PaperSize paper);

// The columns (from 1) that start a new page when columns 1 to `titleColumns` print at the left
// of every page and a page holds `across` points of the sheet; `columnPoints[c - 1]` is column c's
// width. As few pages as fit, with the columns shared out evenly between them; none when the sheet
// fits one page across.
std::vector<int> ColumnBreaks(const std::vector<double>& columnPoints, int titleColumns,
                              double across);

// Rows of the sheet on a landscape page at `percent`, repeated headings included.
long long RowsPerPage(PaperSize paper, int percent);

// How a report sheet prints: landscape on `paper` at `zoom` percent, with the footer and margins,
// rows 1 to `titleRows` at the top and columns A and B at the left of every page (and always in
// view), the pages of a sheet wider than a page taken across before down so that the rest of a
// site's rows follows them.
PageSetup ReportPageSetup(PaperSize paper, int zoom, long long titleRows);

// The rows (from 1) that start a new page: each block [first, last] that does not fit on what is
// left of the current page starts a new one. Rows 1..titleRows repeat at the top of every page.
std::vector<long long> PageBreaks(const std::vector<std::pair<long long, long long>>& blocks,
                                  long long titleRows, long long rowsPerPage);

// Page breaks as PageBreaks gives them, and inside each block longer than a page one more before
// every page it runs onto: at the lowest row of the page's second half for which `named(row)` holds
// (a row whose first column is free for the block's name), or where the page is full when there is
// none. `continued` are the rows so named, with the index of their block.
struct NamedBreaks {
  std::vector<long long> breaks;
  std::vector<std::pair<long long, size_t>> continued;
};
NamedBreaks BreaksNamingBlocks(const std::vector<std::pair<long long, long long>>& blocks,
                               long long titleRows, long long rowsPerPage,
                               const std::function<bool(long long)>& named);

// Adds a break before rows [first, last] (a chart) when, with the breaks already set, they would
// start on a page they do not fit on.
void KeepOnOnePage(std::vector<long long>& breaks, long long first, long long last,
                   long long titleRows, long long rowsPerPage);

}  // namespace tallis
