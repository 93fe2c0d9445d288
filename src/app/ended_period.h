#pragma once
// "--periods last" and "--year current": the last period of the period workbook that has ended
// on or before a given day, and the financial year that holds it.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/date.h"
#include "workbook/period_file.h"

namespace tallis {

// The financial year, named after the calendar year it ends in, that holds `day`.
int FinancialYearOf(Date day, int firstMonth);

// The number of the last of a year's periods (the workbook's first twelve, in file order) whose
// last day is on or before `today`; 0 when none has ended.
int LastEndedPeriod(const std::vector<Period>& periods, Date today);

struct EndedPeriod {
  int year = 0;
  int number = 0;  // 1 to 12
  Date first{}, last{};
};

// No period of `year`'s workbook had ended: its first ends on `firstEnds`.
struct NoPeriodEnded {
  int year = 0;
  Date firstEnds{};
};

// The workbook of a year could not be read; its reader has told the user why.
struct PeriodsUnread {};

using EndedPeriodAnswer = std::variant<EndedPeriod, NoPeriodEnded, PeriodsUnread>;

// The periods of the workbook read for a financial year, or nothing (the user was told why).
using ReadYearPeriods = std::function<std::optional<std::vector<Period>>(int year)>;

struct EndedPeriodQuestion {
  std::optional<int> year;  // the year given; nothing for the year holding today's period
  bool
      yearHasItsOwnWorkbook{};  // the workbook's name follows the year: the year before has its own
  int firstMonth = 1;
  Date today{};
};

// The last period ended by `today`. For the current year, the financial year holding today is
// tried first; when none of its periods has ended yet (its first weeks), the year before, whose
// last period then has, when that year has a workbook of its own.
EndedPeriodAnswer FindEndedPeriod(const EndedPeriodQuestion& question, const ReadYearPeriods& read);

// "no period of 2027 has ended by 10/04/2026 (its period 1 ends on 28/04/2026)".
std::string NoPeriodEndedText(const NoPeriodEnded& none, Date today, DateOrder order);

// "period 8 of 2027, 28/10/2026 to 24/11/2026".
std::string EndedPeriodText(const EndedPeriod& period, DateOrder order);

}  // namespace tallis
