/*
 * Gives last year's periods where the workbook lacks some. WithLastYear pads the list to 24
 * positions marked Missing, and ShiftedYear moves this year's twelve back a year. The missing
 * positions are filled as YearEarlier only when the shifted periods fill the year before's
 * financial year exactly, with no gaps, and agree with every period of it the workbook lists.
 * LastYearWarnings reads those origins for the shown periods, and PeriodsDated tells whether a
 * span of positions has days.
 */
#include "sources/last_year_periods.h"

#include <optional>

#include "core/report_request.h"

namespace tallis {
namespace {

using namespace std::chrono;

// The same day a year earlier; a month's last day stays its month's last (28 or 29 February).
std::optional<Date> YearEarlier(Date d) {
  // A month's last day keeps to the month's end: 29/02/2024 gives 28/02/2023 and 28/02/2023 gives
  // 29/02/2022, instead of failing or moving into March.
  const year_month_day_last monthEnd(d.year(), month_day_last(d.month()));
  if (d == Date(monthEnd))
    return Date(year_month_day_last(d.year() - years(1), monthEnd.month_day_last()));
  const Date earlier(d.year() - years(1), d.month(), d.day());
  if (!earlier.ok()) return std::nullopt;
  return earlier;
}

// This year's twelve a year earlier, when that is exactly the year before: this year's periods
// are its financial year to the day, and a year earlier they tile the year before to the day.
std::optional<std::array<std::pair<Date, Date>, 12>> ShiftedYear(const std::vector<Period>& periods,
                                                                 int year, int firstMonth) {
  // With fewer than twelve of this year there is nothing whole to shift.
  if (periods.size() < 12) return std::nullopt;
  if (periods[0].first != YearStart(year, firstMonth) ||
      periods[11].last != YearEnd(year, firstMonth))
    return std::nullopt;
  std::array<std::pair<Date, Date>, 12> shifted;
  for (size_t k = 0; k < 12; ++k) {
    const auto first = YearEarlier(periods[k].first), last = YearEarlier(periods[k].last);
    // A shifted period that has no day or that ends before it begins leaves the whole year
    // unshifted.
    if (!first || !last || *last < *first) return std::nullopt;
    shifted[k] = {*first, *last};
    // Each shifted period must begin the day after the one before it ends, so no day falls into a
    // gap or into two periods.
    if (k > 0 && DaysFromDate(*first) != DaysFromDate(shifted[k - 1].second) + 1)
      return std::nullopt;
  }
  // The bounds of this year were checked before the shift, and the shifted year must still land
  // exactly on the year before's bounds.
  if (shifted[0].first != YearStart(year - 1, firstMonth) ||
      shifted[11].second != YearEnd(year - 1, firstMonth))
    return std::nullopt;
  // The year before's own rows, where the workbook has any, must say the same.
  for (size_t k = 0; k < 12 && 12 + k < periods.size(); ++k) {
    const Period& listed = periods[12 + k];
    if (listed.origin == PeriodOrigin::Workbook &&
        (listed.first != shifted[k].first || listed.last != shifted[k].second))
      return std::nullopt;
  }
  return shifted;
}

// "1", "1 to 5", "1 to 5, 8 and 10".
std::string NumbersText(const std::vector<int>& numbers) {
  std::vector<std::string> runs;
  for (size_t i = 0; i < numbers.size();) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    // A run of only two is split, so {1,2,3,5,6} gives "1 to 3", "5" and "6", joined as "1 to 3, 5
    // and 6".
    if (j <= i + 1) j = i;  // two in a row read better as "1 and 2"
    runs.push_back(j == i ? std::to_string(numbers[i])
                          : std::to_string(numbers[i]) + " to " + std::to_string(numbers[j]));
    i = j + 1;
  }
  std::string text;
  for (size_t r = 0; r < runs.size(); ++r)
    text += (r == 0 ? "" : r + 1 == runs.size() ? " and " : ", ") + runs[r];
  return text;
}

}  // namespace

std::vector<Period> WithLastYear(const std::vector<Period>& periods, int year, int firstMonth) {
  std::vector<Period> all = periods;
  // A list shorter than twelve comes back as it is, with no year-before positions.
  if (all.size() < 12) return all;
  // Positions past 24 are dropped, and new ones start Missing so that ShiftedYear and the fill
  // below can tell them apart.
  all.resize(24);
  for (size_t k = periods.size(); k < 24; ++k) all[k].origin = PeriodOrigin::Missing;
  const auto shifted = ShiftedYear(all, year, firstMonth);
  if (!shifted) return all;
  for (size_t k = 0; k < 12; ++k) {
    Period& p = all[12 + k];
    // Rows the workbook listed are kept as read.
    if (p.origin != PeriodOrigin::Missing) continue;
    p.origin = PeriodOrigin::YearEarlier;
    p.first = (*shifted)[k].first;
    p.last = (*shifted)[k].second;
  }
  return all;
}

// Positions are inclusive. An end past the list gives false, and first greater than last gives
// true.
bool PeriodsDated(const std::vector<Period>& periods, size_t first, size_t last) {
  if (last >= periods.size()) return false;
  for (size_t p = first; p <= last; ++p)
    if (periods[p].origin == PeriodOrigin::Missing) return false;
  return true;
}

std::vector<std::string> LastYearWarnings(const std::vector<Period>& periods,
                                          const std::array<bool, 12>& shown, int year,
                                          const std::string& workbook, DateOrder order) {
  std::vector<int> earlier, missing;
  Date from{}, to{};
  for (size_t k = 0; k < 12; ++k) {
    if (!shown[k]) continue;
    // Positions beyond the list count as Missing.
    const PeriodOrigin origin =
        12 + k < periods.size() ? periods[12 + k].origin : PeriodOrigin::Missing;
    if (origin == PeriodOrigin::Missing) missing.push_back(static_cast<int>(k) + 1);
    if (origin != PeriodOrigin::YearEarlier) continue;
    // The span runs from the first shown shifted period to the last, so any listed period between
    // them falls inside the quoted dates.
    if (earlier.empty()) from = periods[12 + k].first;
    to = periods[12 + k].last;
    earlier.push_back(static_cast<int>(k) + 1);
  }
  const std::string last = std::to_string(year - 1);
  std::vector<std::string> warnings;
  // A missing period outranks shifted ones, so only one warning is ever given.
  if (!missing.empty())
    warnings.push_back("The period workbook " + workbook + " does not list period" +
                       (missing.size() > 1 ? "s " : " ") + NumbersText(missing) + " of " + last +
                       ", and this year's periods do not give their days exactly: last year's "
                       "figures are left empty and headed \"" +
                       kNotAvailableHeading + "\".");
  else if (!earlier.empty())
    warnings.push_back("The period workbook " + workbook + " does not list period" +
                       (earlier.size() > 1 ? "s " : " ") + NumbersText(earlier) + " of " + last +
                       ": last year's figures are read from the company file for this year's "
                       "periods a year earlier (" +
                       DateText(from, order) + " to " + DateText(to, order) + ").");
  return warnings;
}

}  // namespace tallis
