#pragma once
// The layout step shared by the three reports: computed sections onto the worksheet under the
// page heading, with column headings, captions, amounts and totals.
#include <string>
#include <utility>
#include <vector>

#include "engine/report_sections.h"
#include "layout/figure_cell.h"
#include "layout/print_style.h"
#include "layout/section_formulas.h"
#include "platform/locale_format.h"
#include "xlsx/workbook_writer.h"

namespace tallis {

struct ReportOutput;

inline constexpr const char* kDocumentAuthor = "Tallis Reports";

// A column heading, right-aligned over its figures.
void WriteHeadingCell(WorkbookWriter& w, long long row, int column, const std::string& text,
                      bool bold);

struct HeadingCell {
  int column;
  std::string text;
};
struct HeadingRow {
  std::vector<HeadingCell> cells;
  bool bold = true;
};

// The lines over and under the amounts of a row of `kind` in style `underline` (1 to 5).
struct TotalBorders {
  BorderLine top = BorderLine::None, bottom = BorderLine::None;
};
TotalBorders BordersFor(int underline, RowKind kind);

// How one report lays its sections out. Every sheet starts with the page heading and the column
// headings, which print at the top of every page and stay in view when scrolling.
struct SectionLayout {
  std::string companyName, title, periodLine;
  std::string headingColumns;  // the columns the page heading is centred over, e.g. "AO"
  std::string sheetName;       // the sheet's name when all sections share one
  // False: one set of column headings over all rows, without section titles.
  bool sectionTitles = true;
  bool newPages = false;  // a worksheet per section, named after its job
  PrintOptions print;
  std::vector<HeadingRow> columnHeadings;
  std::vector<int> valueColumns;  // the column of each amount; 0 leaves it out
  // The period whose records make each amount of a detail line, for the drill-down's links: the
  // period's number, 0 for records of any period, -1 (or none given) for no link.
  std::vector<int> linkedPeriods;
  std::string percentFormat;
  int firstAmountColumn = 3, lastAmountColumn = 3;
  // Formulas: columns worked out across their row, and the column that adds up the row (0: none).
  std::vector<VarianceColumn> variances;
  int acrossTotalColumn = 0;
};

// Where a section's key rows were written, for charts over them.
struct SectionPlace {
  int sheet = 1;
  long long headingRow = 0;  // the first row of column headings
  long long incomeTotalRow = 0, grossMarginRow = 0, lastRow = 0;
  std::string jobNumber;
  // The rows of the account lines, for links to their records.
  struct DetailLine {
    long long row;
    std::string accountNumber;
  };
  std::vector<DetailLine> detailLines;
  // The rows of the lines a summary's figures come from, for links to them.
  std::vector<std::pair<LineRole, long long>> roleRows{};
  // The row of the line of `role`; the section's heading when it has none.
  long long rowOf(LineRole role) const {
    for (const auto& [r, row] : roleRows)
      if (r == role) return row;
    return headingRow;
  }
};

std::vector<SectionPlace> WriteSections(ReportOutput& out, const SectionLayout& layout,
                                        const std::vector<ReportSection>& sections);

// The number format of a percentage cell with `decimals` decimals.
std::string PercentFormat(int decimals, bool zeroWithDecimals);

// What every report's layout starts from: the page heading (the company's name, `title`,
// `periodLine`, centred over `headingColumns`), how it prints, and its percentages (a zero with
// the decimals where `zeroWithDecimals`).
SectionLayout HeadedLayout(const PrintStyle& style, const std::string& title,
                           const std::string& periodLine, const std::string& headingColumns,
                           bool zeroWithDecimals);

}  // namespace tallis
