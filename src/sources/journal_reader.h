#pragma once
// Reading the job journal records of a date range: the collect step of every report. Rows are
// posted as they arrive; the built-in engine's rows are never held, and a long read is split
// over two threads.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/posting.h"
#include "platform/date.h"
#include "platform/result.h"
#include "sources/read_progress.h"

namespace tallis {

class AccountList;
class JobList;
class ReportLines;
struct KeptTransactions;

inline constexpr const char* kReadingTransactionsCaption = "Reading transactions ...";
inline constexpr const char* kUnreadableValuesText =
    "Some values in the company file cannot be read, so the report has stopped:\r\n";

// A value as a message quotes it: at most 40 characters, control bytes as "?".
std::string ShownValue(const std::string& text);
// The one message listing values that could not be read ("Table record N: what").
std::string UnreadableValuesText(const std::vector<std::string>& problems);
// How a date is stored where the engine keeps any value in any column.
enum class StoredAs { Text, Number, Binary, Empty };
// The problem of a journal record whose date cannot be read: what is stored, as what it is.
std::string MalformedDateText(std::int64_t record, const std::string& date,
                              StoredAs stored = StoredAs::Text);
// The storage class the built-in engine names ("null", "integer", "real", "blob", "text").
StoredAs StoredAsOf(const std::string& storageClass);

// Journal records whose date is empty or not a real date in the built-in engine's form
// (yyyy-mm-dd): date() gives nothing for text that is no date, and with "+0 days" it turns
// "2026-02-30" into another day; a number or binary data is never the text it gives. The date
// comes as the text stored, so that a message quotes all of it, with its storage class.
inline constexpr const char* kMalformedDatesSql =
    "SELECT JobJournalRecordID, CAST(TransactionDate AS TEXT) AS TransactionDate, "
    "typeof(TransactionDate) AS DateStorage, AccountID, JobID FROM MYOB.JobJournalRecords "
    "WHERE TransactionDate IS NULL OR date(TransactionDate, '+0 days') IS NOT "
    "TransactionDate ;";
// Where the engine types its dates (ODBC), only an empty date is never read by a range.
inline constexpr const char* kEmptyDatesSql =
    "SELECT JobJournalRecordID, TransactionDate, AccountID, JobID FROM MYOB.JobJournalRecords "
    "WHERE TransactionDate IS NULL ;";
// The same, of the records whose date sorts outside the range, which its scan never sees: each
// distinct value there is found by one step along the date index, and only the records of a
// malformed value are read, so the cost follows the days outside the range, not the records.
std::string MalformedDatesOutsideSql(Date from, Date to);

class Connection;
// Whether an index of the journal starts with TransactionDate as it is compared (no other
// collation, not partial): without one each step of that walk would read the whole table, so the
// whole table is then read once instead. False when it cannot be told.
bool JournalDatesIndexed(Connection& connection);

// The query of the records between two dates, both included.
std::string JournalSql(Date from, Date to);

struct JournalRequest {
  const AccountList& accounts;
  const JobList& jobs;
  const std::vector<bool>& jobSelected;  // by job index
  const PeriodCalendar& calendar;
  PostingSlot slot;
  Date from, to;
  // Tables with at least this many journal records are read on two threads.
  long long splitFrom = 200000;
  // Look for malformed dates outside the range too; with the range read, that covers the whole
  // table, so once per report is enough.
  bool findMalformedDates = true;
  // When set, the records posted into its kept positions are added to it.
  KeptTransactions* kept = nullptr;
  // Runs after each piece of a divided read (tests change the file there).
  std::function<void()> afterPiece{};
};

// Reads the records between the dates, showing progress, and posts each record of a ticked job,
// a listed account and a period of the calendar onto its line. `builtInDriver`: the engine whose
// dates are typeless text, which may hold dates that are none. A Failure, in the user's words,
// when the query failed (AccessDenied when the user's rights stopped it) or when a record of a
// ticked job holds a date or an amount that cannot be read, or its amount takes a total out of
// range (one text naming every such record, to be shown as a stop): the lines then hold no result.
Status ReadJournal(Connection* connection, bool builtInDriver, const JournalRequest& request,
                   ReportLines& lines, const ReadProgress& progress = {});

}  // namespace tallis
