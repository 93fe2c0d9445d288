/*
 * Lays computed sections onto the worksheet: the page heading, column headings, each section's
 * title and rows of captions and amounts, then column widths fitted on every sheet. WriteSections
 * either puts one heading over all rows, or gives each section a title and, with newPages, its own
 * sheet. It moves out.row forward and sets out.wroteRows, which EndReport checks before saving.
 * WriteAmount stores percentages as fractions under the layout's percent format.
 */
#include "reports/section_writer.h"

#include <algorithm>
#include <cmath>

#include "reports/report_writer.h"

namespace tallis {
namespace {

void WriteHeadingCell(WorkbookWriter& w, long long row, int column, const std::string& text,
                      bool bold) {
  w.setText(row, column, text);
  if (bold) w.setBold(row, column);
  // Heading cells are right-aligned whether bold or not, to sit over the amounts.
  w.setRightAligned(row, column);
}

void WriteColumnHeadings(ReportOutput& out, const SectionLayout& layout) {
  for (const auto& heading : layout.columnHeadings) {
    for (const auto& cell : heading.cells)
      WriteHeadingCell(out.workbook(), out.row, cell.column, cell.text, heading.bold);
    ++out.row;
  }
}

void WriteAmount(WorkbookWriter& w, long long row, int column, Money value, bool percent,
                 const std::string& percentFormat, bool bold) {
  if (percent) {
    // Stored as the fraction so that formulas on the sheet work; shown with the percent format.
    w.setNumber(row, column, value.toDouble() / 100.0);
    w.setNumberFormat(row, column, percentFormat);
  } else {
    w.setNumber(row, column, value.toDouble());
    w.setNumberFormat(row, column, kAmountFormat);
  }
  if (bold) w.setBold(row, column);
}

void WriteRows(ReportOutput& out, const SectionLayout& layout, const ReportSection& section) {
  WorkbookWriter& w = out.workbook();
  for (const auto& row : section.rows) {
    const long long r = out.row;
    if (!row.number.empty()) w.setText(r, 1, row.number);
    w.setText(r, 2, row.caption);
    if (row.bold) w.setBold(r, 2);
    // Caption rows carry no amounts. Values beyond valueColumns are dropped, and a column of 0
    // skips that value.
    if (row.kind != RowKind::Caption)
      for (size_t c = 0; c < row.values.size() && c < layout.valueColumns.size(); ++c)
        if (layout.valueColumns[c] != 0)
          WriteAmount(w, r, layout.valueColumns[c], row.values[c], row.kind == RowKind::Percent,
                      layout.percentFormat, row.bold);
    ++out.row;
    // Set per written row, so an empty section leaves it unchanged here.
    out.wroteRows = true;
  }
}

// Column widths that fit what was written: A and B from their texts, then the amount columns.
void FitColumns(WorkbookWriter& w, int firstAmountColumn, int lastAmountColumn) {
  for (int s = 1; s <= w.sheetCount(); ++s) {
    const Worksheet& sheet = w.sheet(s);
    // Indexed by column number and sized to at least 3, so columns 1 and 2 always have a slot;
    // cells past lastAmountColumn are skipped.
    std::vector<double> widths(static_cast<size_t>(std::max(lastAmountColumn, 2)) + 1, 0);
    for (const Cell& cell : sheet.cells) {
      const int column = cell.column;
      if (column >= static_cast<int>(widths.size())) continue;
      const CellStyle& style = w.style(cell);
      if (style.centre) continue;  // merged headings span several columns
      double width = 0;
      if (cell.kind == Cell::Kind::Text) {
        width = static_cast<double>(sheet.textOf(cell).size());
      } else if (cell.kind == Cell::Kind::Number) {
        // Whole units with separators and brackets: "(1,234,567)".
        const double whole = std::floor(std::fabs(cell.number) + 0.5);
        // For example, 1234567 gives 7 digits, plus (7-1)/3 = 2 separators, plus 2 for brackets: a
        // width of 11.
        const int digits = whole < 1 ? 1 : static_cast<int>(std::log10(whole)) + 1;
        width = digits + (digits - 1) / 3 + 2;
      }
      // Bold text is allowed 10% more width.
      if (style.bold) width *= 1.1;
      widths[static_cast<size_t>(column)] = std::max(widths[static_cast<size_t>(column)], width);
    }
    w.selectSheet(s);
    // Each column gets 2 of padding; A is at least 9 wide, B is kept between 20 and 60, and amount
    // columns are at least 10.
    w.setColumnWidth(1, std::max(9.0, widths[1] + 2));
    w.setColumnWidth(2, std::min(60.0, std::max(20.0, widths[2] + 2)));
    for (int c = firstAmountColumn; c <= lastAmountColumn; ++c)
      w.setColumnWidth(c, std::max(10.0, widths[static_cast<size_t>(c)] + 2));
  }
}

}  // namespace

std::string PercentFormat(int decimals, bool zeroWithDecimals) {
  // For example, decimals 2 with zeroWithDecimals gives "0.00%;(0.00%);0.00", and decimals 0
  // without it gives "0%;(0%);0"; negatives show in brackets.
  std::string digits = decimals > 0 ? "0." + std::string(static_cast<size_t>(decimals), '0') : "0";
  return digits + "%;(" + digits + "%);" + (zeroWithDecimals ? "0.00" : "0");
}

void WriteSections(ReportOutput& out, const SectionLayout& layout,
                   const std::vector<ReportSection>& sections) {
  WorkbookWriter& w = out.workbook();
  auto pageHeading = [&] {
    PrintPageHeading(out, layout.companyName, layout.title, layout.periodLine,
                     layout.headingColumns);
  };
  if (!layout.sectionTitles) {
    pageHeading();
    ++out.row;
    WriteColumnHeadings(out, layout);
    // Set before any rows are written, so the heading alone is enough for EndReport to save even
    // when every section is empty.
    out.wroteRows = true;
    for (const auto& section : sections) WriteRows(out, layout, section);
  } else {
    bool first = true;
    for (const auto& section : sections) {
      // A new sheet starts only from the second section, with newPages, once something has been
      // written; the first section renames the current sheet instead.
      const bool newSheet = !first && layout.newPages && out.wroteRows;
      if (newSheet) {
        w.addSheet(section.jobNumber);
        out.row = 1;
      } else if (first && layout.newPages) {
        w.setSheetName(section.jobNumber);
      }
      if (first || newSheet || layout.headingEverySection) {
        // A heading repeated on the same sheet gets a blank row above it.
        if (!first && !newSheet) ++out.row;
        pageHeading();
      }
      first = false;
      // This leaves a blank row before each section title.
      ++out.row;
      w.setText(out.row, 2, section.title);
      w.setBold(out.row, 2);
      ++out.row;
      WriteColumnHeadings(out, layout);
      WriteRows(out, layout, section);
    }
  }
  // Widths are fitted on every sheet of the workbook, using the same amount-column span.
  FitColumns(w, layout.firstAmountColumn, layout.lastAmountColumn);
}

}  // namespace tallis
