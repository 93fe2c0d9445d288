/*
 * Turns the report line table into per-job sections for each kind of report. ComputeSections picks
 * the lines to show, sorts them by job and account number, and converts each to a SectionLine
 * through a column function supplied by the caller. It hands each job's run of lines to
 * BuildSection. The report-specific functions differ mainly in how they fill the amount columns,
 * and the budget layouts afterwards widen each triple of actual, budget and previous year into
 * five columns with variances.
 */
#include "engine/report_sections.h"

#include <algorithm>

#include "data/job_list.h"
#include "engine/accounts.h"
#include "engine/report_lines.h"

namespace tallis {
namespace {

struct OrderedLine {
  const std::string* jobNumber;
  const std::string* accountNumber;
  int index;
};

// Consolidating takes every line. Otherwise a line is taken only if its job index is positive,
// lies within jobSelected and is ticked there, so a line with job index 0 never appears.
bool Ticked(const SectionSource& source, const ReportLine& line) {
  if (source.lines.consolidating()) return true;
  return line.JobIndex > 0 && static_cast<size_t>(line.JobIndex) < source.jobSelected.size() &&
         source.jobSelected[static_cast<size_t>(line.JobIndex)];
}

std::string TitleOf(const SectionSource& source, const ReportLine& line) {
  if (source.lines.consolidating())
    return std::string(kConsolidatedResultCaption) + " (" + kConsolidatedJobNumber + ")";
  // A line without a job index gets an empty name, so its title starts with a space before the
  // parenthesised number.
  const std::string name = line.JobIndex > 0 ? source.jobs.at(line.JobIndex).Name : "";
  return name + " (" + line.JobNumber + ")";
}

}  // namespace

std::string MarkedAccountName(const AccountRules& s, const std::string& number,
                              const std::string& name) {
  std::string marked = name;
  for (const std::string* special : {&s.freeIssueSales, &s.freeIssuePurchases, &s.serviceFee})
    if (number == *special) marked += " *";
  return marked;
}

std::vector<ReportSection> ComputeSections(const SectionSource& source, size_t columns,
                                           const LineValues& values, const LineHidden& hidden) {
  std::vector<OrderedLine> order;
  for (int i = 1; i <= source.lines.lineCount(); ++i) {
    const ReportLine& line = source.lines.at(i);
    // The pointers into the table stay valid because the table is const for the whole call.
    if (Ticked(source, line)) order.push_back({&line.JobNumber, &line.AccountNumber, i});
  }
  // Whole job numbers first (a number that is a prefix of another comes first), then accounts.
  std::sort(order.begin(), order.end(), [](const OrderedLine& a, const OrderedLine& b) {
    // Plain string comparison, so "9" sorts after "10". The line index breaks ties between equal
    // job and account numbers, keeping the order deterministic.
    if (int c = a.jobNumber->compare(*b.jobNumber); c != 0) return c < 0;
    if (int c = a.accountNumber->compare(*b.accountNumber); c != 0) return c < 0;
    return a.index < b.index;
  });

  std::vector<ReportSection> sections;
  std::vector<SectionLine> lines;
  // Builds the rows of the pending lines and keeps the section only if BuildSection returned rows,
  // then empties the buffer. The section's job number and title come from its first line.
  auto close = [&](const ReportLine& first) {
    auto rows = BuildSection(lines, columns, source.lines.consolidating());
    if (!rows.empty())
      sections.push_back({first.JobNumber, TitleOf(source, first), std::move(rows)});
    lines.clear();
  };
  const ReportLine* sectionFirst = nullptr;
  for (const auto& entry : order) {
    const ReportLine& line = source.lines.at(entry.index);
    // A change of job number closes the pending run before this line joins; with the buffer then
    // empty, sectionFirst moves to this line.
    if (sectionFirst && sectionFirst->JobNumber != line.JobNumber) close(*sectionFirst);
    if (lines.empty()) sectionFirst = &line;
    // Number, name and group come from the account table through the line's account index, not
    // from the line's own account number.
    const Account& account = source.accounts.at(line.AccountIndex);
    lines.push_back({account.Number, MarkedAccountName(source.rules, account.Number, account.Name),
                     ClassifyAccount(account.Number, source.rules), values(line),
                     hidden && hidden(line)});
  }
  // Closes the last job's run, which no change of job number ended.
  if (sectionFirst && !lines.empty()) close(*sectionFirst);
  return sections;
}

std::vector<ReportSection> TradingSections(const SectionSource& source,
                                           const std::array<bool, 12>& ticked, bool withBudgets) {
  // Columns 0..11 hold each period's shown figure: the actual if ticked, the budget if not and
  // budgets are wanted, else zero. Example: periods 1 and 2 ticked with actuals 10 and 20, plus a
  // budget of 5 in period 3, give a total of 35 and an actual column of 30.
  auto values = [&](const ReportLine& line) {
    std::vector<Money> values(kTradingColumns);
    for (size_t k = 0; k < 12; ++k) {
      if (ticked[k])
        values[k] = line.PeriodActual[k];
      else if (withBudgets)
        values[k] = line.PeriodBudget[k];
      values[kTradingTotal] += values[k];
      if (ticked[k]) {
        values[kTradingActual] += line.PeriodActual[k];
        values[kTradingLastYear] += line.PreviousPeriodActual[k];
      }
      values[kTradingLastYearFull] += line.PreviousPeriodActual[k];
    }
    return values;
  };
  // Hidden lines have nothing actual or budgeted in any period this year but some last-year
  // actual. They feed the last-year totals without a row of their own.
  auto lastYearOnly = [](const ReportLine& line) {
    auto zero = [](const std::array<Money, 12>& sums) {
      return std::all_of(sums.begin(), sums.end(), [](Money m) { return m.isZero(); });
    };
    return zero(line.PeriodActual) && zero(line.PeriodBudget) && !zero(line.PreviousPeriodActual);
  };
  return ComputeSections(source, kTradingColumns, values, lastYearOnly);
}

namespace {

// Each run of three values (actual, budget, previous year) becomes five: the variances to budget
// and to the previous year after them. A positive variance is favourable.
void AddVariances(std::vector<ReportSection>& sections) {
  for (auto& section : sections)
    for (auto& row : section.rows) {
      if (row.kind == RowKind::Caption) continue;
      std::vector<Money> values;
      // Values are taken in triples. One or two trailing values that don't make up a full triple
      // are dropped.
      for (size_t at = 0; at + 2 < row.values.size(); at += 3) {
        const Money actual = row.values[at], budget = row.values[at + 1],
                    previous = row.values[at + 2];
        // Example: an income-kind row with actual 100, budget 80 and previous 90 becomes 100, 80,
        // 20, 90, 10. A cost row with the same figures gets -20 and -10.
        values.insert(values.end(),
                      {actual, budget, row.incomeKind ? actual - budget : budget - actual, previous,
                       row.incomeKind ? actual - previous : previous - actual});
      }
      row.values = std::move(values);
    }
}

}  // namespace

std::vector<ReportSection> BudgetSections(const SectionSource& source) {
  // No hidden function is passed, so every ticked line gets a row.
  auto sections = ComputeSections(source, 3, [](const ReportLine& line) {
    return std::vector<Money>{line.Actual, line.Budget, line.PreviousActual};
  });
  AddVariances(sections);
  return sections;
}

std::vector<ReportSection> CombinedBudgetSections(const SectionSource& source, int highest,
                                                  bool budgetsByPeriod) {
  // highest is expected to be 1..12; last is its 0-based period index.
  const size_t last = static_cast<size_t>(highest - 1);
  auto sections = ComputeSections(source, 6, [&](const ReportLine& line) {
    Money actual, budget, previous;
    for (size_t k = 0; k <= last; ++k) {
      actual += line.PeriodActual[k];
      previous += line.PreviousPeriodActual[k];
      // Without period budgets, the line's Budget is added once per period. Example: highest 3 and
      // Budget 100 give a year-to-date budget of 300.
      budget += budgetsByPeriod ? line.PeriodBudget[k] : line.Budget;
    }
    // Columns 0..2 are the period and 3..5 the year to date, which AddVariances turns into two
    // five-column blocks.
    return std::vector<Money>{line.PeriodActual[last],
                              budgetsByPeriod ? line.PeriodBudget[last] : line.Budget,
                              line.PreviousPeriodActual[last],
                              actual,
                              budget,
                              previous};
  });
  AddVariances(sections);
  return sections;
}

std::vector<ReportSection> ConsolidatedBudgetSections(const SectionSource& source) {
  // No variances here: thirteen columns, the budget of each period and their sum.
  return ComputeSections(source, 13, [](const ReportLine& line) {
    std::vector<Money> values(13);
    for (size_t k = 0; k < 12; ++k) {
      values[k] = line.PeriodBudget[k];
      values[12] += line.PeriodBudget[k];
    }
    return values;
  });
}

}  // namespace tallis
