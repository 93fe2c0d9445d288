#pragma once
// The compute step of the reports: report lines into sections of rows and numbers, ready to be
// laid out. Nothing here touches a workbook, a window or the run's state.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/section.h"

namespace tallis {

struct AccountRules;

class AccountList;
class JobList;
class ReportLines;
struct ReportLine;

// What the sections are made from.
struct SectionSource {
  const ReportLines& lines;
  const AccountList& accounts;
  const JobList& jobs;
  const std::vector<bool>& jobSelected;  // by job index; ignored when consolidating
  const AccountRules& rules;
};

struct ReportSection {
  std::string jobNumber;
  std::string title;  // "name (number)", or "Consolidated Result (CONS)"
  std::vector<SectionRow> rows;
};

// The amount columns of one line.
using LineValues = std::function<std::vector<Money>(const ReportLine&)>;

// Whether a line is counted in its section's totals without a row of its own.
using LineHidden = std::function<bool(const ReportLine&)>;

// One section per ticked job (one in all when consolidating), ordered by the whole job number,
// lines by account number; sections without rows are left out.
std::vector<ReportSection> ComputeSections(const SectionSource& source, size_t columns,
                                           const LineValues& values, const LineHidden& hidden = {});

// Trading: periods 1..12 and the total. Ticked periods hold actuals; with budgets the others
// hold budgets; the total adds what is shown. Three columns after it, not shown, serve the
// summary's like-for-like comparison: this year's actuals of the ticked periods, last year's of
// the same periods, and last year's whole year (beside a total that adds budgets). A line with
// nothing this year but last year's actuals counts in those totals only, without a row of its own.
inline constexpr size_t kTradingTotal = 12, kTradingLastYear = 13, kTradingActual = 14,
                        kTradingLastYearFull = 15, kTradingColumns = 16;
std::vector<ReportSection> TradingSections(const SectionSource& source,
                                           const std::array<bool, 12>& ticked, bool withBudgets);

// Budget: actual, budget, variance to budget, previous year, variance to previous year. A
// positive variance is favourable: income-kind rows actual above, the rest actual below.
std::vector<ReportSection> BudgetSections(const SectionSource& source);

// Combined budget: period `highest` and the year to date (periods 1..highest) side by side, each
// as BudgetSections lays one out: actual, budget, variance, previous year, variance. Actuals come
// from the lines' period sums of both years. The budgets are the lines' period budgets when
// `budgetsByPeriod`; otherwise a line's Budget is one month's, and the year to date holds
// `highest` of them.
std::vector<ReportSection> CombinedBudgetSections(const SectionSource& source, int highest,
                                                  bool budgetsByPeriod);

// Consolidated budget: the budgets of periods 1..12 and their total.
std::vector<ReportSection> ConsolidatedBudgetSections(const SectionSource& source);

// The account name as printed: marked " *" for each special-account setting it equals.
std::string MarkedAccountName(const AccountRules& rules, const std::string& number,
                              const std::string& name);

}  // namespace tallis
