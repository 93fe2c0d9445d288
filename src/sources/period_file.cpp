#include "sources/period_file.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "core/named_file.h"
#include "core/report_request.h"
#include "data/query.h"
#include "platform/file_routines.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/text_codec.h"
#include "xlsx/workbook_reader.h"

namespace tallis {

namespace {
constexpr const char* kOpeningExcelTitle = "Opening Excel file";
}  // namespace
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

std::string RowsText(long long first, long long last) {
  return first == last ? "Row " + std::to_string(first)
                       : "Rows " + std::to_string(first) + " to " + std::to_string(last);
}

// The financial year, named after the calendar year it ends in, that holds the middle of a period.
int FinancialYearOfPeriod(const Period& p, int firstMonth) {
  const Date middle = DateFromDays((DaysFromDate(p.first) + DaysFromDate(p.last)) / 2);
  const int calendarYear = static_cast<int>(middle.year());
  if (firstMonth <= 1) return calendarYear;
  return static_cast<unsigned>(middle.month()) >= static_cast<unsigned>(firstMonth)
             ? calendarYear + 1
             : calendarYear;
}

// The period number a row carries: a whole number from 1 to 12, else 0.
int NumberOf(const Period& p) {
  const double number = LeadingNumber(p.cells[0]);
  return number >= 1 && number <= 12 && number == static_cast<int>(number)
             ? static_cast<int>(number)
             : 0;
}

// Whether a first cell is written as a number (a period number out of range, not a caption).
bool WrittenAsNumber(const std::string& text) {
  const size_t lead = text.find_first_not_of(' ');
  if (lead == std::string::npos) return false;
  size_t at = lead;
  if (text[at] == '-' || text[at] == '+') ++at;
  if (at < text.size() && text[at] == '.') ++at;
  return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

std::string YearText(int year, int firstMonth) {
  return std::to_string(year) + " (" + DayText(YearStart(year, firstMonth)) + " to " +
         DayText(YearEnd(year, firstMonth)) + ")";
}

// The faults of one year's periods placed by number (12 slots, rows of 0 empty): periods out of
// date order, days between them, and for a whole year a span that is not the financial year.
std::string YearFaults(const std::array<const Period*, 12>& slots, int year, int firstMonth) {
  std::string faults;
  auto fault = [&](const std::string& line) { faults += "\r\n" + line; };
  const Period* before = nullptr;
  int beforeNumber = 0;
  bool whole = true;
  for (int n = 1; n <= 12; ++n) {
    const Period* p = slots[static_cast<size_t>(n - 1)];
    if (!p) {
      whole = false;
      continue;
    }
    if (before && p->first <= before->last)
      fault("Rows " + std::to_string(before->row) + " and " + std::to_string(p->row) + ": period " +
            std::to_string(n) + " (" + DayText(p->first) + " to " + DayText(p->last) +
            ") does not come after period " + std::to_string(beforeNumber) + " (" +
            DayText(before->first) + " to " + DayText(before->last) + ")");
    else if (before && beforeNumber == n - 1 &&
             DaysFromDate(p->first) > DaysFromDate(before->last) + 1)
      fault("Rows " + std::to_string(before->row) + " and " + std::to_string(p->row) +
            ": the days from " + DayText(DateFromDays(DaysFromDate(before->last) + 1)) + " to " +
            DayText(DateFromDays(DaysFromDate(p->first) - 1)) + " are in no period");
    before = p;
    beforeNumber = n;
  }
  if (!whole || !faults.empty()) return faults;
  long long firstRow = slots[0]->row, lastRow = firstRow;
  for (const Period* p : slots) {
    firstRow = std::min(firstRow, p->row);
    lastRow = std::max(lastRow, p->row);
  }
  const Date first = slots[0]->first, last = slots[11]->last;
  auto apart = [](Date a, Date b) { return std::abs(DaysFromDate(a) - DaysFromDate(b)); };
  if (apart(first, YearStart(year, firstMonth)) > kYearSlackDays ||
      apart(last, YearEnd(year, firstMonth)) > kYearSlackDays)
    fault("Rows " + std::to_string(firstRow) + " to " + std::to_string(lastRow) +
          ": the periods run from " + DayText(first) + " to " + DayText(last) +
          ", not over the financial year " + YearText(year, firstMonth));
  return faults;
}

// Places the periods read for `year` by their numbers: the year's twelve, then the year before's
// where the workbook lists any. Every fault, one line each, empty when the periods can be used.
std::string PlaceByNumber(std::vector<Period>& periods, int year, int firstMonth) {
  std::string faults;
  auto fault = [&](const std::string& line) { faults += "\r\n" + line; };
  std::array<std::array<const Period*, 12>, 2> slots{};  // the year, the year before
  std::array<long long, 2> firstRow{}, lastRow{};
  std::vector<const Period*> otherYears;
  for (const Period& p : periods) {
    const int number = NumberOf(p);
    if (number == 0) {
      fault("Row " + std::to_string(p.row) + ": the period number \"" + p.cells[0] +
            "\" is not a whole number from 1 to 12");
      continue;
    }
    const int of = FinancialYearOfPeriod(p, firstMonth);
    if (of != year && of != year - 1) {
      otherYears.push_back(&p);
      continue;
    }
    const size_t y = of == year ? 0 : 1;
    const Period*& slot = slots[y][static_cast<size_t>(number - 1)];
    if (slot)
      fault("Rows " + std::to_string(slot->row) + " and " + std::to_string(p.row) +
            ": both are period " + std::to_string(number) + " of " + std::to_string(of));
    else
      slot = &p;
    firstRow[y] = firstRow[y] == 0 ? p.row : std::min(firstRow[y], p.row);
    lastRow[y] = std::max(lastRow[y], p.row);
  }
  if (!faults.empty()) return faults;
  if (firstRow[0] == 0) {
    // None of the year reported: the workbook is another year's.
    otherYears.clear();
    for (const Period& p : periods) otherYears.push_back(&p);
  }
  if (!otherYears.empty()) {
    // Named as the year the rows stand in for: the one reported when it has no rows, else the
    // year before.
    const int wanted = firstRow[0] == 0 ? year : year - 1;
    Date first = otherYears.front()->first, last = otherYears.front()->last;
    long long from = otherYears.front()->row, to = from;
    for (const Period* p : otherYears) {
      first = std::min(first, p->first);
      last = std::max(last, p->last);
      from = std::min(from, p->row);
      to = std::max(to, p->row);
    }
    fault(RowsText(from, to) + ": the periods run from " + DayText(first) + " to " + DayText(last) +
          ", not over the financial year " + YearText(wanted, firstMonth) +
          (wanted == year ? std::string() : " or " + YearText(year, firstMonth)));
  }
  if (!faults.empty()) return faults;
  if (firstRow[0] != 0)
    for (int n = 1; n <= 12; ++n)
      if (!slots[0][static_cast<size_t>(n - 1)])
        fault(RowsText(firstRow[0], lastRow[0]) + ": period " + std::to_string(n) + " of " +
              std::to_string(year) + " is not among them");
  if (!faults.empty()) return faults;
  faults += YearFaults(slots[0], year, firstMonth);
  if (firstRow[1] != 0) faults += YearFaults(slots[1], year - 1, firstMonth);
  if (!faults.empty()) return faults;
  std::vector<Period> placed;
  for (size_t y = 0; y < 2 && firstRow[y] != 0; ++y)
    for (const Period* p : slots[y]) {
      placed.push_back(p ? *p : Period{});
      if (!p) placed.back().origin = PeriodOrigin::Missing;
    }
  periods = std::move(placed);
  return faults;
}

}  // namespace

std::string PeriodFileMissingText(const std::string& file, int financialYear) {
  std::string text = "The OVK Period file " + file + " does not exist.\r\n \r\n";
  if (financialYear != 0)
    text += "The period workbook of the financial year " + std::to_string(financialYear) +
            " must be made before a report of that year can run: its first sheet lists the "
            "year's twelve periods under the headings Period, From and To (dd/mm/yyyy), then "
            "those of the year before.";
  return text;
}

std::string PeriodFileInvalidText() {
  return "Invalid format for OVK Period file.\r\n\r\nColumn headings required: \r\n'Period'... "
         "'From' ... 'To' \r\n";
}

namespace {

// The period rows under the heading, as written; with a financial year, also the rows whose
// number no period has but which hold days.
struct RowsRead {
  PeriodFile file;
  bool headingFound = false;
  std::vector<std::string> outOfRange;
};

Result<RowsRead> ReadRows(const std::string& path, size_t limit, int financialYear) {
  if (!FileReadable(path)) {
    // The full path: which folder.
    Failure failure(PeriodFileMissingText(path, financialYear), FaultPlace{path, {}, {}, {}, {}});
    failure.title = kFileNotFoundTitle;
    return failure;
  }
  RowsRead read;
  // The reader's own words after the program's, as the user was always told them.
  auto unreadable = [&](const Failure& failure) {
    Failure told(std::string(kErrorOccurredText) + failure.text, FaultPlace{path, {}, {}, {}, {}});
    told.where.sheet = failure.where.sheet;
    told.title = kOpeningExcelTitle;
    return told;
  };
  auto workbook = OpenWorkbook(PathFromUtf8(path));
  if (!workbook) return unreadable(workbook.failure());
  const auto sheet =
      (*workbook)->readSheet(1, 4, [&](long long rowNumber, const std::vector<std::string>& cells) {
        const std::string first = UpperText(cells[0]);
        if (first == "PERIOD") {
          read.headingFound = true;
        } else if (read.headingFound) {
          const double number = LeadingNumber(first);
          if (number > 0 && number < 13)
            read.file.periods.push_back(
                {rowNumber, {cells[0], cells[1], cells[2], cells[3]}, {}, {}});
          else if (financialYear != 0 && WrittenAsNumber(first) &&
                   (!cells[1].empty() || !cells[2].empty()))
            // A period's days under a number no period has: it would be left out unseen.
            read.outOfRange.push_back("\r\nRow " + std::to_string(rowNumber) +
                                      ": the period number \"" + cells[0] +
                                      "\" is not a whole number from 1 to 12");
        }
        return limit == 0 || read.file.periods.size() < limit;
      });
  if (!sheet) return unreadable(sheet.failure());
  return read;
}

}  // namespace

Result<PeriodFile> ReadPeriodRows(const std::string& path, size_t limit) {
  auto read = ReadRows(path, limit, 0);
  if (!read) return read.failure();
  return std::move(read->file);
}

Result<PeriodFile> ReadPeriodFile(const NamedFile& named, size_t limit, int financialYear,
                                  int firstMonth) {
  const std::string path = named.path();
  auto read = ReadRows(path, limit, financialYear);
  if (!read) return read.failure();
  PeriodFile& file = read->file;
  const FaultPlace where{path, {}, {}, {}, {}};
  // A row under a number out of range is told as such, though it leaves fewer than 12 periods.
  if (!read->headingFound || (file.periods.size() < 12 && read->outOfRange.empty())) {
    Failure failure(PeriodFileInvalidText(), where);
    failure.title = kPeriodFileInvalidTitle;
    return failure;
  }
  std::string faults;
  for (const std::string& line : read->outOfRange) faults += line;
  faults += DatePeriods(file.periods);
  if (faults.empty() && financialYear != 0)
    faults = PlaceByNumber(file.periods, financialYear, firstMonth);
  if (!faults.empty()) {
    Failure failure(
        "The OVK Period file " + named.name + " holds periods that cannot be used:" + faults,
        where);
    failure.title = kPeriodFileInvalidTitle;
    return failure;
  }
  return std::move(file);
}

}  // namespace tallis
