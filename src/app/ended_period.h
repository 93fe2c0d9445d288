#pragma once
// "--periods last" and "--year current": the last period of the period workbook that has ended
// before a given day, and the financial year that holds it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/date.h"
#include "sources/period_file.h"

namespace tallis {

// The financial year, named after the calendar year it ends in, that holds `day`.
int FinancialYearOf(Date day, int firstMonth);

// The number of the last of a year's periods (the first twelve, by number) whose last day is
// before `today`: on its own last day a period is still open. 0 when none has ended.
int LastEndedPeriod(const std::vector<Period>& periods, Date today);

struct EndedPeriod {
  int year = 0;
  int number = 0;  // 1 to 12
  Date first{}, last{};
  // The year holding today whose workbook is not made yet, when the period is its year before's.
  int nextWorkbookMissing = 0;
};

// No period of `year`'s workbook had ended: its first ends on `firstEnds`.
struct NoPeriodEnded {
  int year = 0;
  Date firstEnds{};
};

// The workbook of a year could not be read; its reader has told the user why.
struct PeriodsUnread {};

// The workbook of a year is not there (nobody has been told yet).
struct WorkbookMissing {
  int year = 0;
};

using EndedPeriodAnswer = std::variant<EndedPeriod, NoPeriodEnded, PeriodsUnread, WorkbookMissing>;

// The periods of the workbook read for a financial year, or why there are none.
using YearPeriods = std::variant<std::vector<Period>, PeriodsUnread, WorkbookMissing>;
using ReadYearPeriods = std::function<YearPeriods(int year)>;

// How long after the last day of a year its successor's workbook may still be missing: no period
// is shorter than four weeks, so none of the new year can have ended by then.
inline constexpr std::int64_t kNextWorkbookGraceDays = 28;

struct EndedPeriodQuestion {
  std::optional<int> year;  // the year given; nothing for the year holding today's period
  bool
      yearHasItsOwnWorkbook{};  // the workbook's name follows the year: the year before has its own
  int firstMonth = 1;
  Date today{};
};

// The last period ended by `today`. For the current year, the financial year holding today is
// tried first; when none of its periods has ended yet (its first weeks), or its workbook is not
// made yet and today is within kNextWorkbookGraceDays of the year before's last day, the year
// before, when that year has a workbook of its own.
EndedPeriodAnswer FindEndedPeriod(const EndedPeriodQuestion& question, const ReadYearPeriods& read);

// "no period of 2027 has ended by 10/04/2026 (its period 1 ends on 28/04/2026)".
std::string NoPeriodEndedText(const NoPeriodEnded& none, Date today, DateOrder order);

// Why a run stops or warns when the workbook of `year` is missing: "the period workbook of 2028
// is not made yet ...".
std::string NextWorkbookNeededText(int year, const std::string& file);

// "period 8 of 2027, 28/10/2026 to 24/11/2026".
std::string EndedPeriodText(const EndedPeriod& period, DateOrder order);

}  // namespace tallis
