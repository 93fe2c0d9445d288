#pragma once
// The report command's options: what they hold, whether they make sense together, and the Report
// Options choices they stand for.
#include <optional>
#include <string>
#include <vector>

#include "core/report_request.h"
#include "platform/date.h"

namespace tallis {

struct ReportOptions {
  std::string code;
  std::string jobs;     // "all" or site and region numbers separated by commas
  std::string region;   // one region's number or name
  std::string year;     // "2027", or "current": the year of the last period ended
  std::string periods;  // "8", "1-8", or "last": the last period ended
  std::string range;
  std::string format;
  bool consolidate = false, separate = false;
  bool newPages = false, onePage = false;
  std::string name;
  std::string output;
  bool replace = false;
  bool changeDateFormat = false;
  bool pdf = false;
  bool transactions = false;  // the drill-down sheets of the records behind the figures
  std::string asOf;           // the day taken as today, YYYY-MM-DD; "" for the computer's
};

// "--periods last" and "--year current" (in any case).
bool IsLastPeriod(const std::string& periods);
bool IsCurrentYear(const std::string& year);
// The day an --as-of text names: exactly YYYY-MM-DD, a real day of a year from 1901.
std::optional<Date> AsOfDay(const std::string& text);

ReportKind KindOfCode(const std::string& code);

// Turns "8" or "1-8" into the first and last period; nothing when the text is neither.
struct PeriodSpan {
  int first = 1, last = 12;
};
std::optional<PeriodSpan> ParsePeriods(const std::string& text);

// Why the options make no sense for the report asked for (an option the report ignores, two that
// contradict each other, periods the range cannot show), or "" when they do.
std::string ReportUsageProblem(const ReportOptions& options);

// The job numbers the options name; empty for every job offered.
std::vector<std::string> NamedJobs(const ReportOptions& options);

// The Report Options dialog's choices as the options set them, over the dialog's defaults;
// `offered` are the jobs the dialog would list, `matched` the sites the options select.
ReportChoices ChoicesOfOptions(const ReportOptions& options, ReportChoices defaults,
                               const std::vector<std::string>& offered,
                               const std::vector<std::string>& matched);

}  // namespace tallis
