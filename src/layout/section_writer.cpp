#include "layout/section_writer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "layout/page_heading.h"
#include "layout/print_setup.h"
#include "layout/report_output.h"

namespace tallis {
namespace {

void WriteColumnHeadings(ReportOutput& out, const SectionLayout& layout) {
  for (const auto& heading : layout.columnHeadings) {
    for (const auto& cell : heading.cells)
      WriteHeadingCell(out.workbook(), out.row, cell.column, cell.text, heading.bold);
    ++out.row;
  }
}

void WriteRows(ReportOutput& out, const SectionLayout& layout, const ReportSection& section,
               SectionPlace& place) {
  WorkbookWriter& w = out.workbook();
  SectionFormulas formulas(layout.variances, layout.firstAmountColumn, layout.acrossTotalColumn);
  for (const auto& row : section.rows) {
    if (row.hidden) continue;
    const long long r = out.row;
    if (row.role == LineRole::IncomeTotal) place.incomeTotalRow = r;
    if (row.role == LineRole::GrossMargin) place.grossMarginRow = r;
    if (row.role != LineRole::None) place.roleRows.emplace_back(row.role, r);
    place.lastRow = r;
    if (!row.number.empty()) w.setText(r, 1, row.number);
    if (row.kind == RowKind::Detail && !row.number.empty())
      place.detailLines.push_back({r, row.number});
    w.setText(r, 2, row.caption);
    if (row.bold) w.setBold(r, 2);
    if (row.kind != RowKind::Caption)
      for (size_t c = 0; c < row.values.size() && c < layout.valueColumns.size(); ++c)
        if (layout.valueColumns[c] != 0)
          WriteFigure(w, r, layout.valueColumns[c],
                      {row.values[c], row.kind == RowKind::Percent, row.bold}, layout.percentFormat,
                      formulas.formula(row, r, layout.valueColumns[c]));
    formulas.written(row, r);
    // The lines run across every amount column, written or not, so they never show gaps.
    const TotalBorders lines = BordersFor(layout.print.underline, row.kind);
    if (lines.top != BorderLine::None || lines.bottom != BorderLine::None)
      for (int c = layout.firstAmountColumn; c <= layout.lastAmountColumn; ++c)
        w.setBorders(r, c, lines.top, lines.bottom);
    ++out.row;
    out.wroteRows = true;
  }
}

// What a sheet needs for its print setup once its columns are known.
struct SheetRows {
  int sheet = 1;
  long long titleRows = 0;
  std::vector<std::pair<long long, long long>> blocks;  // each section's rows
  std::vector<std::string> names;                       // each section's job number
};

void SetUpPages(WorkbookWriter& w, const SectionLayout& layout,
                const std::vector<SheetRows>& sheets) {
  for (size_t i = 0; i < sheets.size(); ++i) {
    const int number = sheets[i].sheet;
    const Worksheet& sheet = w.sheet(number);
    std::vector<double> columns;
    for (int c = 1; c <= layout.lastAmountColumn; ++c)
      columns.push_back(ColumnPoints(sheet.columnWidth(c)));
    double width = 0;
    for (double points : columns) width += points;
    const PrintScale scale = ScaleFor(layout.print.paper, width, layout.print.pageLines);
    PageSetup page = ReportPageSetup(layout.print.paper, scale.percent, sheets[i].titleRows);
    // A section longer than a page goes on on the next at a row whose number column is free
    // (a caption or a total), which then carries the site's number: every page names its site.
    std::set<long long> numbered;
    w.forEachCell(number, [&](const CellView& cell) {
      if (cell.column == 1 && cell.kind != CellView::Kind::Blank) numbered.insert(cell.row);
    });
    const NamedBreaks breaks =
        BreaksNamingBlocks(sheets[i].blocks, sheets[i].titleRows, scale.rowsPerPage,
                           [&](long long row) { return numbered.count(row) == 0; });
    page.rowBreaks = breaks.breaks;
    w.selectSheet(number);
    for (const auto& [row, block] : breaks.continued) w.setText(row, 1, sheets[i].names[block]);
    page.columnBreaks = ColumnBreaks(columns, kTitleColumns,
                                     UsableAcross(layout.print.paper) * 100 / scale.percent);
    w.selectSheet(number);
    w.setPageSetup(page);
  }
}

// Column widths that fit what was written: A and B from their texts, then the amount columns.
void FitColumns(WorkbookWriter& w, int firstSheet, int firstAmountColumn, int lastAmountColumn) {
  for (int s = firstSheet; s <= w.sheetCount(); ++s) {
    std::vector<double> widths(static_cast<size_t>(std::max(lastAmountColumn, 2)) + 1, 0);
    w.forEachCell(s, [&](const CellView& cell) {
      const int column = cell.column;
      if (column >= static_cast<int>(widths.size())) return;
      if (cell.style->centre) return;  // merged headings span several columns
      double width = 0;
      if (cell.kind == CellView::Kind::Text) {
        width = static_cast<double>(cell.text.size());
      } else if (cell.kind != CellView::Kind::Blank) {
        // Whole units with separators and brackets: "(1,234,567)".
        const double whole = std::floor(std::fabs(cell.number) + 0.5);
        const int digits = whole < 1 ? 1 : static_cast<int>(std::log10(whole)) + 1;
        width = digits + (digits - 1) / 3 + 2;
      }
      if (cell.style->bold) width *= 1.1;
      widths[static_cast<size_t>(column)] = std::max(widths[static_cast<size_t>(column)], width);
    });
    w.selectSheet(s);
    w.setColumnWidth(1, std::max(9.0, widths[1] + 2));
    w.setColumnWidth(2, std::min(60.0, std::max(20.0, widths[2] + 2)));
    for (int c = firstAmountColumn; c <= lastAmountColumn; ++c)
      w.setColumnWidth(c, std::max(10.0, widths[static_cast<size_t>(c)] + 2));
  }
}

}  // namespace

void WriteHeadingCell(WorkbookWriter& w, long long row, int column, const std::string& text,
                      bool bold) {
  w.setText(row, column, text);
  if (bold) w.setBold(row, column);
  w.setRightAligned(row, column);
}

TotalBorders BordersFor(int underline, RowKind kind) {
  using enum BorderLine;
  const bool total = kind == RowKind::Total, derived = kind == RowKind::Derived;
  if (!total && !derived) return {};
  switch (underline) {
    case 1:  // bold totals, no lines
      return {};
    case 3:  // single lines throughout
      return total ? TotalBorders{Thin, None} : TotalBorders{Thin, Thin};
    case 4:  // every total boxed, results double-ruled
      return total ? TotalBorders{Thin, Thin} : TotalBorders{Thin, Double};
    case 5:  // heavier rules
      return total ? TotalBorders{Medium, None} : TotalBorders{Medium, Double};
    default:  // 2, a set of accounts: a rule over each total, results double-ruled
      return total ? TotalBorders{Thin, None} : TotalBorders{Thin, Double};
  }
}

std::string PercentFormat(int decimals, bool zeroWithDecimals) {
  std::string digits = decimals > 0 ? "0." + std::string(static_cast<size_t>(decimals), '0') : "0";
  return digits + "%;(" + digits + "%);" + (zeroWithDecimals ? "0.00" : "0");
}

std::vector<SectionPlace> WriteSections(ReportOutput& out, const SectionLayout& layout,
                                        const std::vector<ReportSection>& sections) {
  WorkbookWriter& w = out.workbook();
  std::vector<SectionPlace> places;
  w.setProperties({.title = layout.title,
                   .subject = layout.periodLine,
                   .author = kDocumentAuthor,
                   .company = layout.companyName,
                   .comments = {}});
  // One sheet for every section: room for its cells at once (about a row's values, its number and
  // caption per row), which keeps the store from doubling past what the sheet needs.
  if (!layout.newPages) {
    size_t cells = 0;
    for (const auto& section : sections)
      cells += (section.rows.size() + 2) * (layout.valueColumns.size() + 2);
    w.reserveCells(cells);
  }
  std::vector<SheetRows> sheets;
  // The page heading and the column headings open every sheet; they repeat on every printed page.
  auto startSheet = [&] {
    PrintPageHeading(out, layout.companyName, layout.title, layout.periodLine,
                     layout.headingColumns);
    ++out.row;
    WriteColumnHeadings(out, layout);
    sheets.push_back({w.currentSheet(), out.row - 1, {}, {}});
  };
  // A section's rows under the column headings of the sheet it is on; where they went.
  auto writeSection = [&](const ReportSection& section) {
    SectionPlace place;
    place.sheet = w.currentSheet();
    place.jobNumber = section.jobNumber;
    place.headingRow =
        sheets.back().titleRows - static_cast<long long>(layout.columnHeadings.size()) + 1;
    WriteRows(out, layout, section, place);
    places.push_back(place);
  };
  if (!layout.sectionTitles) {
    w.setSheetName(layout.sheetName);
    startSheet();
    out.wroteRows = true;
    for (const auto& section : sections) writeSection(section);
  } else {
    bool first = true;
    for (const auto& section : sections) {
      if (first || layout.newPages) {
        if (!first) {
          w.addSheet();
          out.row = 1;
        }
        w.setSheetName(layout.newPages ? section.jobNumber : layout.sheetName);
        startSheet();
      } else {
        ++out.row;  // a blank row between sections
      }
      first = false;
      const long long top = out.row;
      w.setText(out.row, 2, section.title);
      w.setBold(out.row, 2);
      ++out.row;
      writeSection(section);
      sheets.back().blocks.push_back({top, out.row - 1});
      sheets.back().names.push_back(section.jobNumber);
    }
  }
  // Only the sheets written here: a summary before them keeps its own widths.
  FitColumns(w, sheets.empty() ? w.sheetCount() + 1 : sheets.front().sheet,
             layout.firstAmountColumn, layout.lastAmountColumn);
  SetUpPages(w, layout, sheets);
  return places;
}

SectionLayout HeadedLayout(const PrintStyle& style, const std::string& title,
                           const std::string& periodLine, const std::string& headingColumns,
                           bool zeroWithDecimals) {
  SectionLayout layout;
  layout.companyName = style.companyName;
  layout.title = title;
  layout.periodLine = periodLine;
  layout.headingColumns = headingColumns;
  layout.print = style.print;
  layout.percentFormat = PercentFormat(style.percentDecimals, zeroWithDecimals);
  return layout;
}

}  // namespace tallis
