/*
 * Checks the ended-period logic against hand-written calendars. FinancialYearOf names a financial
 * year after the calendar year it ends in. LastEndedPeriod counts the periods whose last day is
 * before today. FindEndedPeriod asks a callback for a year's periods and may fall back to the year
 * before. The last test checks the report texts in either date order. Every case streams its day
 * or description, so a failure names the case that broke.
 */
#include "app/ended_period.h"

#include <gtest/gtest.h>

#include <map>

namespace tallis {
namespace {

using namespace std::chrono;

// Built with chrono's year/month/day operators.
Date Day(int y, unsigned m, unsigned d) {
  return year(y) / month(m) / day(d);
}

// Periods as a workbook gives them, from hand-written first and last days.
std::vector<Period> Periods(const std::vector<std::pair<Date, Date>>& spans) {
  std::vector<Period> periods;
  // Periods get successive row numbers from 4, as if read from consecutive rows of a sheet; the
  // second field is left empty.
  long long row = 4;
  for (const auto& [first, last] : spans) periods.push_back({row++, {}, first, last});
  return periods;
}

// A 4-4-5 calendar of the year ending in March 2027.
const std::vector<Period> k2027 = Periods({
    {Day(2026, 4, 1), Day(2026, 4, 28)},
    {Day(2026, 4, 29), Day(2026, 5, 26)},
    {Day(2026, 5, 27), Day(2026, 6, 30)},
    {Day(2026, 7, 1), Day(2026, 7, 28)},
    {Day(2026, 7, 29), Day(2026, 8, 25)},
    {Day(2026, 8, 26), Day(2026, 9, 29)},
    {Day(2026, 9, 30), Day(2026, 10, 27)},
    {Day(2026, 10, 28), Day(2026, 11, 24)},
    {Day(2026, 11, 25), Day(2026, 12, 29)},
    {Day(2026, 12, 30), Day(2027, 1, 26)},
    {Day(2027, 1, 27), Day(2027, 2, 23)},
    {Day(2027, 2, 24), Day(2027, 3, 31)},
});

// The next year, as far as its first periods.
const std::vector<Period> k2028 = Periods({
    {Day(2027, 4, 1), Day(2027, 4, 28)},
    {Day(2027, 4, 29), Day(2027, 5, 26)},
    {Day(2027, 5, 27), Day(2027, 6, 30)},
    {Day(2027, 7, 1), Day(2027, 7, 28)},
    {Day(2027, 7, 29), Day(2027, 8, 25)},
    {Day(2027, 8, 26), Day(2027, 9, 29)},
    {Day(2027, 9, 30), Day(2027, 10, 27)},
    {Day(2027, 10, 28), Day(2027, 11, 24)},
    {Day(2027, 11, 25), Day(2027, 12, 29)},
    {Day(2027, 12, 30), Day(2028, 1, 26)},
    {Day(2028, 1, 27), Day(2028, 2, 23)},
    {Day(2028, 2, 24), Day(2028, 3, 31)},
});

// Calendar months of 2024, a leap year: period 2 ends on 29 February.
const std::vector<Period> kMonths2024 = Periods({
    {Day(2024, 1, 1), Day(2024, 1, 31)},
    {Day(2024, 2, 1), Day(2024, 2, 29)},
    {Day(2024, 3, 1), Day(2024, 3, 31)},
    {Day(2024, 4, 1), Day(2024, 4, 30)},
    {Day(2024, 5, 1), Day(2024, 5, 31)},
    {Day(2024, 6, 1), Day(2024, 6, 30)},
    {Day(2024, 7, 1), Day(2024, 7, 31)},
    {Day(2024, 8, 1), Day(2024, 8, 31)},
    {Day(2024, 9, 1), Day(2024, 9, 30)},
    {Day(2024, 10, 1), Day(2024, 10, 31)},
    {Day(2024, 11, 1), Day(2024, 11, 30)},
    {Day(2024, 12, 1), Day(2024, 12, 31)},
});

// A year starting in month `firstMonth` ends in the month before it. With month 4, 1 April 2026
// begins the year that ends in March 2027, so it is 2027, while 31 March 2026 is still 2026. With
// month 1 the financial year is the calendar year.
TEST(EndedPeriod, TheFinancialYearIsNamedAfterTheYearItEndsIn) {
  struct Case {
    Date day;
    int firstMonth;
    int year;
  } cases[] = {
      {Day(2026, 3, 31), 4, 2026},   {Day(2026, 4, 1), 4, 2027},   {Day(2027, 3, 31), 4, 2027},
      {Day(2026, 12, 31), 1, 2026},  {Day(2027, 1, 1), 1, 2027},   {Day(2024, 6, 30), 7, 2024},
      {Day(2024, 7, 1), 7, 2025},    {Day(2024, 2, 29), 3, 2024},  {Day(2024, 3, 1), 3, 2025},
      {Day(2026, 11, 30), 12, 2026}, {Day(2026, 12, 1), 12, 2027},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FinancialYearOf(c.day, c.firstMonth), c.year)
        << IsoDateText(c.day) << " from month " << c.firstMonth;
}

// A run early on a period's last day must not report it: it has ended on the day after.
TEST(EndedPeriod, APeriodHasEndedOnTheDayAfterItsLastDay) {
  // The expected count is the number of periods whose last day is before `today`, with 0 when none
  // is. On 29 April 2026 only period 1 (ending 28 April) qualifies, giving 1. The count stops at
  // 12 however long after the year it is.
  struct Case {
    const std::vector<Period>* periods;
    Date today;
    int last;
  } cases[] = {
      {&k2027, Day(2026, 3, 31), 0},  // before the year
      {&k2027, Day(2026, 4, 28), 0},
      {&k2027, Day(2026, 4, 29), 1},  // period 1's last day
      {&k2027, Day(2026, 11, 24), 7},
      {&k2027, Day(2026, 11, 25), 8},
      {&k2027, Day(2026, 12, 2), 8},
      {&k2027, Day(2026, 12, 29), 8},  // the five-week period
      {&k2027, Day(2026, 12, 30), 9},
      {&k2027, Day(2027, 1, 2), 9},
      {&k2027, Day(2027, 3, 31), 11},
      {&k2027, Day(2027, 4, 1), 12},
      {&k2027, Day(2028, 5, 1), 12},  // long after the year
      {&kMonths2024, Day(2024, 2, 29), 1},
      {&kMonths2024, Day(2024, 3, 1), 2},
      {&kMonths2024, Day(2024, 12, 31), 11},
      {&kMonths2024, Day(2025, 1, 1), 12},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LastEndedPeriod(*c.periods, c.today), c.last) << IsoDateText(c.today);
}

// Here the first twelve entries are 2028's and 2027's follow. On 20 April 2027 2028's period 1 has
// not ended, so the answer is 0, though every one of 2027's periods listed after it has.
TEST(EndedPeriod, OnlyTheYearsTwelvePeriodsCount) {
  // A budget report's workbook has the year before after the year's twelve.
  std::vector<Period> both = k2028;
  both.insert(both.end(), k2027.begin(), k2027.end());
  EXPECT_EQ(LastEndedPeriod(both, Day(2027, 4, 20)), 0);
}

// `read` is the order the years are asked for. On 2 April 2027, in financial year 2028 with the
// year starting in month 4, 2028 is read first; none of its periods has ended, so 2027 is read and
// its period 12 is the answer. With ownWorkbooks false, no year before is read. Without 2028's
// workbook, the expected answer is 2027's period 12 with nextWorkbookMissing set through 28 April,
// the day k2028's first period ends, and WorkbookMissing from 29 April.
TEST(EndedPeriod, TheCurrentYearIsTheOneHoldingTheLastEndedPeriod) {
  const std::map<int, const std::vector<Period>*> both = {{2027, &k2027}, {2028, &k2028}};
  const std::map<int, const std::vector<Period>*> only2027 = {{2027, &k2027}};
  struct Case {
    const char* what;
    const std::map<int, const std::vector<Period>*>* workbooks;
    std::optional<int> year;
    bool ownWorkbooks;
    Date today;
    EndedPeriodAnswer answer;
    std::vector<int> read;
  } cases[] = {
      {"a month",
       &both,
       std::nullopt,
       true,
       Day(2026, 12, 2),
       EndedPeriod{2027, 8, Day(2026, 10, 28), Day(2026, 11, 24), 0},
       {2027}},
      {"the month after",
       &both,
       std::nullopt,
       true,
       Day(2027, 1, 2),
       EndedPeriod{2027, 9, Day(2026, 11, 25), Day(2026, 12, 29), 0},
       {2027}},
      {"the year's last day: its last period is still open",
       &both,
       std::nullopt,
       true,
       Day(2027, 3, 31),
       EndedPeriod{2027, 11, Day(2027, 1, 27), Day(2027, 2, 23), 0},
       {2027}},
      {"the new year's first weeks",
       &both,
       std::nullopt,
       true,
       Day(2027, 4, 2),
       EndedPeriod{2027, 12, Day(2027, 2, 24), Day(2027, 3, 31), 0},
       {2028, 2027}},
      {"the new year's first period on its last day",
       &both,
       std::nullopt,
       true,
       Day(2027, 4, 28),
       EndedPeriod{2027, 12, Day(2027, 2, 24), Day(2027, 3, 31), 0},
       {2028, 2027}},
      {"the new year's first period ended",
       &both,
       std::nullopt,
       true,
       Day(2027, 4, 29),
       EndedPeriod{2028, 1, Day(2027, 4, 1), Day(2027, 4, 28), 0},
       {2028}},
      {"one workbook for every year",
       &both,
       std::nullopt,
       false,
       Day(2027, 4, 2),
       NoPeriodEnded{2028, Day(2027, 4, 28)},
       {2028}},
      {"a year given that has ended",
       &both,
       2027,
       true,
       Day(2027, 6, 1),
       EndedPeriod{2027, 12, Day(2027, 2, 24), Day(2027, 3, 31), 0},
       {2027}},
      {"a year given that has not begun",
       &both,
       2028,
       true,
       Day(2027, 4, 2),
       NoPeriodEnded{2028, Day(2027, 4, 28)},
       {2028}},
      {"a year given without its workbook",
       &only2027,
       2028,
       true,
       Day(2027, 4, 2),
       WorkbookMissing{2028},
       {2028}},
      // The year-end pack: the new year's workbook is not made yet, and cannot be needed yet.
      {"the new year's workbook not made, two days on",
       &only2027,
       std::nullopt,
       true,
       Day(2027, 4, 2),
       EndedPeriod{2027, 12, Day(2027, 2, 24), Day(2027, 3, 31), 2028},
       {2028, 2027}},
      {"the new year's workbook not made, 28 days on",
       &only2027,
       std::nullopt,
       true,
       Day(2027, 4, 28),
       EndedPeriod{2027, 12, Day(2027, 2, 24), Day(2027, 3, 31), 2028},
       {2028, 2027}},
      {"the new year's workbook not made, 29 days on: a period of it may have ended",
       &only2027,
       std::nullopt,
       true,
       Day(2027, 4, 29),
       WorkbookMissing{2028},
       {2028, 2027}},
      {"a workbook missing long after",
       &both,
       std::nullopt,
       true,
       Day(2028, 5, 2),
       WorkbookMissing{2029},
       {2029, 2028}},
      {"the year before's missing",
       &both,
       std::nullopt,
       true,
       Day(2026, 4, 2),
       WorkbookMissing{2026},
       {2027, 2026}},
      {"an unreadable workbook",
       &both,
       std::nullopt,
       true,
       Day(2030, 5, 2),
       PeriodsUnread{},
       {2031, 2030}},
  };
  for (const auto& c : cases) {
    std::vector<int> read;
    const auto answer =
        FindEndedPeriod({c.year, c.ownWorkbooks, 4, c.today}, [&](int year) -> YearPeriods {
          read.push_back(year);
          // The callback reports 2030's workbook as unreadable, so the last case falls back from a
          // missing 2031 to 2030 and expects PeriodsUnread.
          if (year == 2030) return PeriodsUnread{};
          const auto found = c.workbooks->find(year);
          if (found == c.workbooks->end()) return WorkbookMissing{year};
          return *found->second;
        });
    EXPECT_EQ(read, c.read) << c.what;
    // The alternatives are asserted equal first, so each std::get on `c.answer` below runs only
    // when `c.answer` holds that same alternative.
    ASSERT_EQ(answer.index(), c.answer.index()) << c.what;
    if (const auto* ended = std::get_if<EndedPeriod>(&answer)) {
      const auto& want = std::get<EndedPeriod>(c.answer);
      EXPECT_EQ(ended->year, want.year) << c.what;
      EXPECT_EQ(ended->number, want.number) << c.what;
      EXPECT_EQ(ended->first, want.first) << c.what;
      EXPECT_EQ(ended->last, want.last) << c.what;
      EXPECT_EQ(ended->nextWorkbookMissing, want.nextWorkbookMissing) << c.what;
    }
    if (const auto* none = std::get_if<NoPeriodEnded>(&answer)) {
      EXPECT_EQ(none->year, std::get<NoPeriodEnded>(c.answer).year) << c.what;
      EXPECT_EQ(none->firstEnds, std::get<NoPeriodEnded>(c.answer).firstEnds) << c.what;
    }
    if (const auto* missing = std::get_if<WorkbookMissing>(&answer)) {
      EXPECT_EQ(missing->year, std::get<WorkbookMissing>(c.answer).year) << c.what;
    }
  }
}

// Dates always come out with two-digit days and months, in the order DateOrder gives. The
// no-period text names both the day of the run and the day the year's period 1 ends.
TEST(EndedPeriod, TextsInTheUsersDateOrder) {
  // Only four fields are given; nextWorkbookMissing keeps its default.
  const EndedPeriod eighth{2027, 8, Day(2026, 10, 28), Day(2026, 11, 24)};
  EXPECT_EQ(EndedPeriodText(eighth, DateOrder::DayFirst),
            "period 8 of 2027, 28/10/2026 to 24/11/2026");
  EXPECT_EQ(EndedPeriodText(eighth, DateOrder::MonthFirst),
            "period 8 of 2027, 10/28/2026 to 11/24/2026");
  EXPECT_EQ(NoPeriodEndedText({2028, Day(2027, 4, 28)}, Day(2027, 4, 2), DateOrder::DayFirst),
            "no period of 2028 has ended by 02/04/2027 (its period 1 ends on 28/04/2027)");
}

}  // namespace
}  // namespace tallis
