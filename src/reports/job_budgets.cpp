/*
 * Reads the company file's job budgets into the report lines' budget figures, and provides the
 * 1-based binary search that turns a budget record's job ID into a job index. ReadJobBudgets lists
 * the job IDs in job-list order and finds each record's job with BinarySearch. It skips jobs that
 * are not ticked and adds the monthly share times `months` to the line FindReportLine gives for
 * that account and job. Problems are collected, not shown; the caller decides from the returned
 * JobBudgetsRead.
 */
#include "reports/job_budgets.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "data/connection.h"
#include "data/job_list.h"
#include "engine/accounts.h"
#include "engine/report_lines.h"
#include "reports/journal_reader.h"

namespace tallis {

int BinarySearch(const std::vector<std::int64_t>& values, std::int64_t value,
                 std::optional<int> upper) {
  int low = 1;
  int high = upper.value_or(static_cast<int>(values.size()));
  // An empty range, or an upper bound past the list's end, finds nothing.
  if (high < low || static_cast<size_t>(high) > values.size()) return 0;
  auto at = [&](int i) { return values[static_cast<size_t>(i - 1)]; };
  // The ends set the direction; equal ends are searched as descending. For {3, 5, 9} and 9: mid 2
  // holds 5, 9 > 5 so low becomes 3, and mid 3 returns 3.
  const bool ascending = at(high) > at(low);
  while (low <= high) {
    const int mid = (low + high) / 2;
    if (at(mid) == value) return mid;
    if (ascending ? value > at(mid) : value < at(mid))
      low = mid + 1;
    else
      high = mid - 1;
  }
  return 0;
}

std::string JobBudgetsUnreadableText(const std::string& why) {
  return "The job budgets could not be read from the company file, so the report has "
         "stopped.\r\n\r\n" +
         why;
}

JobBudgetsRead ReadJobBudgets(AppState& state, Ui& ui, const AccountList& accounts,
                              const JobList& jobs, const std::vector<bool>& jobSelected,
                              ReportLines& lines, int months) {
  ui.progressCaption(kReadingBudgetFiguresCaption);
  JobBudgetsRead result;
  if (!state.DbConnection) {
    result.why = "There is no connection to the company file.";
    return result;
  }
  // The search halves over these IDs, so it only finds an ID when the list is sorted by ID.
  std::vector<std::int64_t> jobIDs;
  jobIDs.reserve(static_cast<size_t>(jobs.JobCount()));
  for (int j = 1; j <= jobs.JobCount(); ++j) jobIDs.push_back(jobs.at(j).ID);
  bool progressShown = false;
  std::vector<std::string> unreadable;
  try {
    auto records = state.DbConnection->execute(kJobBudgetsSql);
    RecordSet& r = *records;
    const int jobID = r.field("JobID"), accountID = r.field("AccountID"),
              amountField = r.field("Amount");
    auto record = [&] {
      return "JobBudgets record of JobID " + r.asText(jobID) + ", AccountID " +
             r.asText(accountID) + ": ";
    };
    long long seen = 0;
    for (; !r.eof(); r.MoveNext()) {
      // The bar is set up on the first record, so an empty table never shows it and progressHide
      // is skipped.
      if (seen == 0) {
        ui.progressRange(0, r.RecordCount());
        ui.progressShow();
        progressShown = true;
      }
      ++seen;
      ui.progressValue(seen);
      const int job = BinarySearch(jobIDs, r.asInteger(jobID), jobs.JobCount());
      // jobSelected is indexed from 1 like the job list, so the index must be below its size.
      const bool ticked = job >= 1 && static_cast<size_t>(job) < jobSelected.size() &&
                          jobSelected[static_cast<size_t>(job)];
      if (!ticked) continue;
      const auto amount = r.asMoney(amountField);
      if (!amount) {
        unreadable.push_back(record() + "the amount " + ShownValue(r.asText(amountField)) +
                             " is not an amount the report can hold");
        continue;
      }
      // After the first problem nothing more is added, but the scan goes on to list further
      // unreadable amounts.
      if (amount->isZero() || !unreadable.empty()) continue;
      // For example, an annual 1000 gives 83 a month, and with months 3 the line gains 249.
      const Money monthly = amount->dividedRoundedWhole(12);
      const int account = accounts.FindAccountByID(r.asInteger(accountID));
      if (account > 0) {
        const std::string& number = accounts.at(account).Number;
        const int line = lines.FindReportLine(account, number, jobs.at(job).Number, job);
        try {
          lines.at(line).Budget += monthly * months;
        } catch (const MoneyOverflow&) {
          unreadable.push_back(record() + "the amount " + amount->toString() +
                               " takes a total beyond the largest amount the report can hold");
          // An overflow ends the scan: lines keep what was already added, and `read` stays false.
          break;
        }
      }
    }
    if (unreadable.empty()) {
      result.read = true;
    } else {
      result.why = UnreadableValuesText(unreadable);
    }
  } catch (const DbError& e) {
    result.accessDenied = e.number == kAccessDeniedError;
    result.why = e.what();
  }
  if (progressShown) ui.progressHide();
  return result;
}

}  // namespace tallis
