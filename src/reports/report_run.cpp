/*
 * Builds the tables of one report run and fills them in the driver's order. The constructor marks
 * the jobs the request names. CollectJournal reads each journal pass into the lines, and
 * CollectBudgets posts workbook or company-file budgets into the same lines. SpanOf and CalendarOf
 * turn positions in the period list into the dates and calendar a read uses, passing over Missing
 * periods.
 */
#include "reports/report_run.h"

#include <algorithm>

#include "core/ui.h"
#include "reports/read_feedback.h"
#include "sources/budget_posting.h"
#include "sources/job_budgets.h"
#include "sources/journal_reader.h"

namespace tallis {

ReportRun::ReportRun(const ReportContext& context, Ui& ui, const ReportRequest& request,
                     const JobList& jobs)
    : context(context), ui(ui), request(request), jobs(jobs), lines(request.consolidate) {
  // Sized one past the count and filled from index 1, so slot 0 stays false. selectedJobNumbers
  // follows the job list's order, and the break keeps a number that the request repeats from being
  // added twice.
  jobSelected.assign(static_cast<size_t>(jobs.jobCount()) + 1, false);
  for (int j = 1; j <= jobs.jobCount(); ++j) {
    const std::string& number = jobs.at(j).Number;
    for (const auto& wanted : request.jobNumbers)
      if (number == wanted) {
        jobSelected[static_cast<size_t>(j)] = true;
        selectedJobNumbers.push_back(number);
        break;
      }
  }
}

// Shown before it is kept, so warnings holds them in the order they were met.
void ReportRun::warn(const std::string& text) {
  ui.message(text, {}, Buttons::Ok, Icon::Exclamation);
  warnings.push_back(text);
}

void WarnAboutAccountRanges(ReportRun& run) {
  for (const auto& problem : AccountRangeProblems(run.accounts, run.context.accounts))
    run.warn(problem);
}

SectionSource ReportRun::sectionSource() const {
  return {lines, accounts, jobs, jobSelected, context.accounts};
}

Status CollectJournal(ReportRun& run, const std::vector<JournalPass>& passes,
                      const std::vector<Period>& periods, const std::array<bool, 12>& shown) {
  for (const JournalPass& pass : passes) {
    const auto [from, to] = SpanOf(periods, pass.first, pass.last);
    JournalRequest request{run.accounts,
                           run.jobs,
                           run.jobSelected,
                           CalendarOf(periods, pass.first, pass.last),
                           pass.slot,
                           from,
                           to};
    // Only the first pass of the run looks for malformed dates; the flag then stays set for later
    // passes.
    request.findMalformedDates = !run.journalDatesChecked;
    run.journalDatesChecked = true;
    // Last year's records are compared against, not reported: only this year's are listed.
    if (run.request.output.withTransactions &&
        (pass.slot == PostingSlot::PeriodActual || pass.slot == PostingSlot::Actual)) {
      // Positions are relative to pass.first: for a pass over 3..5 with shown[4] set,
      // keptPositions becomes {false,true,false} and firstPeriod 4. A later Actual or PeriodActual
      // pass replaces these settings.
      run.transactions.keptPositions.assign(pass.last - pass.first + 1, false);
      for (size_t p = pass.first; p <= pass.last && p < shown.size(); ++p)
        run.transactions.keptPositions[p - pass.first] = shown[p];
      run.transactions.firstPeriod = static_cast<int>(pass.first) + 1;
      run.transactions.order = TransactionOrder(TransactionNamesOf(run));
      request.kept = &run.transactions;
    }
    const Status read = ReadJournal(run.context.connection, run.context.builtInDriver, request,
                                    run.lines, ProgressOf(run.ui));
    // The first failing pass ends the loop, and the returned Failure carries only the reader's
    // text.
    if (!read) {
      ShowFailure(run.ui, read.failure());
      // Stops the report; only the budgets' access is told apart.
      return Failure(read.failure().text);
    }
  }
  return Done{};
}

TransactionNames TransactionNamesOf(const ReportRun& run) {
  TransactionNames names;
  // Entry 0 of each table stays empty to match the one-based job and account indices.
  names.siteNumbers.resize(static_cast<size_t>(run.jobs.jobCount()) + 1);
  for (int j = 1; j <= run.jobs.jobCount(); ++j)
    names.siteNumbers[static_cast<size_t>(j)] = run.jobs.at(j).Number;
  const int accounts = run.accounts.accountCount();
  names.accountNumbers.resize(static_cast<size_t>(accounts) + 1);
  names.accountNames.resize(static_cast<size_t>(accounts) + 1);
  for (int a = 1; a <= accounts; ++a) {
    names.accountNumbers[static_cast<size_t>(a)] = run.accounts.at(a).Number;
    names.accountNames[static_cast<size_t>(a)] = run.accounts.at(a).Name;
  }
  return names;
}

bool AnyActualShown(const ReportLines& lines, const std::array<bool, 12>& periods, bool total) {
  // Returns at the first nonzero figure. With total false and no period ticked, it returns false
  // whatever the lines hold.
  for (int i = 1; i <= lines.lineCount(); ++i) {
    const ReportLine& line = lines.at(i);
    if (total && !line.Actual.isZero()) return true;
    for (size_t k = 0; k < 12; ++k)
      if (periods[k] && !line.PeriodActual[k].isZero()) return true;
  }
  return false;
}

namespace {

Status CollectWorkbookBudgets(ReportRun& run, const BudgetPlan& plan) {
  const BudgetFileRequest request{run.context.budgetFile, run.accounts, run.jobs,
                                  run.selectedJobNumbers, plan.used};
  // A read with a warning still goes on. A failed read, or rows beyond the account ranges, shows
  // its own message and then the general one.
  const auto read = ReadBudgetFile(request, ProgressOf(run.ui));
  if (read) {
    if (!read->warning.empty())
      run.ui.message(read->warning, kBudgetFileInvalidTitle, Buttons::Ok, Icon::Exclamation);
    const auto beyond =
        PostBudgetRows(read->rows, plan.sums, plan.used, run.accounts, run.jobs, run.lines);
    if (beyond.empty()) return Done{};
    run.ui.message(BudgetsBeyondRangeText(run.context.budgetFile.name, run.accounts, beyond),
                   kErrorMessageTitle);
  } else {
    ShowFailure(run.ui, read.failure());
  }
  run.ui.message(kBudgetFileNotValidText);
  return Failure(kBudgetFileNotValidText);
}

Status CollectCompanyBudgets(ReportRun& run, const BudgetPlan& plan) {
  auto read = ReadJobBudgets(run.context.connection, run.accounts, run.jobs, run.jobSelected,
                             ProgressOf(run.ui));
  // Budgets of 0 beside real actuals would read as a result; the report stops instead.
  Failure failure = read ? Failure(std::string()) : read.failure();
  if (read) {
    const auto beyond =
        PostBudgetRows(read->rows, plan.sums, plan.used, run.accounts, run.jobs, run.lines);
    if (beyond.empty()) return Done{};
    failure.text = JobBudgetsUnreadableText(JobBudgetsBeyondRangeText(*read, {beyond.front()}));
  }
  failure.title = kJobBudgetsTitle;
  failure.critical = true;
  ShowFailure(run.ui, failure);
  return failure;
}

}  // namespace

Status CollectBudgets(ReportRun& run, const BudgetPlan& plan) {
  switch (plan.source) {
    case BudgetSource::None:
      return Done{};
    case BudgetSource::Workbook:
      return CollectWorkbookBudgets(run, plan);
    case BudgetSource::CompanyFile:
      return CollectCompanyBudgets(run, plan);
  }
  // Reached only for a value outside the three listed.
  return Done{};
}

std::pair<Date, Date> SpanOf(const std::vector<Period>& periods, size_t first, size_t last) {
  size_t dated = first;
  while (dated < last && periods.at(dated).origin == PeriodOrigin::Missing) ++dated;
  std::pair<Date, Date> span{periods.at(dated).first, periods.at(dated).last};
  for (size_t p = dated; p <= last && p < periods.size(); ++p) {
    if (periods[p].origin == PeriodOrigin::Missing) continue;
    span.first = std::min(span.first, periods[p].first);
    span.second = std::max(span.second, periods[p].last);
  }
  return span;
}

PeriodCalendar CalendarOf(const std::vector<Period>& periods, size_t first, size_t last) {
  auto key = [](Date d) {
    return DateKey(static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                   static_cast<unsigned>(d.day()));
  };
  PeriodCalendar calendar;
  // A period without days keeps its position and holds nothing.
  for (size_t p = first; p <= last && p < periods.size(); ++p)
    if (periods[p].origin == PeriodOrigin::Missing)
      calendar.add(-1, -1);
    else
      calendar.add(key(periods[p].first), key(periods[p].last));
  return calendar;
}

}  // namespace tallis
