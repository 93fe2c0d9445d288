/*
 * Writes the bold heading lines at the top of a report sheet, each merged and centred over a
 * column pair, and formats a from-to period text.
 */
#include "layout/page_heading.h"

#include "xlsx/cell_name.h"

namespace tallis {
std::string PeriodHeading(Date from, Date to, DateOrder order) {
  return DateText(from, order) + " to " + DateText(to, order);
}

void MergeHeading(ReportOutput& out, const std::string& pair) {
  // An empty pair means F to H; the merge runs from the pair's first letter to its last.
  const std::string columns = pair.empty() ? "FH" : pair;
  const int first = ColumnNumber(columns.substr(0, 1));
  const int last = ColumnNumber(columns.substr(columns.size() - 1));
  out.workbook().mergeCentre(out.row, first, last);
}

void PrintPageHeading(ReportOutput& out, const std::string& companyName, const std::string& title,
                      const std::string& periodLine, const std::string& pair) {
  WorkbookWriter& w = out.workbook();
  // The text goes in the pair's first column, where the merge begins.
  const int column = ColumnNumber(pair.empty() ? "F" : pair.substr(0, 1));
  struct Line {
    const std::string& text;
    double size;
    std::uint32_t color;
  } lines[] = {{companyName, 12, kColorBlue}, {title, 11, kColorRed}, {periodLine, 11, 0}};
  for (const auto& line : lines) {
    // An empty period line is skipped, so only two rows are written and out.row moves on once per
    // line.
    if (&line == &lines[2] && periodLine.empty()) continue;  // reports without a period line
    w.setText(out.row, column, line.text);
    w.setBold(out.row, column);
    w.setSize(out.row, column, line.size);
    // A colour of 0 leaves the default colour.
    if (line.color) w.setColor(out.row, column, line.color);
    MergeHeading(out, pair);
    ++out.row;
  }
}

}  // namespace tallis
