#pragma once
// What the three reports share for their output: the period heading, the page heading and the
// workbook being laid out.
#include <memory>
#include <string>
#include <vector>

#include "layout/report_workbook.h"
#include "platform/date.h"

namespace tallis {

inline constexpr const char* kDataFileCreatedTitle = "Data File Created";

// "from to to" in the user's order of day and month.
std::string PeriodHeading(Date from, Date to, DateOrder order);

// The workbook of one report run as it is laid out.
struct ReportOutput {
  std::unique_ptr<WorkbookWriter> book = NewReportWorkbook();
  long long row = 1;       // the next row to write
  bool wroteRows = false;  // nothing is saved until a row is written

  WorkbookWriter& workbook() { return *book; }
};

// Merges row `row` over the columns of a pair such as "AF" ("" means "FH") and centres it.
void MergeHeading(ReportOutput& out, const std::string& columnPair);

// The three heading lines from `row`: company name, title, period line; `row` moves on.
void PrintPageHeading(ReportOutput& out, const std::string& companyName, const std::string& title,
                      const std::string& periodLine, const std::string& columnPair);

std::string DataFileCreatedText(const std::string& prefix, const std::string& name,
                                const std::string& folder);

}  // namespace tallis
