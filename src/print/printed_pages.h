#pragma once
// A built workbook laid out on printed pages as its page setup prints it: each sheet at its scale
// (shrunk to one page wide only when its setup fits it to the width), a sheet wider than a page
// split by columns at its column breaks and wherever a page is full, its heading rows and title
// columns repeated on every page, a new page at each of its row breaks and whenever a page is full,
// pages taken down then over or over then down as the setup says, and the footer with the page
// number on every page.
#include <string>
#include <utility>
#include <vector>

#include "core/page_surface.h"
#include "xlsx/workbook_writer.h"

namespace tallis {

// Rows of one sheet on each of its pages down, repeated heading rows first; the columns on each of
// its pages across, repeated title columns first. Its pages are each rows with each columns, in
// `order`.
struct SheetPages {
  double scale = 1;  // points on paper per point of the sheet
  std::vector<std::vector<long long>> rows;
  std::vector<std::vector<int>> columns;
  PageOrder order = PageOrder::DownThenOver;

  size_t count() const { return rows.size() * columns.size(); }
  // The rows and the columns of the sheet's page `index` (from 0).
  std::pair<size_t, size_t> at(size_t index) const {
    return order == PageOrder::OverThenDown
               ? std::pair{index / columns.size(), index % columns.size()}
               : std::pair{index % rows.size(), index / rows.size()};
  }
};

// The page format the workbook's first sheet asks for: its paper (A4 when none), landscape or not;
// and the workbook's title.
PageFormat PageFormatOf(const WorkbookWriter& workbook);

SheetPages PaginateSheet(const WorkbookWriter& workbook, int sheet, const PageFormat& format);

// The footer codes of a page setup (&L, &C, &R sections; &P page, &N pages, &D date, && "&")
// as the texts at the left, centre and right.
// The pages sheet `sheet` prints on, as LayOutWorkbook lays them out; 0 when it is not printed.
size_t PrintedPageCount(const WorkbookWriter& workbook, int sheet, const PageFormat& format);

struct FooterTexts {
  std::string left, centre, right;
};
FooterTexts FooterOf(const std::string& codes, int page, int pages, const std::string& date);

struct PrintedPage {
  std::vector<PageText> texts;
  struct Rule {
    double x1, x2, y;
    RuleKind kind;
  };
  std::vector<Rule> rules;
  struct Box {
    double x, y, width, height;
    std::uint32_t color;
  };
  std::vector<Box> boxes;
  struct Line {
    double x1, y1, x2, y2;
    std::uint32_t color;
    double width;
  };
  std::vector<Line> lines;
};

// Every sheet in order; pages are numbered over the whole document, the date is the footer's.
std::vector<PrintedPage> LayOutWorkbook(const WorkbookWriter& workbook, const PageFormat& format,
                                        const std::string& printedDate);

void DrawPages(const std::vector<PrintedPage>& pages, PageSurface& surface);

}  // namespace tallis
