#pragma once
// A scheduled run's dates: "--year current" and "--periods last" made numbers from the period
// workbook and the day taken as today, and "{year}" in the workbooks' names filled in.
#include <optional>
#include <ostream>
#include <string>

#include "app/report_arguments.h"
#include "app/run_options.h"
#include "platform/date.h"

namespace tallis {

struct AppState;
class Ui;

struct RunDates {
  RunOptions files;                // --period-file and --budget-file, perhaps with "{year}"
  std::string defaultYear;         // the year the Report Options dialog would offer
  std::optional<Date> clockToday;  // the computer's day, when the program's entry read it
};

// The options with the year and periods as numbers, the settings naming the year's period and
// budget workbooks, and a "note: " line saying what "current" and "last" stood for; nothing when
// they cannot be settled (the user was told why, on `err` or by the period workbook's reader).
std::optional<ReportOptions> DatedOptions(const ReportOptions& options, const RunDates& dates,
                                          AppState& state, Ui& ui, std::ostream& err);

}  // namespace tallis
