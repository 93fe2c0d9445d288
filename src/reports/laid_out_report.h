#pragma once
// A report laid out but not saved, for a caller that puts several reports into one file (the
// month's pack): its workbook, the summary's tables and what needs attention, and where each
// attention item's line is.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/attention.h"
#include "layout/summary_writer.h"
#include "xlsx/workbook_writer.h"

namespace tallis {

// Where an attention item's line is in the report's workbook, in the items' order.
struct LineTarget {
  int sheet = 0;
  long long row = 0;
};

struct LaidOutReport {
  std::unique_ptr<WorkbookWriter> workbook;
  std::vector<SummaryTable> summary;  // none when the report has no summary
  AttentionList attention;
  std::vector<LineTarget> attentionLines;
  std::vector<std::string> warnings;
};

// Takes a laid-out report in place of its save.
using ReportSink = std::function<void(LaidOutReport)>;

}  // namespace tallis
