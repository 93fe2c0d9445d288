#pragma once
// What the three reports share for their output: the report dates, the heading, amount text, the
// sort, and the end-of-report clean-up.
#include <string>
#include <vector>

#include "platform/date.h"
#include "reports/output_file.h"
#include "workbook/spreadsheet.h"

namespace tallis {

struct AppState;
struct Settings;
class Ui;

inline constexpr const char* kDataFileCreatedTitle = "Data File Created";

struct ReportDates {
  Date from, to;
  std::string PeriodHeading;  // "from to to" in the user's date order
  int MonthsInRange = 0;
};

// The dates of a report over [from, to]; with DebugMode "ON" they are shown first.
ReportDates MakeReportDates(AppState& state, Ui& ui, Date from, Date to);

struct PageLengths {
  int portrait, landscape, bodyFont;
};
// The printed page lengths: from the settings, or from the body font when PTLines is 0.
PageLengths PageLengthsFor(const Settings& settings);

// The output of one report run.
struct ReportOutput {
  SpreadsheetOutput sheet;
  long long row = 1;       // the next row to write
  bool wroteRows = false;  // nothing is saved until a row is written
  bool Answer = false;
  FileKind kind = FileKind::Workbook;  // the workbook, or a PDF of its printed pages
  std::string prefix;                  // "An Excel", "A PDF" or "A Text"
  std::string createdFile;             // the full path once saved
  std::vector<std::string> warnings;   // told when met, and again with the file created

  WorkbookWriter& workbook() { return *sheet.ExcelWorkbook; }
};

// Merges row `row` over the columns of a pair such as "AF" ("" means "FH") and centres it.
void MergeHeading(ReportOutput& out, const std::string& columnPair);

// The three heading lines from `row`: company name, title, period line; `row` moves on.
void PrintPageHeading(ReportOutput& out, const std::string& companyName, const std::string& title,
                      const std::string& periodLine, const std::string& columnPair);

std::string DataFileCreatedText(const std::string& prefix, const std::string& name,
                                const std::string& folder);

// The clean-up every report ends with: saves, announces and opens the file when a line was
// written; otherwise does nothing visible.
void EndReport(AppState& state, Ui& ui, ReportOutput& out);

}  // namespace tallis
