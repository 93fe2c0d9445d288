// Last year where the period workbook lacks its periods: the same days a year earlier where that
// is exact, else empty cells headed "not available", never a 0 that reads as a figure.
#include <gtest/gtest.h>

#include "sources/last_year_periods.h"
#include "support/report_fixture.h"

namespace tallis {
namespace {

using namespace std::chrono;
using test::Amounts;
using test::FindRow;
using test::Grid;
using Cells = std::vector<std::string>;

Date Day(int y, unsigned m, unsigned d) {
  return year(y) / month(m) / day(d);
}

Period Span(Date first, Date last) {
  Period p;
  p.row = 2;
  p.first = first;
  p.last = last;
  return p;
}

// A 4-4-5 calendar of weeks from `start`, its last period to `end`.
std::vector<Period> Weeks(Date start, Date end) {
  const int weeks[] = {4, 4, 5, 4, 4, 5, 4, 4, 5, 4, 4, 5};
  std::vector<Period> periods;
  std::int64_t from = DaysFromDate(start);
  for (int k = 0; k < 12; ++k) {
    const std::int64_t to = k == 11 ? DaysFromDate(end) : from + 7 * weeks[k] - 1;
    periods.push_back(Span(DateFromDays(from), DateFromDays(to)));
    from = to + 1;
  }
  return periods;
}

TEST(LastYearPeriods, TheSameDaysAYearEarlierOnlyWhereThatIsExact) {
  // 2025 (April 2024 to March 2025), weeks from 1 April with the last period to 31 March: the
  // year before runs the same days, 29 February 2024 falling in its own period 12.
  const auto fromApril = WithLastYear(Weeks(Day(2024, 4, 1), Day(2025, 3, 31)), 2025, 4);
  ASSERT_EQ(fromApril.size(), 24u);
  EXPECT_EQ(fromApril[12].origin, PeriodOrigin::YearEarlier);
  EXPECT_EQ(fromApril[12].first, Day(2023, 4, 1));
  EXPECT_EQ(fromApril[12].last, Day(2023, 4, 28));
  EXPECT_EQ(fromApril[22].last, Day(2024, 2, 23));  // 23 February 2025 a year earlier
  EXPECT_EQ(fromApril[23].first, Day(2024, 2, 24));
  EXPECT_EQ(fromApril[23].last, Day(2024, 3, 31));

  // Weeks from a Monday: the year does not start on the financial year's first day, so last
  // year's days are not known.
  const auto fromMonday = WithLastYear(Weeks(Day(2024, 3, 25), Day(2025, 3, 30)), 2025, 4);
  for (size_t k = 12; k < 24; ++k) EXPECT_EQ(fromMonday[k].origin, PeriodOrigin::Missing) << k;

  // Part of the year before listed, agreeing: the rest are filled; listed 364 days earlier
  // (another calendar), they are not.
  auto agreeing = Weeks(Day(2024, 4, 1), Day(2025, 3, 31));
  auto listed = Span(Day(2023, 4, 1), Day(2023, 4, 28));
  agreeing.push_back(listed);
  agreeing.resize(24);
  for (size_t k = 13; k < 24; ++k) agreeing[k].origin = PeriodOrigin::Missing;
  const auto filled = WithLastYear(agreeing, 2025, 4);
  EXPECT_EQ(filled[12].origin, PeriodOrigin::Workbook);
  EXPECT_EQ(filled[13].origin, PeriodOrigin::YearEarlier);
  EXPECT_EQ(filled[13].first, Day(2023, 4, 29));
  auto other = agreeing;
  other[12] = Span(Day(2023, 4, 3), Day(2023, 4, 30));
  const auto unfilled = WithLastYear(other, 2025, 4);
  EXPECT_EQ(unfilled[13].origin, PeriodOrigin::Missing);

  // Only the periods shown are warned about.
  std::array<bool, 12> shown{};
  shown[0] = shown[1] = shown[2] = shown[7] = true;
  EXPECT_EQ(LastYearWarnings(unfilled, shown, 2025, "P.xlsx", DateOrder::DayFirst),
            (std::vector<std::string>{
                "The period workbook P.xlsx does not list periods 2, 3 and 8 of 2024, and this "
                "year's periods do not give their days exactly: last year's figures are left "
                "empty and headed \"not available\"."}));
  shown.fill(false);
  shown[1] = shown[2] = true;
  EXPECT_EQ(LastYearWarnings(filled, shown, 2025, "P.xlsx", DateOrder::DayFirst),
            (std::vector<std::string>{
                "The period workbook P.xlsx does not list periods 2 and 3 of 2024: last year's "
                "figures are read from the company file for this year's periods a year earlier "
                "(29/04/2023 to 30/06/2023)."}));
  shown.fill(false);
  shown[0] = true;
  EXPECT_TRUE(LastYearWarnings(filled, shown, 2025, "P.xlsx", DateOrder::DayFirst).empty());
}

// The budget report of April and May 2025 for site A: last year's April and May (2024) hold
// sales of 1800 and wages of 450.
TEST(LastYear, BudgetReportWithoutLastYearInThePeriodWorkbook) {
  struct Case {
    const char* what;
    bool wholeYear;
    Cells headings, sales, wages;
    std::string warning;
  } cases[] = {
      {"not known: left empty, headed as such",
       false,
       {"Results ", "Results ", "Budget", "not available", "not available"},
       {"3000", "2000", "1000", "", ""},
       {"500", "0", "-500", "", ""},
       "The period workbook OVKPD2026.xlsx does not list periods 1 and 2 of 2025, and this "
       "year's periods do not give their days exactly: last year's figures are left empty and "
       "headed \"not available\"."},
      // Sales 3000 against 1800 (1200 better), wages 500 against 450 (50 worse).
      {"the same days a year earlier",
       true,
       {"Results ", "Results ", "Budget", "Actual ", "Previous "},
       {"3000", "2000", "1000", "1800", "1200"},
       {"500", "0", "-500", "450", "-50"},
       "The period workbook OVKPD2026.xlsx does not list periods 1 and 2 of 2025: last year's "
       "figures are read from the company file for this year's periods a year earlier "
       "(01/04/2024 to 31/05/2024)."},
  };
  for (const auto& c : cases) {
    test::ReportFixture f;
    f.usePeriodsOfOneYear(c.wholeYear);
    f.answerOptions({"A1"}, 1, 2, "YTD");
    f.answerOutput("budget");
    f.run("BGT");
    ASSERT_TRUE(std::filesystem::exists(f.output())) << c.what;
    const Grid g = test::ReadGrid(f.output(), 2, 7);  // after the summary
    EXPECT_EQ(Amounts(g, 6, 5), c.headings) << c.what;
    const int a = FindRow(g, "Site A (A1)");
    ASSERT_GT(a, 0) << c.what;
    EXPECT_EQ(Amounts(g, FindRow(g, "Sales", a), 5), c.sales) << c.what;
    EXPECT_EQ(Amounts(g, FindRow(g, "Staff Wages", a), 5), c.wages) << c.what;
    bool warned = false;
    for (const auto& m : f.ui.messages) warned = warned || m.text == c.warning;
    EXPECT_TRUE(warned) << c.what;
  }
}

// The combined report leaves both halves' last year empty when it is not known.
TEST(LastYear, CombinedReportWithoutLastYear) {
  test::ReportFixture f;
  f.usePeriodsOfOneYear();
  f.answerOptions({"A1"}, 1, 2, "CMB");
  f.answerOutput("cmb");
  f.run("BGT");
  ASSERT_TRUE(std::filesystem::exists(f.output()));
  const Grid g = test::ReadGrid(f.output(), 2, 12);
  EXPECT_EQ(Amounts(g, 6, 10),
            (Cells{"Results ", "Results ", "Budget", "not available", "not available", "Results ",
                   "Results ", "Budget", "not available", "not available"}));
  const int a = FindRow(g, "Site A (A1)");
  ASSERT_GT(a, 0);
  EXPECT_EQ(Amounts(g, FindRow(g, "Sales", a), 10),
            (Cells{"2000", "1000", "1000", "", "", "3000", "2000", "1000", "", ""}));
}

}  // namespace
}  // namespace tallis
