#include "layout/print_setup.h"

#include <algorithm>
#include <cmath>

#include "core/page_surface.h"

namespace tallis {

double ColumnPoints(double width) {
  return std::floor(width * 7 + 5) * 0.75;
}

namespace {

// A landscape page's height within the margins, in points.
double UsableDown(PaperSize paper) {
  return PageHeightPoints({paper, true, {}}) - (kMarginTop + kMarginBottom) * 72;
}

}  // namespace

double UsableAcross(PaperSize paper) {
  return PageWidthPoints({paper, true, {}}) - 2 * kMarginSide * 72;
}

PrintScale ScaleFor(PaperSize paper, double widthPoints, int pageLines) {
  const double usableDown = UsableDown(paper);
  double scale = 100;
  if (widthPoints > 0) scale = std::min(scale, std::floor(100 * UsableAcross(paper) / widthPoints));
  if (pageLines > 0)
    scale = std::min(scale, std::floor(100 * usableDown / (pageLines * kRowPoints)));
  // Readable before all: fewer lines on a page, and a wide sheet split by columns.
  scale = std::max(scale, static_cast<double>(kLeastReadableScale));
  PrintScale out;
  out.percent = static_cast<int>(scale);
  out.rowsPerPage = RowsPerPage(paper, out.percent);
  return out;
}

long long RowsPerPage(PaperSize paper, int percent) {
  return static_cast<long long>(std::floor(UsableDown(paper) / (kRowPoints * percent / 100.0)));
}

namespace {

// Columns after the titles, each page filled up to `limit` points (a column wider than that gets
// a page of its own): the first column of each page after the first.
std::vector<int> Packed(const std::vector<double>& points, int titleColumns, double limit) {
  std::vector<int> breaks;
  const int count = static_cast<int>(points.size());
  double titles = 0;
  for (int c = 1; c <= std::min(titleColumns, count); ++c)
    titles += points[static_cast<size_t>(c - 1)];
  double used = titles;
  for (int c = titleColumns + 1; c <= count; ++c) {
    const double width = points[static_cast<size_t>(c - 1)];
    if (used + width > limit && used > titles) {
      breaks.push_back(c);
      used = titles;
    }
    used += width;
  }
  return breaks;
}

}  // namespace

std::vector<int> ColumnBreaks(const std::vector<double>& columnPoints, int titleColumns,
                              double across) {
  const std::vector<int> fewest = Packed(columnPoints, titleColumns, across);
  if (fewest.empty()) return fewest;
  // The narrowest page width that still needs no more pages, so the last page is not a stub.
  double low = 0, high = across;
  for (int i = 0; i < 40; ++i) {
    const double mid = (low + high) / 2;
    if (Packed(columnPoints, titleColumns, mid).size() <= fewest.size())
      high = mid;
    else
      low = mid;
  }
  return Packed(columnPoints, titleColumns, high);
}

PageSetup ReportPageSetup(PaperSize paper, int zoom, long long titleRows) {
  PageSetup page;
  page.landscape = true;
  page.paper = paper;
  page.zoom = zoom;
  page.repeatFirstRow = 1;
  page.repeatLastRow = titleRows;
  page.freezeRow = titleRows + 1;
  page.repeatFirstColumn = 1;
  page.repeatLastColumn = kTitleColumns;
  page.order = PageOrder::OverThenDown;
  page.freezeColumn = kTitleColumns + 1;
  page.footer = kPrintFooter;
  page.marginLeft = page.marginRight = kMarginSide;
  page.marginTop = kMarginTop;
  page.marginBottom = kMarginBottom;
  page.marginFooter = kMarginFooter;
  return page;
}

std::vector<long long> PageBreaks(const std::vector<std::pair<long long, long long>>& blocks,
                                  long long titleRows, long long rowsPerPage) {
  std::vector<long long> breaks;
  // One row spare: the heading rows print a little taller than the body's.
  const long long body = rowsPerPage - titleRows - 1;
  if (body <= 0) return breaks;
  long long pageStart = titleRows + 1;  // the first body row of the current page
  for (const auto& [first, last] : blocks) {
    // Rows that ran over earlier pages without a break of ours moved the page on.
    while (first >= pageStart + body) pageStart += body;
    if (first > pageStart && last >= pageStart + body) {
      breaks.push_back(first);
      pageStart = first;
    }
  }
  return breaks;
}

NamedBreaks BreaksNamingBlocks(const std::vector<std::pair<long long, long long>>& blocks,
                               long long titleRows, long long rowsPerPage,
                               const std::function<bool(long long)>& named) {
  NamedBreaks out;
  const long long body = rowsPerPage - titleRows - 1;  // as in PageBreaks
  if (body <= 0) return out;
  long long pageStart = titleRows + 1;
  for (size_t b = 0; b < blocks.size(); ++b) {
    const auto [first, last] = blocks[b];
    while (first >= pageStart + body) pageStart += body;
    if (first > pageStart && last >= pageStart + body) {
      out.breaks.push_back(first);
      pageStart = first;
    }
    // The block runs over the page's end: the next page starts where it can be named.
    while (last >= pageStart + body) {
      long long next = pageStart + body;  // the first row that does not fit
      for (long long r = next; r > pageStart + body / 2; --r)
        if (r > first && named(r)) {
          out.continued.emplace_back(r, b);
          next = r;
          break;
        }
      out.breaks.push_back(next);
      pageStart = next;
    }
  }
  return out;
}

void KeepOnOnePage(std::vector<long long>& breaks, long long first, long long last,
                   long long titleRows, long long rowsPerPage) {
  const long long body = rowsPerPage - titleRows - 1;  // as in PageBreaks
  if (body <= 0) return;
  std::sort(breaks.begin(), breaks.end());
  long long pageStart = titleRows + 1;
  for (long long b : breaks) {
    if (b > first) break;
    while (b >= pageStart + body) pageStart += body;
    pageStart = b;
  }
  while (first >= pageStart + body) pageStart += body;
  if (first > pageStart && last >= pageStart + body) {
    breaks.push_back(first);
    std::sort(breaks.begin(), breaks.end());
  }
}

}  // namespace tallis
