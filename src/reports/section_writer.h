#pragma once
// The layout step shared by the three reports: computed sections onto the worksheet under the
// page heading, with column headings, captions, amounts and totals.
#include <string>
#include <vector>

#include "engine/report_sections.h"

namespace tallis {

struct ReportOutput;

inline constexpr const char* kAmountFormat = "#,##0;(#,##0);0";

struct HeadingCell {
  int column;
  std::string text;
};
struct HeadingRow {
  std::vector<HeadingCell> cells;
  bool bold = true;
};

// How one report lays its sections out.
struct SectionLayout {
  std::string companyName, title, periodLine;
  std::string headingColumns;  // the columns the page heading is centred over, e.g. "AO"
  // The page heading over every section, or only at the top of each sheet.
  bool headingEverySection = false;
  // False: one heading and one set of column headings over all rows, without section titles.
  bool sectionTitles = true;
  bool newPages = false;  // a worksheet per section, named after its job
  std::vector<HeadingRow> columnHeadings;
  std::vector<int> valueColumns;  // the column of each amount; 0 leaves it out
  std::string percentFormat;
  int firstAmountColumn = 3, lastAmountColumn = 3;
};

void WriteSections(ReportOutput& out, const SectionLayout& layout,
                   const std::vector<ReportSection>& sections);

// The number format of a percentage cell with `decimals` decimals.
std::string PercentFormat(int decimals, bool zeroWithDecimals);

}  // namespace tallis
