#include "print/printed_pages.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "layout/print_setup.h"
#include "print/printed_chart.h"
#include "xlsx/number_format.h"

namespace tallis {
namespace {

constexpr double kDefaultFontPoints = 11;  // the workbook's body font
constexpr double kFooterPoints = 9;
// Margins in inches where the page setup leaves them to the format's defaults.
constexpr double kDefaultSide = 0.7, kDefaultTopBottom = 0.75, kDefaultFooter = 0.3;

double Margin(double inches, double fallback) {
  return (inches < 0 ? fallback : inches) * 72;
}

// What is printed of one cell.
struct PrintCell {
  int column = 0;
  std::string text;
  bool number = false;
  CellStyle style;
};

// The cells of a sheet by row, the row heights and the column positions, all in sheet points.
struct SheetGrid {
  std::map<long long, std::vector<PrintCell>> rows;
  long long lastRow = 0;
  int lastColumn = 0;
  std::vector<double> columnX;  // left edge of column c at c; one past the last column at the end

  double rowHeight(long long row) const {
    double points = kDefaultFontPoints;
    if (auto found = rows.find(row); found != rows.end())
      for (const auto& cell : found->second)
        points = std::max(points, cell.style.size > 0 ? cell.style.size : kDefaultFontPoints);
    // A larger font makes its row taller, as it does on screen.
    return std::max(kRowPoints, points * 1.3125);
  }
};

SheetGrid GridOf(const WorkbookWriter& w, int sheet) {
  SheetGrid grid;
  w.forEachCell(sheet, [&](const CellView& cell) {
    PrintCell out;
    out.column = cell.column;
    out.style = *cell.style;
    if (cell.kind == CellView::Kind::Text) {
      out.text = std::string(cell.text);
    } else if (cell.kind != CellView::Kind::Blank) {
      out.text = FormatNumber(cell.number, cell.style->numberFormat);
      out.number = true;
    }
    grid.lastRow = std::max(grid.lastRow, cell.row);
    grid.lastColumn = std::max(grid.lastColumn, cell.column);
    grid.rows[cell.row].push_back(std::move(out));
  });
  const Worksheet& s = w.sheet(sheet);
  for (const auto& merge : s.merges) {
    grid.lastRow = std::max(grid.lastRow, merge.row);
    grid.lastColumn = std::max(grid.lastColumn, merge.lastColumn);
  }
  for (const auto& chart : s.charts)
    grid.lastRow = std::max(grid.lastRow, chart.row + ChartRows(chart) - 1);
  grid.columnX.assign(static_cast<size_t>(grid.lastColumn) + 2, 0);
  for (int c = 1; c <= grid.lastColumn; ++c) {
    grid.columnX[static_cast<size_t>(c) + 1] =
        grid.columnX[static_cast<size_t>(c)] + ColumnPoints(s.columnWidth(c));
  }
  return grid;
}

struct PrintArea {
  double left, top, width, height, footerBottom;
};

PrintArea AreaOf(const PageSetup& page, const PageFormat& format) {
  PrintArea a;
  a.left = Margin(page.marginLeft, kDefaultSide);
  a.top = Margin(page.marginTop, kDefaultTopBottom);
  a.width = PageWidthPoints(format) - a.left - Margin(page.marginRight, kDefaultSide);
  a.height = PageHeightPoints(format) - a.top - Margin(page.marginBottom, kDefaultTopBottom);
  a.footerBottom = PageHeightPoints(format) - Margin(page.marginFooter, kDefaultFooter);
  return a;
}

// The columns on each page across: the title columns first, then as many as fit, a new page at
// each column break.
std::vector<std::vector<int>> ColumnPages(const SheetGrid& grid, const PageSetup& page,
                                          double pageWidth) {
  auto width = [&](int c) {
    return grid.columnX[static_cast<size_t>(c) + 1] - grid.columnX[static_cast<size_t>(c)];
  };
  auto isTitle = [&](int c) {
    return page.repeatFirstColumn > 0 && c >= page.repeatFirstColumn && c <= page.repeatLastColumn;
  };
  std::vector<int> titles;
  double titleWidth = 0;
  for (int c = 1; c <= grid.lastColumn; ++c)
    if (isTitle(c)) {
      titles.push_back(c);
      titleWidth += width(c);
    }
  const std::set<int> breaks(page.columnBreaks.begin(), page.columnBreaks.end());
  std::vector<std::vector<int>> out;
  std::vector<int> current;
  double used = 0;
  bool bodyOnPage = false;  // a column of its own, not only repeated titles
  for (int c = 1; c <= grid.lastColumn; ++c) {
    const bool title = isTitle(c);
    // A hair's allowance: widths summed in another order must not start a page of their own.
    if (!title && bodyOnPage && (breaks.count(c) > 0 || used + width(c) > pageWidth + 1e-6)) {
      out.push_back(std::move(current));
      current = titles;
      used = titleWidth;
      bodyOnPage = false;
    }
    current.push_back(c);
    used += width(c);
    if (!title) bodyOnPage = true;
  }
  out.push_back(std::move(current));  // an empty sheet still has its one page across
  return out;
}

SheetPages Paginate(const SheetGrid& grid, const PageSetup& page, const PrintArea& area) {
  SheetPages out;
  out.scale = page.zoom > 0 ? page.zoom / 100.0 : 1.0;
  const double width = grid.columnX.back();
  // Fitted to the width it shrinks; otherwise it keeps its scale and is split by columns.
  if (page.fitPagesWide > 0 && width * out.scale > area.width) out.scale = area.width / width;
  const double pageHeight = area.height / out.scale;
  out.columns = ColumnPages(grid, page, area.width / out.scale);
  out.order = page.order;

  std::vector<long long> titles;
  double titleHeight = 0;
  if (page.repeatFirstRow > 0)
    for (long long r = page.repeatFirstRow; r <= page.repeatLastRow; ++r) {
      titles.push_back(r);
      titleHeight += grid.rowHeight(r);
    }
  const std::set<long long> breaks(page.rowBreaks.begin(), page.rowBreaks.end());
  std::vector<long long> current;
  double used = 0;
  bool bodyOnPage = false;  // a row of its own, not only repeated headings
  auto startPage = [&] {
    out.rows.push_back(std::move(current));
    current = titles;
    used = titleHeight;
    bodyOnPage = false;
  };
  for (long long r = 1; r <= grid.lastRow; ++r) {
    const bool title =
        r >= page.repeatFirstRow && r <= page.repeatLastRow && page.repeatFirstRow > 0;
    const double height = grid.rowHeight(r);
    if (!title && bodyOnPage && (breaks.count(r) > 0 || used + height > pageHeight)) startPage();
    current.push_back(r);
    used += height;
    if (!title) bodyOnPage = true;
  }
  if (!current.empty()) out.rows.push_back(std::move(current));
  return out;
}

// Where the columns of one page across print: the left edge of each, in sheet points from the
// left margin; columns not on the page are absent.
struct ColumnPlaces {
  std::map<int, double> left;
  double right(const SheetGrid& grid, int column) const {
    return left.at(column) + grid.columnX[static_cast<size_t>(column) + 1] -
           grid.columnX[static_cast<size_t>(column)];
  }
};

ColumnPlaces PlacesOf(const SheetGrid& grid, const std::vector<int>& columns) {
  ColumnPlaces places;
  double x = 0;
  for (int c : columns) {
    places.left[c] = x;
    x += grid.columnX[static_cast<size_t>(c) + 1] - grid.columnX[static_cast<size_t>(c)];
  }
  return places;
}

// The style each conditional format gives the cells where it holds.
using ConditionalStyles = std::map<std::pair<long long, int>, const CellStyle*>;

ConditionalStyles ConditionalStylesOf(const Worksheet& sheet) {
  ConditionalStyles out;
  for (const auto& format : sheet.conditionalFormats)
    for (const auto& at : format.holdsAt) out[at] = &format.style;
  return out;
}

void LayOutRow(PrintedPage& page, const SheetGrid& grid, const Worksheet& sheet, long long row,
               double top, double scale, const PrintArea& area, const ColumnPlaces& places,
               const ConditionalStyles& conditional) {
  const double height = grid.rowHeight(row) * scale;
  auto found = grid.rows.find(row);
  if (found == grid.rows.end()) return;
  for (const auto& cell : found->second) {
    int last = cell.column;
    bool merged = false;
    for (const auto& merge : sheet.merges)
      if (merge.row == row && merge.firstColumn == cell.column) {
        last = merge.lastColumn;
        merged = true;
      }
    // A merged heading split over pages prints whole over its part on each page.
    double left = -1, right = -1;
    for (int c = cell.column; c <= last; ++c)
      if (places.left.count(c) > 0) {
        if (left < 0) left = places.left.at(c);
        right = places.right(grid, c);
      }
    if (left < 0) continue;
    const double x1 = area.left + left * scale;
    const double x2 = area.left + right * scale;
    if (!cell.text.empty()) {
      PageText t;
      t.text = cell.text;
      t.x = x1;
      t.y = top;
      t.width = x2 - x1;
      t.height = height;
      t.points = (cell.style.size > 0 ? cell.style.size : kDefaultFontPoints) * scale;
      t.bold = cell.style.bold;
      t.color = cell.style.color;
      if (auto c = conditional.find({row, cell.column}); c != conditional.end()) {
        if (c->second->color) t.color = c->second->color;
        if (c->second->bold) t.bold = true;
      }
      t.align = cell.style.centre || merged       ? TextAlign::Centre
                : cell.style.right || cell.number ? TextAlign::Right
                                                  : TextAlign::Left;
      // Only text that reads from the left may run on over the empty cells beside it.
      t.fit = t.align != TextAlign::Left && !merged;
      page.texts.push_back(std::move(t));
    }
    auto rule = [&](BorderLine line, double y) {
      if (line == BorderLine::None) return;
      const RuleKind kind = line == BorderLine::Thin     ? RuleKind::Thin
                            : line == BorderLine::Medium ? RuleKind::Medium
                                                         : RuleKind::Double;
      page.rules.push_back({x1, x2, y, kind});
    };
    rule(cell.style.top, top);
    rule(cell.style.bottom, top + height);
  }
}

constexpr size_t kNoPage = static_cast<size_t>(-1);

// Whether a page has anything of its own to print: the first page across always (its title
// columns are its own), a later one only with a cell of its own columns in its own rows, as
// spreadsheets leave out pages that would repeat headings alone.
bool HasBody(const SheetGrid& grid, const PageSetup& setup, const std::vector<long long>& rows,
             const std::vector<int>& columns, size_t over) {
  if (over == 0) return true;
  auto title = [&](int c) {
    return setup.repeatFirstColumn > 0 && c >= setup.repeatFirstColumn &&
           c <= setup.repeatLastColumn;
  };
  const std::set<int> own(columns.begin(), columns.end());
  for (long long r : rows) {
    if (setup.repeatFirstRow > 0 && r >= setup.repeatFirstRow && r <= setup.repeatLastRow) continue;
    auto found = grid.rows.find(r);
    if (found == grid.rows.end()) continue;
    for (const auto& cell : found->second)
      if (!cell.text.empty() && own.count(cell.column) > 0 && !title(cell.column)) return true;
  }
  return false;
}

}  // namespace

PageFormat PageFormatOf(const WorkbookWriter& w) {
  const PageSetup& page = w.sheet(1).page;
  return {page.paper.value_or(PaperSize::A4), page.landscape, w.properties().title};
}

SheetPages PaginateSheet(const WorkbookWriter& w, int sheet, const PageFormat& format) {
  const PageSetup& page = w.sheet(sheet).page;
  return Paginate(GridOf(w, sheet), page, AreaOf(page, format));
}

size_t PrintedPageCount(const WorkbookWriter& w, int sheet, const PageFormat& format) {
  const Worksheet& ws = w.sheet(sheet);
  if (!ws.printed) return 0;
  const SheetGrid grid = GridOf(w, sheet);
  const SheetPages pages = Paginate(grid, ws.page, AreaOf(ws.page, format));
  size_t count = 0;
  for (size_t index = 0; index < pages.count(); ++index) {
    const auto [down, over] = pages.at(index);
    if (HasBody(grid, ws.page, pages.rows[down], pages.columns[over], over)) ++count;
  }
  return count;
}

FooterTexts FooterOf(const std::string& codes, int page, int pages, const std::string& date) {
  FooterTexts out;
  std::string* section = &out.centre;  // text before any section code is centred
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] != '&' || i + 1 == codes.size()) {
      *section += codes[i];
      continue;
    }
    switch (codes[++i]) {
      case 'L':
        section = &out.left;
        break;
      case 'C':
        section = &out.centre;
        break;
      case 'R':
        section = &out.right;
        break;
      case 'P':
        *section += std::to_string(page);
        break;
      case 'N':
        *section += std::to_string(pages);
        break;
      case 'D':
        *section += date;
        break;
      case '&':
        *section += '&';
        break;
      default:
        break;  // codes of fonts and pictures print nothing here
    }
  }
  return out;
}

std::vector<PrintedPage> LayOutWorkbook(const WorkbookWriter& w, const PageFormat& format,
                                        const std::string& printedDate) {
  std::vector<PrintedPage> pages;
  std::vector<std::pair<size_t, const PageSetup*>> footers;  // page index, its sheet's setup
  for (int s = 1; s <= w.sheetCount(); ++s) {
    const Worksheet& sheet = w.sheet(s);
    if (!sheet.printed) continue;
    const SheetGrid grid = GridOf(w, s);
    const PrintArea area = AreaOf(sheet.page, format);
    const SheetPages sheetPages = Paginate(grid, sheet.page, area);
    const ConditionalStyles conditional = ConditionalStylesOf(sheet);
    std::vector<ColumnPlaces> across;
    for (const auto& columns : sheetPages.columns) across.push_back(PlacesOf(grid, columns));
    std::vector<size_t> pageOf;  // the printed page of each of the sheet's pages
    std::map<long long, std::pair<size_t, double>> placed;  // row: its page down and top
    for (size_t index = 0; index < sheetPages.count(); ++index) {
      const auto [down, over] = sheetPages.at(index);
      if (!HasBody(grid, sheet.page, sheetPages.rows[down], sheetPages.columns[over], over)) {
        pageOf.push_back(kNoPage);
        continue;
      }
      pageOf.push_back(pages.size());
      PrintedPage page;
      double top = area.top;
      for (long long r : sheetPages.rows[down]) {
        LayOutRow(page, grid, sheet, r, top, sheetPages.scale, area, across[over], conditional);
        placed.try_emplace(r, down, top);
        top += grid.rowHeight(r) * sheetPages.scale;
      }
      footers.emplace_back(pages.size(), &sheet.page);
      pages.push_back(std::move(page));
    }
    for (const auto& chart : sheet.charts) {
      auto at = placed.find(chart.row);
      if (at == placed.end()) continue;
      const int column = std::clamp(chart.column, 1, grid.lastColumn + 1);
      // On the first page across that holds the chart's column.
      size_t over = 0;
      while (over + 1 < across.size() && across[over].left.count(column) == 0) ++over;
      double x = 0;
      if (auto c = across[over].left.find(column); c != across[over].left.end()) x = c->second;
      size_t index = 0;
      while (index < sheetPages.count() &&
             sheetPages.at(index) != std::pair{at->second.first, over})
        ++index;
      if (index == sheetPages.count() || pageOf[index] == kNoPage) continue;
      const double scale = sheetPages.scale;
      // Charts are sized in pixels, three quarters of a point each.
      LayOutChart(pages[pageOf[index]], w, chart, area.left + x * scale, at->second.second,
                  chart.width * 0.75 * scale, chart.height * 0.75 * scale, scale);
    }
  }
  const int count = static_cast<int>(pages.size());
  for (const auto& [index, setup] : footers) {
    if (setup->footer.empty()) continue;
    const PrintArea area = AreaOf(*setup, format);
    const FooterTexts f = FooterOf(setup->footer, static_cast<int>(index) + 1, count, printedDate);
    const double height = kFooterPoints * 1.5;
    for (const auto& [text, align] : {std::pair{f.left, TextAlign::Left},
                                      {f.centre, TextAlign::Centre},
                                      {f.right, TextAlign::Right}}) {
      if (text.empty()) continue;
      PageText t;
      t.text = text;
      t.x = area.left;
      t.y = area.footerBottom - height;
      t.width = area.width;
      t.height = height;
      t.points = kFooterPoints;
      t.align = align;
      pages[index].texts.push_back(std::move(t));
    }
  }
  return pages;
}

void DrawPages(const std::vector<PrintedPage>& pages, PageSurface& surface) {
  for (size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) surface.newPage();
    for (const auto& box : pages[p].boxes)
      surface.box(box.x, box.y, box.width, box.height, box.color);
    for (const auto& rule : pages[p].rules) surface.rule(rule.x1, rule.x2, rule.y, rule.kind);
    for (const auto& l : pages[p].lines) surface.line(l.x1, l.y1, l.x2, l.y2, l.color, l.width);
    for (const auto& text : pages[p].texts) surface.text(text);
  }
}

}  // namespace tallis
