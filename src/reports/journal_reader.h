#pragma once
// Reading the job journal records of a date range: the collect step of every report.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/date.h"
#include "platform/money.h"

namespace tallis {

struct AppState;
class Ui;
class AccountList;
class JobList;

inline constexpr const char* kReadingTransactionsCaption = "Reading transactions ...";
inline constexpr const char* kUnreadableValuesText =
    "Some values in the company file cannot be read, so the report has stopped:\r\n";

// A value as a message quotes it: at most 40 characters, control bytes as "?".
std::string ShownValue(const std::string& text);
// The one message listing values that could not be read ("Table record N: what").
std::string UnreadableValuesText(const std::vector<std::string>& problems);

// Journal records whose date is not a real date in the built-in engine's form (yyyy-mm-dd):
// date() gives nothing for text that is no date, and with "+0 days" it turns "2026-02-30" into
// another day.
inline constexpr const char* kMalformedDatesSql =
    "SELECT JobJournalRecordID, TransactionDate, AccountID, JobID FROM MYOB.JobJournalRecords "
    "WHERE date(TransactionDate, '+0 days') IS NOT TransactionDate ;";

// The query of the records between two dates, both included.
std::string JournalSql(Date from, Date to);

struct JournalRecord {
  int accountIndex;
  int jobIndex;
  int dateKey;
  Money amount;
};

// Reads the records between the two dates, showing progress, and hands over those whose account
// is in the list and whose job is in the job table and ticked. False when the query failed (the
// engine's message shown) or when a record of a ticked job holds a date or an amount that cannot
// be read, or its amount takes a total out of range (one message naming every such record).
bool ReadJournal(AppState& state, Ui& ui, const AccountList& accounts, const JobList& jobs,
                 const std::vector<bool>& jobSelected, Date from, Date to,
                 const std::function<void(const JournalRecord&)>& take);

}  // namespace tallis
