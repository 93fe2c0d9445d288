#include "reports/journal_reader.h"

#include <algorithm>

#include "core/app_state.h"
#include "core/ui.h"
#include "data/connection.h"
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

std::string ShownValue(const std::string& text) {
  constexpr size_t kShown = 40;
  std::string shown;
  for (unsigned char c : text.substr(0, kShown)) shown += c < 0x20 || c == 0x7F ? '?' : char(c);
  return "\"" + shown + (text.size() > kShown ? "...\"" : "\"");
}

std::string UnreadableValuesText(const std::vector<std::string>& problems) {
  constexpr size_t kListed = 20;
  std::string text = kUnreadableValuesText;
  for (size_t i = 0; i < problems.size() && i < kListed; ++i) text += "\r\n" + problems[i];
  if (problems.size() > kListed)
    text += "\r\n... and " + std::to_string(problems.size() - kListed) + " more";
  return text;
}

namespace {

// In the built-in engine a DATE column may hold any text, and text not in the engine's form
// sorts outside every date range: such records are looked for on their own. (An ODBC driver
// types its dates.) False when the query failed, its message shown.
bool FindMalformedDates(AppState& state, Ui& ui, const AccountList& accounts, const JobList& jobs,
                        const std::vector<bool>& jobSelected,
                        std::vector<std::string>& unreadable) {
  if (state.settings.ODBCDriver != kBuiltInDriverName) return true;
  auto records = OpenRecordSet(state, ui, kMalformedDatesSql);
  if (!records) return false;
  RecordSet& r = *records;
  const int id = r.field("JobJournalRecordID"), date = r.field("TransactionDate"),
            account = r.field("AccountID"), job = r.field("JobID");
  for (; !r.eof(); r.MoveNext()) {
    const int index = jobs.indexOfID(r.asInteger(job));
    if (accounts.FindAccountByID(r.asInteger(account)) == 0 || index == 0 ||
        static_cast<size_t>(index) >= jobSelected.size() ||
        !jobSelected[static_cast<size_t>(index)])
      continue;
    unreadable.push_back("JobJournalRecords record " + r.asText(id) + ": the date " +
                         ShownValue(r.asText(date)) + " is not a date (yyyy-mm-dd)");
  }
  return true;
}

}  // namespace

bool ReadJournal(AppState& state, Ui& ui, const AccountList& accounts, const JobList& jobs,
                 const std::vector<bool>& jobSelected, Date from, Date to,
                 const std::function<void(const JournalRecord&)>& take) {
  ui.progressCaption(kReadingTransactionsCaption);
  // Values that cannot be read are gathered and reported together; the report stops.
  std::vector<std::string> unreadable;
  if (!FindMalformedDates(state, ui, accounts, jobs, jobSelected, unreadable)) return false;
  auto records = OpenRecordSet(state, ui, JournalSql(from, to));
  if (!records) return false;
  RecordSet& r = *records;
  ui.progressRange(0, r.RecordCount());
  ui.progressShow();
  const int dateField = r.field("TransactionDate"), accountField = r.field("AccountID"),
            jobField = r.field("JobID"), amountField = r.field("TaxExclusiveAmount"),
            idField = r.field("JobJournalRecordID");
  auto record = [&] { return "JobJournalRecords record " + r.asText(idField) + ": "; };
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
    if (!date) {
      const std::string problem =
          record() + "the date " + ShownValue(r.asText(dateField)) + " is not a date (yyyy-mm-dd)";
      // The look for malformed dates may have listed it already.
      if (std::find(unreadable.begin(), unreadable.end(), problem) == unreadable.end())
        unreadable.push_back(problem);
    }
    const auto amount = r.asMoney(amountField);
    if (!amount)
      unreadable.push_back(record() + "the amount " + ShownValue(r.asText(amountField)) +
                           " is not an amount the report can hold");
    if (!date || !amount || !unreadable.empty()) continue;
    try {
      take({account, job,
            DateKey(static_cast<int>(date->year()), static_cast<unsigned>(date->month()),
                    static_cast<unsigned>(date->day())),
            *amount});
    } catch (const MoneyOverflow&) {
      unreadable.push_back(record() + "the amount " + amount->toString() +
                           " takes a total beyond the largest amount the report can hold");
      break;
    }
  }
  r.Close();
  if (!unreadable.empty()) {
    ui.message(UnreadableValuesText(unreadable), {}, Buttons::Ok, Icon::Critical);
    return false;
  }
  return true;
}

}  // namespace tallis
