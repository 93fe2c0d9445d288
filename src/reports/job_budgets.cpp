#include "reports/job_budgets.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "data/connection.h"
#include "data/job_list.h"
#include "engine/accounts.h"
#include "engine/report_lines.h"

namespace tallis {

std::string JobBudgetsUnreadText(const std::string& why) {
  return "The job budgets of the company file could not be read: " + why +
         "\r\nThe report's budget figures are incomplete.";
}

int BinarySearch(const std::vector<std::int64_t>& values, std::int64_t value,
                 std::optional<int> upper) {
  int low = 1;
  int high = upper.value_or(static_cast<int>(values.size()));
  if (high < low || static_cast<size_t>(high) > values.size()) return 0;
  auto at = [&](int i) { return values[static_cast<size_t>(i - 1)]; };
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

void ReadJobBudgets(AppState& state, Ui& ui, const AccountList& accounts, const JobList& jobs,
                    const std::vector<bool>& jobSelected, ReportLines& lines, int months) {
  ui.progressCaption(kReadingBudgetFiguresCaption);
  if (!state.DbConnection) return;
  std::vector<std::int64_t> jobIDs;
  jobIDs.reserve(static_cast<size_t>(jobs.JobCount()));
  for (int j = 1; j <= jobs.JobCount(); ++j) jobIDs.push_back(jobs.at(j).ID);
  bool progressShown = false;
  try {
    // An error ends the reading; what was added stays, and the user is warned that the budget
    // figures are incomplete rather than left to take them as read.
    auto records = state.DbConnection->execute(kJobBudgetsSql);
    RecordSet& r = *records;
    const int jobID = r.field("JobID"), accountID = r.field("AccountID"),
              amountField = r.field("Amount");
    long long seen = 0;
    for (; !r.eof(); r.MoveNext()) {
      if (seen == 0) {
        ui.progressRange(0, r.RecordCount());
        ui.progressShow();
        progressShown = true;
      }
      ++seen;
      const int job = BinarySearch(jobIDs, r.asInteger(jobID), jobs.JobCount());
      const bool ticked = job >= 1 && static_cast<size_t>(job) < jobSelected.size() &&
                          jobSelected[static_cast<size_t>(job)];
      const Money amount = r.asMoney(amountField);
      if (ticked && !amount.isZero()) {
        const Money monthly = amount.dividedRoundedWhole(12);
        const int account = accounts.FindAccountByID(r.asInteger(accountID));
        if (account > 0) {
          const std::string& number = accounts.at(account).Number;
          const int line = lines.FindReportLine(account, number, jobs.at(job).Number, job);
          lines.at(line).Budget += monthly * months;
        }
      }
      ui.progressValue(seen);
    }
  } catch (const std::exception& e) {
    if (progressShown) ui.progressHide();
    progressShown = false;
    ui.message(JobBudgetsUnreadText(e.what()), kJobBudgetsTitle, Buttons::Ok, Icon::Exclamation);
  }
  if (progressShown) ui.progressHide();
}

}  // namespace tallis
