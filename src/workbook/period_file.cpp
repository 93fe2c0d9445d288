#include "workbook/period_file.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "core/app_state.h"
#include "core/report_request.h"
#include "core/ui.h"
#include "data/open_connection.h"
#include "platform/file_routines.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/text_codec.h"
#include "workbook/spreadsheet.h"
#include "workbook/workbook_reader.h"

namespace tallis {
namespace {

// The day of a "dd/mm/yyyy" text (leading blanks allowed); nothing for any other text or for a
// day that no calendar has.
std::optional<Date> RealDate(const std::string& text) {
  const size_t lead = text.find_first_not_of(' ');
  if (lead == std::string::npos) return std::nullopt;
  const std::string date = text.substr(lead);
  if (date.size() != 10 || date[2] != '/' || date[5] != '/') return std::nullopt;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (date[i] < '0' || date[i] > '9') return std::nullopt;
  const int day = std::stoi(date.substr(0, 2));
  const int month = std::stoi(date.substr(3, 2));
  const int year = std::stoi(date.substr(6, 4));
  const Date ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                 std::chrono::day(static_cast<unsigned>(day))};
  if (!ymd.ok() || year < 1900) return std::nullopt;
  return ymd;
}

// Sets each period's days; every fault of the period rows, one line each, empty when the periods
// can be used.
std::string DatePeriods(std::vector<Period>& periods) {
  std::string faults;
  auto fault = [&](const std::string& line) { faults += "\r\n" + line; };
  std::vector<const Period*> spans;
  for (Period& p : periods) {
    const std::string row = "Row " + std::to_string(p.row) + ": ";
    const auto first = RealDate(p.cells[1]);
    const auto last = RealDate(p.cells[2]);
    if (!first) fault(row + "From \"" + p.cells[1] + "\" is not a date (dd/mm/yyyy)");
    if (!last) fault(row + "To \"" + p.cells[2] + "\" is not a date (dd/mm/yyyy)");
    if (!first || !last) continue;
    p.first = *first;
    p.last = *last;
    if (p.last < p.first)
      fault(row + "the period ends (" + p.cells[2] + ") before it begins (" + p.cells[1] + ")");
    else
      spans.push_back(&p);
  }
  // Years may be listed in any order; in order of their first day, each period ends before the
  // next begins.
  std::stable_sort(spans.begin(), spans.end(),
                   [](const Period* a, const Period* b) { return a->first < b->first; });
  for (size_t i = 1; i < spans.size(); ++i)
    if (spans[i]->first <= spans[i - 1]->last)
      fault("Rows " + std::to_string(spans[i - 1]->row) + " and " + std::to_string(spans[i]->row) +
            ": the periods overlap");
  return faults;
}

// How far the periods of a year may begin or end from its calendar days (a week calendar).
constexpr std::int64_t kYearSlackDays = 7;

std::string DayText(Date d) {
  return DateText(d, DateOrder::DayFirst);
}

// Each twelve periods in file order, one financial year each from `year` back: days between them
// would be reported in no period, and a year they do not cover is not the year reported.
std::string YearFaults(const std::vector<Period>& periods, int year, int firstMonth) {
  std::string faults;
  auto fault = [&](const std::string& line) { faults += "\r\n" + line; };
  for (size_t start = 0; start < periods.size(); start += 12) {
    const size_t end = std::min(periods.size(), start + 12);
    std::vector<const Period*> block;
    for (size_t p = start; p < end; ++p) block.push_back(&periods[p]);
    std::stable_sort(block.begin(), block.end(),
                     [](const Period* a, const Period* b) { return a->first < b->first; });
    for (size_t i = 1; i < block.size(); ++i) {
      const std::int64_t after = DaysFromDate(block[i - 1]->last) + 1;
      if (DaysFromDate(block[i]->first) > after)
        fault("Rows " + std::to_string(block[i - 1]->row) + " and " +
              std::to_string(block[i]->row) + ": the days from " + DayText(DateFromDays(after)) +
              " to " + DayText(DateFromDays(DaysFromDate(block[i]->first) - 1)) +
              " are in no period");
    }
    if (block.size() < 12) continue;  // a part of a year (the budget report's last rows)
    const int named = year - static_cast<int>(start / 12);
    const Date yearFirst = YearStart(named, firstMonth), yearLast = YearEnd(named, firstMonth);
    Date first = block.front()->first, last = block.front()->last;
    long long firstRow = block.front()->row, lastRow = firstRow;
    for (const Period* p : block) {
      last = std::max(last, p->last);
      firstRow = std::min(firstRow, p->row);
      lastRow = std::max(lastRow, p->row);
    }
    auto apart = [](Date a, Date b) { return std::abs(DaysFromDate(a) - DaysFromDate(b)); };
    if (apart(first, yearFirst) > kYearSlackDays || apart(last, yearLast) > kYearSlackDays)
      fault("Rows " + std::to_string(firstRow) + " to " + std::to_string(lastRow) +
            ": the periods run from " + DayText(first) + " to " + DayText(last) +
            ", not over the financial year " + std::to_string(named) + " (" + DayText(yearFirst) +
            " to " + DayText(yearLast) + ")");
  }
  return faults;
}

}  // namespace

std::string PeriodFileMissingText(const std::string& file) {
  return "The OVK Period file " + file + " does not exist.\r\n \r\n";
}

std::string PeriodFileInvalidText() {
  return "Invalid format for OVK Period file.\r\n\r\nColumn headings required: \r\n'Period'... "
         "'From' ... 'To' \r\n";
}

PeriodFile ReadPeriodFile(AppState& state, Ui& ui, size_t limit, int financialYear) {
  PeriodFile file;
  const std::string path = state.settings.OVKPDPath + state.settings.OVKPDFile;
  if (!FileReadable(path)) {
    ui.message(PeriodFileMissingText(path), kFileNotFoundTitle);  // the full path: which folder
    return file;
  }
  bool headingFound = false;
  try {
    auto workbook = OpenWorkbook(PathFromUtf8(path));
    workbook->readSheet(1, 4, [&](long long rowNumber, const std::vector<std::string>& cells) {
      const std::string first = UpperText(cells[0]);
      if (first == "PERIOD") {
        headingFound = true;
      } else if (headingFound) {
        const double number = LeadingNumber(first);
        if (number > 0 && number < 13)
          file.periods.push_back({rowNumber, {cells[0], cells[1], cells[2], cells[3]}, {}, {}});
      }
      return limit == 0 || file.periods.size() < limit;
    });
  } catch (const std::exception& e) {
    ui.message(std::string(kErrorOccurredText) + e.what(), kOpeningExcelTitle);
    return file;
  }
  if (file.periods.size() < 12 || !headingFound) {
    ui.message(PeriodFileInvalidText(), kPeriodFileInvalidTitle);
    return file;
  }
  std::string faults = DatePeriods(file.periods);
  if (faults.empty() && financialYear != 0)
    faults = YearFaults(file.periods, financialYear, state.settings.FirstMonth);
  if (!faults.empty()) {
    ui.message("The OVK Period file " + state.settings.OVKPDFile +
                   " holds periods that cannot be used:" + faults,
               kPeriodFileInvalidTitle);
    return file;
  }
  file.valid = true;
  return file;
}

}  // namespace tallis
