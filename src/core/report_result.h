#pragma once
// What came of running a report: the file written, or why none was, and the warnings the user
// was shown on the way.
#include <optional>
#include <string>
#include <vector>

#include "core/report_request.h"

namespace tallis {

enum class ReportStop {
  NothingToWrite,       // stopped before a row was written; the user was told why
  SaveFailed,           // the workbook or PDF could not be written, or a replace was declined
  JobBudgetsDenied,     // this user may not read the company file's job budgets
  TooManyTransactions,  // more records than the drill-down sheets take; the user was told
};

struct ReportResult {
  std::optional<std::string> written;  // the full path of the file written
  OutputKind kind = OutputKind::Workbook;
  std::optional<ReportStop> stop;
  bool handedOver = false;  // laid out and handed to the caller's sink, not saved
  std::vector<std::string> warnings;
};

}  // namespace tallis
