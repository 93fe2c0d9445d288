#pragma once
// What the three reports share for their output: the report dates, the heading, amount text, the
// sort, and the end-of-report clean-up.
#include <string>
#include <vector>

#include "workbook/spreadsheet.h"

namespace tallis {

struct AppState;
struct Settings;
class Ui;

inline constexpr const char* kDataFileCreatedTitle = "Data File Created";

struct ReportDates {
  std::string ODBCFromDate;  // yyyy-mm-dd
  std::string ODBCToDate;
  std::string PeriodHeading;
  int MonthsInRange = 0;
};

// Reads the date texts by the date order (dd/mm/yyyy for "DMY", else mm/dd/yyyy).
ReportDates MakeReportDates(AppState& state, Ui& ui, const std::string& fromText,
                            const std::string& toText);

struct FormattedAmount {
  std::string text;
  bool negative = false;
};
// Amount text for text files and print, as the original laid it out.
FormattedAmount FormatAmount(const std::string& value, int decimals, int width, int defaultWidth,
                             bool dollar, const std::string& prefix);

// Sorts keys[first..last] (0-based, inclusive); order "" or "A" ascending, else descending.
void QuickSort(std::vector<std::string>& keys, long long first, long long last,
               const std::string& order = "A");

struct PageLengths {
  int portrait, landscape, bodyFont;
};
// The printed page lengths: from the settings, or from the body font when PTLines is 0.
PageLengths PageLengthsFor(const Settings& settings);

// The output of one report run.
struct ReportOutput {
  SpreadsheetOutput sheet;
  long long ExcelRow = 1;
  bool ReportDone = false;
  bool Answer = false;
  std::string prefix;       // "An Excel" or "A Text"
  std::string createdFile;  // the full path once saved

  WorkbookWriter& workbook() { return *sheet.ExcelWorkbook; }
};

// Merges row ExcelRow over the columns of a pair such as "AF" ("" means "FH") and centres it.
void MergeHeading(ReportOutput& out, const std::string& columnPair);

// The three heading lines from row ExcelRow: company name, title, period line; ExcelRow moves on.
void PrintPageHeading(ReportOutput& out, const std::string& companyName, const std::string& title,
                      const std::string& periodLine, const std::string& columnPair);

std::string DataFileCreatedText(const std::string& prefix, const std::string& name,
                                const std::string& folder);

// The clean-up every report ends with: saves, announces and opens the file when a line was
// written; otherwise does nothing visible.
void EndReport(AppState& state, Ui& ui, ReportOutput& out);

}  // namespace tallis
