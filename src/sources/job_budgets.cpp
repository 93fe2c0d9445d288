#include "sources/job_budgets.h"

#include "core/ui.h"
#include "data/connection.h"
#include "data/job_list.h"
#include "engine/accounts.h"
#include "sources/journal_reader.h"

namespace tallis {

std::string JobBudgetsUnreadableText(const std::string& why) {
  return "The job budgets could not be read from the company file, so the report has "
         "stopped.\r\n\r\n" +
         why;
}

std::string JobBudgetsBeyondRangeText(const JobBudgetsRead& read,
                                      const std::vector<const BudgetRow*>& rows) {
  std::vector<std::string> listed;
  for (const BudgetRow* row : rows)
    listed.push_back(row->where + ": the amount " +
                     read.annual[static_cast<size_t>(row - read.rows.data())].toString() +
                     " takes a total beyond the largest amount the report can hold");
  return UnreadableValuesText(listed);
}

JobBudgetsRead ReadJobBudgets(Connection* connection, Ui& ui, const AccountList& accounts,
                              const JobList& jobs, const std::vector<bool>& jobSelected) {
  ui.progressCaption(kReadingBudgetFiguresCaption);
  JobBudgetsRead result;
  if (!connection) {
    result.why = "There is no connection to the company file.";
    return result;
  }
  bool progressShown = false;
  std::vector<std::string> unreadable;
  try {
    auto records = connection->execute(kJobBudgetsSql);
    RecordSet& r = *records;
    const int jobID = r.field("JobID"), accountID = r.field("AccountID"),
              amountField = r.field("Amount");
    auto record = [&] {
      return "JobBudgets record of JobID " + r.asText(jobID) + ", AccountID " + r.asText(accountID);
    };
    long long seen = 0;
    for (; !r.eof(); r.MoveNext()) {
      if (seen == 0) {
        ui.progressRange(0, r.RecordCount());
        ui.progressShow();
        progressShown = true;
      }
      ++seen;
      ui.progressValue(seen);
      const int job = jobs.indexOfID(r.asInteger(jobID));
      const bool ticked = job >= 1 && static_cast<size_t>(job) < jobSelected.size() &&
                          jobSelected[static_cast<size_t>(job)];
      if (!ticked) continue;
      const auto amount = r.asMoney(amountField);
      if (!amount) {
        unreadable.push_back(record() + ": the amount " + ShownValue(r.asText(amountField)) +
                             " is not an amount the report can hold");
        continue;
      }
      if (amount->isZero() || !unreadable.empty()) continue;
      const int account = accounts.FindAccountByID(r.asInteger(accountID));
      if (account > 0) {
        BudgetRow row{job, account, {}, record()};
        row.amounts.fill(amount->dividedRoundedWhole(12));
        result.rows.push_back(std::move(row));
        result.annual.push_back(*amount);
      }
    }
    if (unreadable.empty()) {
      result.read = true;
    } else {
      result.why = UnreadableValuesText(unreadable);
      result.rows.clear();
      result.annual.clear();
    }
  } catch (const DbError& e) {
    result.accessDenied = e.number == kAccessDeniedError;
    result.why = e.what();
    result.rows.clear();
    result.annual.clear();
  }
  if (progressShown) ui.progressHide();
  return result;
}

}  // namespace tallis
