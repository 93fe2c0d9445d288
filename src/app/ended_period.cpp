/*
 * Answers which period of the period workbook has last ended. FindEndedPeriod picks the financial
 * year, asks the caller's `read` callback for that year's periods and turns them into one of the
 * four answers of EndedPeriodAnswer, and the three text functions word those answers for the user.
 * `read` is called once for a given year and at most twice for the current one: the year holding
 * today, then the year before. The year before is tried only when each year has a workbook of its
 * own.
 */
#include "app/ended_period.h"

#include <algorithm>

namespace tallis {

// For example, with firstMonth 7 both 15 August 2025 and 15 March 2026 fall in financial year
// 2026, while 15 July 2026 falls in 2027; a firstMonth of 1 or less means the calendar year.
int FinancialYearOf(Date day, int firstMonth) {
  const int calendarYear = static_cast<int>(day.year());
  if (firstMonth <= 1) return calendarYear;
  return static_cast<unsigned>(day.month()) >= static_cast<unsigned>(firstMonth) ? calendarYear + 1
                                                                                 : calendarYear;
}

// Every period is checked and the highest-numbered one that has ended wins, so the result does not
// depend on the order of the periods. For example, with periods ending 28 April and 26 May and
// today 26 May, the answer is 1.
int LastEndedPeriod(const std::vector<Period>& periods, Date today) {
  int last = 0;
  const size_t count = std::min<size_t>(periods.size(), 12);
  for (size_t p = 0; p < count; ++p)
    if (periods[p].last < today) last = static_cast<int>(p) + 1;
  return last;
}

namespace {

EndedPeriodAnswer AnswerOfPeriods(int year, const std::vector<Period>& periods, Date today) {
  const int number = LastEndedPeriod(periods, today);
  // With no periods at all, firstEnds stays a default Date.
  if (number == 0) return NoPeriodEnded{year, periods.empty() ? Date{} : periods.front().last};
  const Period& p = periods[static_cast<size_t>(number - 1)];
  return EndedPeriod{year, number, p.first, p.last, 0};
}

// The year's answer from its periods, read once.
EndedPeriodAnswer AnswerOfYear(int year, const ReadYearPeriods& read, Date today) {
  const YearPeriods periods = read(year);
  if (const auto* missing = std::get_if<WorkbookMissing>(&periods)) return *missing;
  if (std::holds_alternative<PeriodsUnread>(periods)) return PeriodsUnread{};
  return AnswerOfPeriods(year, std::get<std::vector<Period>>(periods), today);
}

// The year holding today has no workbook yet: the year before answers while no period of the new
// year can have ended, and the run is told that the new year's workbook is needed.
EndedPeriodAnswer AnswerBeforeMissing(const WorkbookMissing& missing, const ReadYearPeriods& read,
                                      Date today) {
  // The year before stands in only when it has all twelve periods. Past its period 12 it stands in
  // only within the grace days. For example, with its year ending 30 June, today 20 July is 20
  // days on, so period 12 is answered and flagged, while 5 August is 36 days on, so the missing
  // workbook is returned.
  const YearPeriods before = read(missing.year - 1);
  if (std::holds_alternative<PeriodsUnread>(before)) return PeriodsUnread{};
  const auto* periods = std::get_if<std::vector<Period>>(&before);
  if (!periods || periods->size() < 12) return missing;
  EndedPeriodAnswer answer = AnswerOfPeriods(missing.year - 1, *periods, today);
  auto* ended = std::get_if<EndedPeriod>(&answer);
  // NoPeriodEnded in the year before gives no period to report either, so the missing workbook is
  // what is told.
  if (!ended) return missing;
  const Date yearLast = (*periods)[11].last;
  if (ended->number == 12 && DaysFromDate(today) - DaysFromDate(yearLast) > kNextWorkbookGraceDays)
    return missing;
  ended->nextWorkbookMissing = missing.year;
  return answer;
}

}  // namespace

EndedPeriodAnswer FindEndedPeriod(const EndedPeriodQuestion& q, const ReadYearPeriods& read) {
  // A year that is named is answered on its own, with no fallback to the year before.
  if (q.year) return AnswerOfYear(*q.year, read, q.today);
  const int holdingToday = FinancialYearOf(q.today, q.firstMonth);
  EndedPeriodAnswer answer = AnswerOfYear(holdingToday, read, q.today);
  if (!q.yearHasItsOwnWorkbook) return answer;
  if (const auto* missing = std::get_if<WorkbookMissing>(&answer))
    return AnswerBeforeMissing(*missing, read, q.today);
  // An ended period or an unread workbook of the year holding today is final; only NoPeriodEnded
  // goes on to the year before.
  if (!std::holds_alternative<NoPeriodEnded>(answer)) return answer;
  EndedPeriodAnswer before = AnswerOfYear(holdingToday - 1, read, q.today);
  // The year before without an ended period is odd data: what is told is the year holding today.
  return std::holds_alternative<NoPeriodEnded>(before) ? answer : before;
}

std::string NextWorkbookNeededText(int year, const std::string& file) {
  return "The period workbook of " + std::to_string(year) + " (" + file +
         ") is not made yet, so the last period of " + std::to_string(year - 1) +
         " is reported: make it before the first period of " + std::to_string(year) +
         " ends, or the next run stops.";
}

std::string NoPeriodEndedText(const NoPeriodEnded& none, Date today, DateOrder order) {
  return "no period of " + std::to_string(none.year) + " has ended by " + DateText(today, order) +
         " (its period 1 ends on " + DateText(none.firstEnds, order) + ")";
}

std::string EndedPeriodText(const EndedPeriod& p, DateOrder order) {
  return "period " + std::to_string(p.number) + " of " + std::to_string(p.year) + ", " +
         DateText(p.first, order) + " to " + DateText(p.last, order);
}

}  // namespace tallis
