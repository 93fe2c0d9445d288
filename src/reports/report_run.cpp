#include "reports/report_run.h"

#include <algorithm>

#include "core/app_state.h"
#include "core/ui.h"
#include "reports/account_reader.h"
#include "reports/journal_reader.h"
#include "reports/output_file.h"
#include "workbook/period_file.h"

namespace tallis {

ReportRun::ReportRun(AppState& state, Ui& ui, const ReportRequest& request, const JobList& jobs)
    : state(state), ui(ui), request(request), jobs(jobs), lines(request.consolidate) {
  state.OutputToFile = false;
  state.settings.PrintToPrinter = 0;
  jobSelected.assign(static_cast<size_t>(jobs.JobCount()) + 1, false);
  for (int j = 1; j <= jobs.JobCount(); ++j) {
    const std::string& number = jobs.at(j).Number;
    for (const auto& wanted : request.jobNumbers)
      if (number == wanted) {
        jobSelected[static_cast<size_t>(j)] = true;
        selectedJobNumbers.push_back(number);
        break;
      }
  }
}

bool ReportRun::End() {
  EndReport(state, ui, out);
  return false;
}

void ReportRun::warn(const std::string& text) {
  ui.message(text, {}, Buttons::Ok, Icon::Exclamation);
  out.warnings.push_back(text);
}

void WarnAboutAccountRanges(ReportRun& run) {
  for (const auto& problem : AccountRangeProblems(run.accounts, run.state.settings))
    run.warn(problem);
}

SectionSource ReportRun::sectionSource() const {
  return {lines, accounts, jobs, jobSelected, state.settings};
}

bool ChooseWorkbookAndReadAccounts(ReportRun& run) {
  AppState& state = run.state;
  state.settings.PrintToPrinter = 0;
  state.OutputToFile = true;
  state.OutputIsWorkbook = true;
  if (!ChooseOutputFile(state, run.ui, FileKind::Workbook, &run.out.kind)) return run.End();
  if (!AccountRangesValid(state.settings)) {
    run.ui.message(kAccountRangesWrongText);
    return run.End();
  }
  if (!ReadAccounts(state, run.ui, run.accounts)) return run.End();
  WarnAboutAccountRanges(run);
  return true;
}

bool ReadBudgetWorkbook(ReportRun& run, BudgetSums sums) {
  const BudgetFileRequest request{
      run.accounts,     run.jobs, run.selectedJobNumbers, sums, run.request.highestPeriod,
      run.request.range};
  if (ReadBudgetFile(run.state, run.ui, request, run.lines)) return true;
  run.ui.message(kBudgetFileNotValidText);
  return run.End();
}

std::pair<Date, Date> SpanOf(const std::vector<Period>& periods, size_t first, size_t last) {
  std::pair<Date, Date> span{periods.at(first).first, periods.at(first).last};
  for (size_t p = first; p <= last && p < periods.size(); ++p) {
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
  for (size_t p = first; p <= last && p < periods.size(); ++p)
    calendar.add(key(periods[p].first), key(periods[p].last));
  return calendar;
}

bool CollectJournal(ReportRun& run, const PeriodCalendar& calendar, Date from, Date to,
                    PostingSlot slot) {
  JournalRequest request{run.accounts, run.jobs, run.jobSelected, calendar, slot, from, to};
  request.findMalformedDates = !run.journalDatesChecked;
  run.journalDatesChecked = true;
  return ReadJournal(run.state, run.ui, request, run.lines);
}

}  // namespace tallis
