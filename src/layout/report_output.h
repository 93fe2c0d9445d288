#pragma once
// The workbook of one report run as it is laid out, and where the layout has got to.
#include <memory>

#include "layout/report_workbook.h"

namespace tallis {

struct ReportOutput {
  std::unique_ptr<WorkbookWriter> book = NewReportWorkbook();
  long long row = 1;       // the next row to write
  bool wroteRows = false;  // nothing is saved until a row is written

  WorkbookWriter& workbook() { return *book; }
};

}  // namespace tallis
