/*
 * Builds the pieces every report's output shares: the period dates and their heading text, the
 * printed page lengths, the three-line page heading merged over a column pair, and the closing
 * step that saves, announces and opens the file. PrintPageHeading writes from out.row and moves it
 * on, merging each line through MergeHeading. EndReport comes last: it saves only when wroteRows
 * is set, and it resets the workbook, so out.workbook() must not be called after it.
 */
#include "reports/report_writer.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/app_state.h"
#include "core/ui.h"
#include "platform/local_time.h"
#include "platform/numeric_text.h"
#include "reports/pdf_output.h"

namespace tallis {
ReportDates MakeReportDates(AppState& state, Ui& ui, Date from, Date to) {
  ReportDates d;
  d.from = from;
  d.to = to;
  d.PeriodHeading = DateText(from, state.dateOrder) + " to " + DateText(to, state.dateOrder);
  const int fromMonth = static_cast<int>(static_cast<unsigned>(from.month()));
  const int toMonth = static_cast<int>(static_cast<unsigned>(to.month()));
  // Only the calendar months are compared and the year is ignored: March to May gives 5-3+1 = 3,
  // and November to February gives 2-11+13 = 4, so a range longer than twelve months counts as
  // fewer.
  d.MonthsInRange = toMonth >= fromMonth ? toMonth - fromMonth + 1 : toMonth - fromMonth + 13;
  if (state.settings.DebugMode == "ON")
    ui.message("sODBCFromDate = " + IsoDateText(from) + " sODBCToDate = " + IsoDateText(to) +
               "\r\n");
  return d;
}

PageLengths PageLengthsFor(const Settings& s) {
  // A BodyFont of 0 is taken as 9.
  PageLengths p{s.PTLines, s.LSLines, s.BodyFont == 0 ? 9 : s.BodyFont};
  // With PTLines 0, a body font of 8, 9 or 10 picks fixed lengths (font 9 gives 70 portrait and 53
  // landscape); any other font keeps the settings' values.
  if (s.PTLines == 0) {
    if (p.bodyFont == 8) p = {75, 58, 8};
    if (p.bodyFont == 9) p = {70, 53, 9};
    if (p.bodyFont == 10) p = {65, 48, 10};
  }
  return p;
}

void MergeHeading(ReportOutput& out, const std::string& pair) {
  // An empty pair means "FH"; only the first and last characters count, so a one-letter pair
  // merges a single column.
  const std::string columns = pair.empty() ? "FH" : pair;
  const int first = ColumnNumber(columns.substr(0, 1));
  const int last = ColumnNumber(columns.substr(columns.size() - 1));
  out.workbook().mergeCentre(out.row, first, last);
}

void PrintPageHeading(ReportOutput& out, const std::string& companyName, const std::string& title,
                      const std::string& periodLine, const std::string& pair) {
  WorkbookWriter& w = out.workbook();
  const int column = ColumnNumber(pair.empty() ? "F" : pair.substr(0, 1));
  struct Line {
    const std::string& text;
    double size;
    std::uint32_t color;
  } lines[] = {{companyName, 12, kColorBlue}, {title, 11, kColorRed}, {periodLine, 11, 0}};
  for (const auto& line : lines) {
    // Without a period line only two rows are written and out.row advances by two.
    if (&line == &lines[2] && periodLine.empty()) continue;  // reports without a period line
    w.setText(out.row, column, line.text);
    w.setBold(out.row, column);
    w.setSize(out.row, column, line.size);
    // A colour of 0 leaves the cell's default colour.
    if (line.color) w.setColor(out.row, column, line.color);
    MergeHeading(out, pair);
    ++out.row;
  }
}

std::string DataFileCreatedText(const std::string& prefix, const std::string& name,
                                const std::string& folder) {
  return prefix + " file has been created as follows:\r\n\r\nFile Name   " + name +
         "\r\n\r\nFolder         " + folder + "\r\n\r\n";
}

void EndReport(AppState& state, Ui& ui, ReportOutput& out) {
  ui.progressHide();
  Settings& s = state.settings;
  // Nothing is saved unless the output goes to a file and a row was written; with ExcelFile 0 no
  // save happens here and Answer is simply set true.
  if (state.OutputToFile && out.wroteRows) {
    if (s.ExcelFile != 0 && out.kind == FileKind::Pdf) {
      out.prefix = "A PDF";
      out.Answer = SavePdf(out.sheet, state, ui, s.OutputFilePath, s.OutputFileName, LocalToday());
    } else if (s.ExcelFile != 0) {
      out.prefix = "An Excel";
      out.Answer = SaveWorkbook(out.sheet, state, ui, s.OutputFilePath, s.OutputFileName);
    } else {
      out.prefix = "A Text";
      out.Answer = true;
    }
  }
  // The workbook is released whether or not it was saved.
  out.sheet.ExcelWorkbook.reset();
  if (out.Answer && out.wroteRows) {
    out.createdFile = s.OutputFilePath + s.OutputFileName;
    // A warning met on the way is said again last, where a scheduled run's log ends.
    std::string text = DataFileCreatedText(out.prefix, s.OutputFileName, s.OutputFilePath);
    for (const auto& warning : out.warnings) text += "Warning: " + warning + "\r\n";
    ui.message(text, kDataFileCreatedTitle, Buttons::Ok);
  }
  // Only an Excel or PDF file that saved successfully is opened.
  if (s.ExcelFile != 0 && out.wroteRows && out.Answer)
    ui.openDocument(s.OutputFilePath + s.OutputFileName);
}

}  // namespace tallis
