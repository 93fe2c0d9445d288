#include "app/ended_period.h"

#include <algorithm>

namespace tallis {

int FinancialYearOf(Date day, int firstMonth) {
  const int calendarYear = static_cast<int>(day.year());
  if (firstMonth <= 1) return calendarYear;
  return static_cast<unsigned>(day.month()) >= static_cast<unsigned>(firstMonth) ? calendarYear + 1
                                                                                 : calendarYear;
}

int LastEndedPeriod(const std::vector<Period>& periods, Date today) {
  int last = 0;
  const size_t count = std::min<size_t>(periods.size(), 12);
  for (size_t p = 0; p < count; ++p)
    if (periods[p].last <= today) last = static_cast<int>(p) + 1;
  return last;
}

namespace {

// The year's answer from its periods, read once.
EndedPeriodAnswer AnswerOfYear(int year, const ReadYearPeriods& read, Date today) {
  const auto periods = read(year);
  if (!periods) return PeriodsUnread{};
  const int number = LastEndedPeriod(*periods, today);
  if (number == 0) return NoPeriodEnded{year, periods->empty() ? Date{} : periods->front().last};
  const Period& p = (*periods)[static_cast<size_t>(number - 1)];
  return EndedPeriod{year, number, p.first, p.last};
}

}  // namespace

EndedPeriodAnswer FindEndedPeriod(const EndedPeriodQuestion& q, const ReadYearPeriods& read) {
  if (q.year) return AnswerOfYear(*q.year, read, q.today);
  const int holdingToday = FinancialYearOf(q.today, q.firstMonth);
  EndedPeriodAnswer answer = AnswerOfYear(holdingToday, read, q.today);
  if (!std::holds_alternative<NoPeriodEnded>(answer) || !q.yearHasItsOwnWorkbook) return answer;
  EndedPeriodAnswer before = AnswerOfYear(holdingToday - 1, read, q.today);
  // The year before without an ended period is odd data: what is told is the year holding today.
  return std::holds_alternative<NoPeriodEnded>(before) ? answer : before;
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
