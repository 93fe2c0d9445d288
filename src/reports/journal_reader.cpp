#include "reports/journal_reader.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "data/job_list.h"
#include "data/open_connection.h"
#include "engine/accounts.h"
#include "engine/posting.h"

namespace tallis {

std::string JournalSql(Date fromDate, Date toDate) {
  const std::string from = IsoDateText(fromDate), to = IsoDateText(toDate);
  return "SELECT JobJournalRecordID, TransactionDate, AccountID, JobID, TaxExclusiveAmount  "
         "FROM MYOB.JobJournalRecords WHERE (TransactionDate => '" +
         from + "' AND TransactionDate <= '" + to + "' ) ;";
}

bool ReadJournal(AppState& state, Ui& ui, const AccountList& accounts, const JobList& jobs,
                 const std::vector<bool>& jobSelected, Date from, Date to,
                 const std::function<void(const JournalRecord&)>& take) {
  ui.progressCaption(kReadingTransactionsCaption);
  auto records = OpenRecordSet(state, ui, JournalSql(from, to));
  if (!records) return false;
  RecordSet& r = *records;
  ui.progressRange(0, r.RecordCount());
  ui.progressShow();
  const int dateField = r.field("TransactionDate"), accountField = r.field("AccountID"),
            jobField = r.field("JobID"), amountField = r.field("TaxExclusiveAmount");
  long long seen = 0;
  const long long total = r.RecordCount();
  for (; !r.eof(); r.MoveNext()) {
    // The bar moves every few hundred records; the window repaints on its own clock anyway.
    if ((++seen & 255) == 0 || seen == total) ui.progressValue(seen);
    const int account = accounts.FindAccountByID(r.asInteger(accountField));
    if (account == 0) continue;
    const std::int64_t jobID = r.asInteger(jobField);
    if (jobID <= 0) continue;
    const int job = jobs.indexOfID(jobID);
    if (job == 0 || static_cast<size_t>(job) >= jobSelected.size() ||
        !jobSelected[static_cast<size_t>(job)])
      continue;
    const auto date = r.asDate(dateField);
    if (!date) continue;
    take({account, job,
          DateKey(static_cast<int>(date->year()), static_cast<unsigned>(date->month()),
                  static_cast<unsigned>(date->day())),
          r.asMoney(amountField)});
  }
  r.Close();
  return true;
}

}  // namespace tallis
