/*
 * Tests how dated amounts become report sections. PostingOf places an amount in a calendar period
 * and sets its sign, and Post adds postings into a slot of a ReportLine. TradingSections and
 * BudgetSections then turn the filled lines into one section per selected job, or one consolidated
 * section. Each test builds a fresh Tables fixture and writes amounts straight into its lines
 * through line(). It then reads rows back by caption with ValuesOf.
 */
#include "engine/report_sections.h"

#include <gtest/gtest.h>

#include "data/job_list.h"
#include "engine/accounts.h"
#include "engine/posting.h"
#include "engine/report_lines.h"

namespace tallis {
namespace {

Money M(long long v) {
  return Money::whole(v);
}

// Income accounts (4- and 8-) come back with their sign turned, and the other accounts keep
// theirs. A date outside every period gives no posting, and so does an amount of zero.
TEST(Posting, PeriodSignAndZero) {
  PeriodCalendar calendar;
  calendar.add(20260401, 20260428);
  calendar.add(20260429, 20260526);
  calendar.add(-1, 20260630);  // no readable first day: holds nothing
  struct Case {
    int date;
    const char* account;
    long long amount;
    bool posted;
    int position;
    long long signedAmount;
  } cases[] = {
      {20260401, "6-1000", 40, true, 0, 40},     // first day
      {20260428, "4-1000", 250, true, 0, -250},  // income turned
      {20260429, "8-1000", -10, true, 1, 10},    // other income turned too
      {20260526, "5-1000", -5, true, 1, -5},     // a refund stays negative
      {20260527, "6-1000", 40, false, 0, 0},     // between the periods
      {20260331, "6-1000", 40, false, 0, 0},    {20260610, "6-1000", 40, false, 0, 0},
      {20260410, "6-1000", 0, false, 0, 0},  // zero posts nothing
  };
  for (const auto& c : cases) {
    const auto posting = PostingOf(calendar, c.date, c.account, M(c.amount));
    // ASSERT stops the test at the first wrong posted flag, so the dereferences below never touch
    // an empty optional.
    ASSERT_EQ(posting.has_value(), c.posted) << c.date;
    if (!posting) continue;
    EXPECT_EQ(posting->position, c.position) << c.date;
    EXPECT_EQ(posting->amount, M(c.signedAmount)) << c.date;
  }
  ReportLine line;
  // Posts into the same period slot add up rather than replace, so 7 + 3 leaves 10 in
  // PeriodActual[1].
  Post(line, PostingSlot::PeriodActual, {1, M(7)});
  Post(line, PostingSlot::PeriodActual, {1, M(3)});
  Post(line, PostingSlot::Actual, {0, M(2)});
  Post(line, PostingSlot::PreviousActual, {0, M(-4)});
  EXPECT_EQ(line.PeriodActual[1], M(10));
  EXPECT_EQ(line.Actual, M(2));
  EXPECT_EQ(line.PreviousActual, M(-4));
}

// Three accounts, three jobs; lines filled by the tests.
struct Tables {
  // Accounts get ids 1 to 4 in the order listed, and tests address them by those ids: 1 is 4-1000,
  // 2 is 5-1000, 3 is 6-1000 and 4 is 8-1000.
  Tables() {
    int id = 1;
    for (const char* number : {"4-1000", "5-1000", "6-1000", "8-1000"})
      accounts.store({id++, number, std::string("Account ") + number, "", 2});
    for (auto [jobId, number, name] :
         {std::tuple{10, "N1", "North"}, {11, "N10", "Tenth"}, {12, "S1", "South"}}) {
      Job& j = jobs.next();
      j.ID = jobId;
      j.Number = number;
      j.Name = name;
    }
    // Jobs are added through next() and finish() is called once, after all three.
    jobs.finish();
  }
  // Finds the line for an account and job, keyed by both ids and both numbers, and returns a
  // reference so tests can write amounts straight into it.
  ReportLine& line(int account, int job) {
    const std::string& number = accounts.at(account).Number;
    return lines.at(lines.findReportLine(account, number, jobs.at(job).Number, job));
  }
  SectionSource source() const { return {lines, accounts, jobs, selected, rules}; }
  AccountList accounts;
  JobList jobs;
  ReportLines lines;
  // Flags by job position: 1 N1 and 2 N10 are selected, and 3 S1 is not, so its lines are left out
  // of the per-job sections.
  std::vector<bool> selected{false, true, true, false};  // S1 not ticked
  AccountRules rules{"5-1000,5-1999", "5-2000,5-2999", "", "", ""};
};

std::vector<Money> ValuesOf(const ReportSection& section, const std::string& caption) {
  for (const auto& row : section.rows)
    if (row.caption == caption && row.kind != RowKind::Caption) return row.values;
  // An absent caption gives an empty vector, which the size checks in the tests catch.
  return {};
}

TEST(ComputeSections, TickedJobsByWholeNumberThenAccount) {
  Tables t;
  t.line(3, 2).PeriodActual[0] = M(1);
  t.line(1, 2).PeriodActual[0] = M(2);
  t.line(1, 3).PeriodActual[0] = M(3);  // not ticked
  t.line(3, 1).PeriodActual[0] = M(4);
  t.line(1, 1).PeriodActual[0] = M(5);
  std::array<bool, 12> ticked{};
  ticked[0] = true;
  // Only period 1 is ticked. N1 nets 5 of income less 4 of expense, and N10 nets 2 less 1.
  const auto sections = TradingSections(t.source(), ticked, false);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].jobNumber, "N1");  // before N10
  EXPECT_EQ(sections[0].title, "North (N1)");
  EXPECT_EQ(sections[1].title, "Tenth (N10)");
  EXPECT_EQ(sections[0].rows[1].number, "4-1000");
  EXPECT_EQ(ValuesOf(sections[0], "Net Result")[0], M(1));  // 5 income - 4 expenses
  EXPECT_EQ(ValuesOf(sections[1], "Net Result")[0], M(1));  // 2 - 1

  // With this flag, findReportLine returns the one shared line for every job. Job 3's 3 therefore
  // lands on job 1's 5 and gives 8, which is why += is used.
  t.lines = ReportLines(true);
  t.line(1, 1).PeriodActual[0] += M(5);
  t.line(1, 3).PeriodActual[0] += M(3);  // every job adds into the one line
  const auto one = TradingSections(t.source(), ticked, false);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].title, "Consolidated Result (CONS)");
  EXPECT_EQ(ValuesOf(one[0], "Consolidated Result")[0], M(8));
}

TEST(ComputeSections, TradingColumnsShowActualsThenBudgets) {
  Tables t;
  ReportLine& sales = t.line(1, 1);
  for (size_t k = 0; k < 12; ++k) {
    sales.PeriodActual[k] = M(100 + static_cast<long long>(k));
    sales.PeriodBudget[k] = M(1000);
  }
  std::array<bool, 12> ticked{};
  ticked[0] = ticked[1] = true;
  // With two periods ticked and no budgets, the unticked period 3 shows 0. The column at index 12
  // holds 100 + 101 = 201.
  const auto actualOnly = TradingSections(t.source(), ticked, false);
  const auto sold = ValuesOf(actualOnly[0], "Account 4-1000");
  ASSERT_EQ(sold.size(), kTradingColumns);
  EXPECT_EQ(sold[0], M(100));
  EXPECT_EQ(sold[2], M(0));
  EXPECT_EQ(sold[12], M(201));
  // With budgets, each of the ten unticked periods shows its budget of 1000, and the total becomes
  // 201 + 10 000.
  const auto withBudgets = ValuesOf(TradingSections(t.source(), ticked, true)[0], "Total Income");
  EXPECT_EQ(withBudgets[2], M(1000));
  EXPECT_EQ(withBudgets[12], M(201 + 10 * 1000));
}

TEST(ComputeSections, TradingLastYearOfTheSamePeriods) {
  Tables t;
  ReportLine& sales = t.line(1, 1);
  for (size_t k = 0; k < 12; ++k) {
    sales.PeriodActual[k] = M(100);
    sales.PreviousPeriodActual[k] = M(10 + static_cast<long long>(k));
    sales.PeriodBudget[k] = M(1000);
  }
  // Food bought last year only: in last year's totals, not among this year's lines.
  t.line(2, 1).PreviousPeriodActual[1] = M(4);
  std::array<bool, 12> ticked{};
  ticked[1] = ticked[2] = true;
  struct Case {
    bool withBudgets;
    long long total;  // the shown total: budgets fill the other periods
  } cases[] = {{false, 200}, {true, 200 + 10 * 1000}};
  for (const auto& c : cases) {
    const auto sections = TradingSections(t.source(), ticked, c.withBudgets);
    ASSERT_EQ(sections.size(), 1u);
    const auto income = ValuesOf(sections[0], "Total Income");
    const auto margin = ValuesOf(sections[0], "Gross Margin");
    ASSERT_EQ(margin.size(), kTradingColumns);
    EXPECT_EQ(margin.at(kTradingTotal), M(c.total)) << c.withBudgets;
    // Like for like, with or without budgets: this year's actual periods 2 and 3 (200) against
    // last year's periods 2 and 3: 11 + 12 of sales, less 4 of food.
    EXPECT_EQ(income.at(kTradingActual), M(200)) << c.withBudgets;
    EXPECT_EQ(income.at(kTradingLastYear), M(23)) << c.withBudgets;
    EXPECT_EQ(margin.at(kTradingLastYear), M(19)) << c.withBudgets;
    // Last year's whole year, beside a total that adds budgets: 10 + ... + 21 = 186, less 4.
    EXPECT_EQ(income.at(kTradingLastYearFull), M(186)) << c.withBudgets;
    EXPECT_EQ(margin.at(kTradingLastYearFull), M(182)) << c.withBudgets;
    // Each flag starts at the value that fails its check, so a missing row fails the test as well.
    bool foodHidden = false, salesHidden = true;
    for (const auto& row : sections[0].rows) {
      if (row.number == "5-1000") foodHidden = row.hidden;
      if (row.number == "4-1000") salesHidden = row.hidden;
    }
    EXPECT_TRUE(foodHidden);
    EXPECT_FALSE(salesHidden);
  }
}

TEST(ComputeSections, BudgetVariancesAreFavourableWhenPositive) {
  Tables t;
  ReportLine& sales = t.line(1, 1);
  sales.Actual = M(900);
  sales.Budget = M(1000);
  sales.PreviousActual = M(800);
  ReportLine& food = t.line(2, 1);
  food.Actual = M(300);
  food.Budget = M(250);
  food.PreviousActual = M(320);
  // To budget is actual less budget for income (900 - 1000 = -100) and budget less actual for
  // costs (250 - 300 = -50). To previous follows the same rule: 900 - 800 = 100 and 320 - 300 =
  // 20.
  const auto sections = BudgetSections(t.source());
  ASSERT_EQ(sections.size(), 1u);
  // actual, budget, to budget, previous, to previous
  EXPECT_EQ(ValuesOf(sections[0], "Account 4-1000"),
            (std::vector<Money>{M(900), M(1000), M(-100), M(800), M(100)}));
  EXPECT_EQ(ValuesOf(sections[0], "Account 5-1000"),
            (std::vector<Money>{M(300), M(250), M(-50), M(320), M(20)}));
  // The margin column is sales less food: 900 - 300 = 600, 1000 - 250 = 750 and 800 - 320 = 480.
  // Each variance column also equals the sales variance plus the food variance, for example -100 +
  // -50 = -150.
  EXPECT_EQ(ValuesOf(sections[0], "Gross Margin"),
            (std::vector<Money>{M(600), M(750), M(-150), M(480), M(120)}));
}

TEST(ComputeSections, GrossMarginIsTheTradingPartOnly) {
  // Sections whose first line is below the trading part: the gross margin is 0 in every column,
  // not the whole result.
  struct Case {
    int account;  // 6-1000 expenses or 8-1000 other income
    long long amount;
    long long result;
  } cases[] = {{3, 100, -100}, {4, 40, 40}};
  // Each case gets a fresh Tables, so its only line is the one written here.
  for (const auto& c : cases) {
    Tables t;
    ReportLine& only = t.line(c.account, 1);
    only.Actual = M(c.amount);
    only.Budget = M(c.amount * 2);
    const auto sections = BudgetSections(t.source());
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(ValuesOf(sections[0], "Gross Margin"),
              (std::vector<Money>{M(0), M(0), M(0), M(0), M(0)}))
        << c.account;
    // The net result still counts the line: the 100 of expense gives -100, and the 40 of other
    // income gives 40.
    EXPECT_EQ(ValuesOf(sections[0], "Net Result")[0], M(c.result)) << c.account;
    // With no trading lines above it, the margin row comes first in the section.
    EXPECT_EQ(sections[0].rows[0].caption, "Gross Margin") << c.account;
  }
}

}  // namespace
}  // namespace tallis
