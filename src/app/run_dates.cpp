/*
 * Settles "--year current" and "--periods last" into numbers and points the settings at the chosen
 * year's period and budget workbooks. When neither word is given, the options come back unchanged
 * after switching the files to the named year. Otherwise FindEndedPeriod is given the day and a
 * callback that switches the files to a year and reads that year's periods. Its answer is a
 * missing workbook, no period ended, another failure or an ended period. Only the last of these
 * gives options back, with the settings left naming the files of the ended period's year.
 */
#include "app/run_dates.h"

#include <algorithm>

#include "app/ended_period.h"
#include "core/app_state.h"
#include "core/named_file.h"
#include "core/ui.h"
#include "platform/file_routines.h"
#include "platform/numeric_text.h"
#include "reports/read_feedback.h"
#include "sources/period_file.h"

namespace tallis {
namespace {

// A report reads the year's twelve periods.
constexpr size_t kYearPeriods = 12;

// The year a text names, or 0.
int YearOfText(const std::string& text) {
  // Only whole numbers from 1901 to 9998 count: "2027" gives 2027, while "2027.5", "1900" and text
  // with no leading number give 0.
  const double number = LeadingNumber(text);
  return number >= 1901 && number <= 9998 && number == static_cast<int>(number)
             ? static_cast<int>(number)
             : 0;
}

}  // namespace

std::optional<ReportOptions> DatedOptions(const ReportOptions& o, const RunDates& dates,
                                          AppState& state, Ui& ui, std::ostream& err) {
  const bool last = IsLastPeriod(o.periods), current = IsCurrentYear(o.year);
  const bool followsYear = FollowsYear(dates.files.periodFile);
  Settings& settings = state.settings;
  auto useYear = [&](int year) { UseFilesOfYear(settings, dates.files, year); };
  // With --year current there is no named year. Otherwise an empty --year falls back to the year
  // the dialog would offer.
  const int namedYear = current ? 0 : YearOfText(o.year.empty() ? dates.defaultYear : o.year);
  if (!last && !current) {
    // A year the dialog's check refuses is told there; the name stays as given until then.
    if (namedYear != 0) useYear(namedYear);
    return o;
  }
  // --periods last needs a year to look in, whether named or current.
  if (!current && namedYear == 0) {
    err << "error: no financial year to find the last period in: give --year\n";
    return std::nullopt;
  }
  // An --as-of text that is not a real day gives nothing, and so does a missing computer day; both
  // end in the same error.
  const std::optional<Date> today = o.asOf.empty() ? dates.clockToday : AsOfDay(o.asOf);
  if (!today) {
    err << "error: no day to take as today: give --as-of YYYY-MM-DD\n";
    return std::nullopt;
  }
  EndedPeriodQuestion question;
  // For --year current the year is left unset, so the finder chooses the year from the day.
  if (!current) question.year = namedYear;
  question.yearHasItsOwnWorkbook = followsYear;
  question.firstMonth = settings.FirstMonth;
  question.today = *today;
  auto periodFile = [&] { return settings.OVKPDPath + settings.OVKPDFile; };
  // Each year the finder asks about switches the settings' files to that year first, so the file
  // read and the file named in later messages match.
  const auto answer = FindEndedPeriod(question, [&](int year) -> YearPeriods {
    useYear(year);
    // Told by the caller: in a new year's first weeks the year before may answer instead.
    if (!FileReadable(periodFile())) return WorkbookMissing{year};
    auto file = ReadPeriodFile(NamedFile{settings.OVKPDPath, settings.OVKPDFile}, kYearPeriods,
                               year, settings.FirstMonth);
    if (!file) {
      ShowFailure(ui, file.failure());
      return PeriodsUnread{};
    }
    // A workbook holding more than twelve periods is cut to the first twelve.
    file->periods.resize(std::min<size_t>(file->periods.size(), kYearPeriods));
    return std::move(file->periods);
  });
  if (const auto* missing = std::get_if<WorkbookMissing>(&answer)) {
    useYear(missing->year);
    ui.message(PeriodFileMissingText(periodFile(), missing->year), kFileNotFoundTitle);
    return std::nullopt;
  }
  if (const auto* none = std::get_if<NoPeriodEnded>(&answer)) {
    useYear(none->year);
    err << "error: " << NoPeriodEndedText(*none, *today, state.dateOrder)
        << " in the period workbook " << settings.OVKPDPath << settings.OVKPDFile << "\n";
    return std::nullopt;
  }
  const auto* ended = std::get_if<EndedPeriod>(&answer);
  // Any other answer ends the run; a failed read was already shown by ShowFailure.
  if (!ended) {
    // A workbook named for one year was read for the year holding the day.
    if (current && !followsYear)
      err << "note: --year current reads the period workbook of the year holding the day: name "
             "each year's workbook with its year and pass --period-file with {year}, such as "
             "'OVKPD{year}.xlsx'\n";
    return std::nullopt;
  }
  // A missing workbook for the next year is only a warning; the report still runs for the ended
  // period.
  if (ended->nextWorkbookMissing != 0) {
    useYear(ended->nextWorkbookMissing);
    ui.message(NextWorkbookNeededText(ended->nextWorkbookMissing, periodFile()), {}, Buttons::Ok,
               Icon::Exclamation);
  }
  useYear(ended->year);
  err << "note: " << EndedPeriodText(*ended, state.dateOrder) << "\n";
  ReportOptions dated = o;
  dated.year = std::to_string(ended->year);
  // Only --periods last replaces the periods. With --year current alone, the periods stay as
  // given.
  if (last) dated.periods = std::to_string(ended->number);
  return dated;
}

}  // namespace tallis
