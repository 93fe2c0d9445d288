/*
 * Reads the company file's job budgets for the ticked jobs and words the messages of a budget read
 * that stopped. ReadJobBudgets spreads each nonzero annual amount evenly over the twelve periods.
 * It keeps the annual amount at the same index in annual. JobBudgetsBeyondRangeText relies on that
 * index to find a row's amount from the row's position in rows.
 */
#include "sources/job_budgets.h"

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

std::string JobBudgetsBeyondRangeText(const JobBudgets& read,
                                      const std::vector<const BudgetRow*>& rows) {
  std::vector<std::string> listed;
  for (const BudgetRow* row : rows)
    listed.push_back(row->where + ": the amount " +
                     read.annual[static_cast<size_t>(row - read.rows.data())].toString() +
                     " takes a total beyond the largest amount the report can hold");
  return UnreadableValuesText(listed);
}

Result<JobBudgets> ReadJobBudgets(Connection* connection, const AccountList& accounts,
                                  const JobList& jobs, const std::vector<bool>& jobSelected,
                                  const ReadProgress& progress) {
  progress.setCaption(kReadingBudgetFiguresCaption);
  if (!connection)
    return Failure(JobBudgetsUnreadableText("There is no connection to the company file."));
  JobBudgets result;
  bool progressShown = false;
  // Hidden again however the read ends.
  struct HideAtEnd {
    const ReadProgress& progress;
    const bool& shown;
    ~HideAtEnd() {
      if (shown) progress.hide();
    }
  } hide{progress, progressShown};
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
    for (; !r.eof(); r.moveNext()) {
      if (seen == 0) {
        progress.show(r.recordCount());
        progressShown = true;
      }
      ++seen;
      progress.at(seen);
      const int job = jobs.indexOfID(r.asInteger(jobID));
      // Index 0 (an unknown JobID) and an index beyond the flags both count as not ticked.
      const bool ticked = job >= 1 && static_cast<size_t>(job) < jobSelected.size() &&
                          jobSelected[static_cast<size_t>(job)];
      if (!ticked) continue;
      const auto amount = r.asMoney(amountField);
      if (!amount) {
        unreadable.push_back(record() + ": the amount " + ShownValue(r.asText(amountField)) +
                             " is not an amount the report can hold");
        continue;
      }
      // Once any amount is unreadable no more rows are gathered, but the scan goes on so that
      // every unreadable amount is listed.
      if (amount->isZero() || !unreadable.empty()) continue;
      const int account = accounts.findAccountById(r.asInteger(accountID));
      // A budget on an account missing from the account list is dropped without being reported.
      if (account > 0) {
        BudgetRow row{job, account, {}, record()};
        // Every period gets the same rounded twelfth, so the periods need not add back to the
        // annual amount: 100 gives 8 in each, 96 in all.
        row.amounts.fill(amount->dividedRoundedWhole(12));
        result.rows.push_back(std::move(row));
        result.annual.push_back(*amount);
      }
    }
  } catch (const DbError& e) {
    return Failure(JobBudgetsUnreadableText(e.what()), FaultPlace{{}, {}, {}, "JobBudgets", {}},
                   e.number == kAccessDeniedError ? FailureKind::AccessDenied : FailureKind::Fault);
  }
  if (!unreadable.empty())
    return Failure(JobBudgetsUnreadableText(UnreadableValuesText(unreadable)),
                   FaultPlace{{}, {}, {}, "JobBudgets", {}});
  return result;
}

}  // namespace tallis
