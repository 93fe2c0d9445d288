#include "sources/journal_reader.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <exception>
#include <functional>
#include <future>
#include <string_view>
#include <thread>
#include <unordered_set>

#include "data/connection.h"
#include "data/job_list.h"
#include "data/query.h"
#include "engine/accounts.h"
#include "engine/report_lines.h"
#include "platform/text_codec.h"
#include "sources/journal_poster.h"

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

std::string MalformedDateText(std::int64_t record, const std::string& date, StoredAs stored) {
  const std::string head = "JobJournalRecords record " + std::to_string(record) + ": the date ";
  switch (stored) {
    case StoredAs::Empty:
      return head + "is empty";
    case StoredAs::Binary:
      return head + "is binary data (" + std::to_string(date.size()) +
             " bytes), not a date (yyyy-mm-dd)";
    case StoredAs::Number:
      return head + ShownValue(date) + " is a number, not a date (yyyy-mm-dd)";
    case StoredAs::Text:
      break;
  }
  return head + ShownValue(date) + " is not a date (yyyy-mm-dd)";
}

StoredAs StoredAsOf(const std::string& storageClass) {
  if (storageClass == "null") return StoredAs::Empty;
  if (storageClass == "blob") return StoredAs::Binary;
  if (storageClass == "integer" || storageClass == "real") return StoredAs::Number;
  return StoredAs::Text;
}

std::string MalformedDatesOutsideSql(Date fromDate, Date toDate) {
  // Appended, not joined to a temporary: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
  auto quoted = [](Date d) {
    std::string q(1, '\'');
    q.append(IsoDateText(d)).append(1, '\'');
    return q;
  };
  const std::string from = quoted(fromDate), to = quoted(toDate);
  // The first value after `after` (a column of the step before) below or above the range.
  auto next = [](const std::string& after, const std::string& bound) {
    return "(SELECT TransactionDate FROM MYOB.JobJournalRecords WHERE TransactionDate > " + after +
           bound + " ORDER BY TransactionDate LIMIT 1)";
  };
  const std::string belowBound = " AND TransactionDate < " + from;
  return "WITH RECURSIVE below(v) AS (SELECT (SELECT TransactionDate FROM "
         "MYOB.JobJournalRecords WHERE TransactionDate < " +
         from + " ORDER BY TransactionDate LIMIT 1) UNION ALL SELECT " +
         next("below.v", belowBound) +
         " FROM below WHERE below.v IS NOT NULL), above(v) AS (SELECT " + next(to, "") +
         " UNION ALL SELECT " + next("above.v", "") +
         " FROM above WHERE above.v IS NOT NULL), outside(v) AS (SELECT v FROM below UNION ALL "
         "SELECT v FROM above) "
         "SELECT r.JobJournalRecordID, CAST(r.TransactionDate AS TEXT) AS TransactionDate, "
         "typeof(r.TransactionDate) AS DateStorage, r.AccountID, r.JobID FROM outside JOIN "
         "MYOB.JobJournalRecords r ON r.TransactionDate = outside.v "
         "WHERE date(outside.v, '+0 days') IS NOT outside.v "
         // An empty date compares with nothing: found by the index on its own.
         "UNION ALL SELECT JobJournalRecordID, NULL, 'null', AccountID, JobID FROM "
         "MYOB.JobJournalRecords WHERE TransactionDate IS NULL ;";
}

namespace {

// The CREATE INDEX text leads with the column, in any quotes, and nothing but an order after it.
bool LeadsWithDate(const std::string& sql) {
  const std::string upper = UpperText(sql);
  size_t at = upper.find('(');
  if (at == std::string::npos || upper.find(" WHERE ", at) != std::string::npos) return false;
  auto skipBlanks = [&] {
    while (at < upper.size() && std::isspace(static_cast<unsigned char>(upper[at]))) ++at;
  };
  ++at;
  skipBlanks();
  if (at < upper.size() && std::strchr("\"[`'", upper[at])) ++at;
  constexpr std::string_view kColumn = "TRANSACTIONDATE";
  if (upper.compare(at, kColumn.size(), kColumn) != 0) return false;
  at += kColumn.size();
  if (at < upper.size() && std::strchr("\"]`'", upper[at])) ++at;
  skipBlanks();
  for (std::string_view order : {"ASC", "DESC"})
    if (upper.compare(at, order.size(), order) == 0) {
      at += order.size();
      skipBlanks();
      break;
    }
  return at < upper.size() && (upper[at] == ')' || upper[at] == ',');
}

}  // namespace

bool JournalDatesIndexed(Connection& connection) {
  try {
    auto records = connection.execute(
        "SELECT sql FROM MYOB.sqlite_master WHERE type = 'index' AND "
        "lower(tbl_name) = 'jobjournalrecords' AND sql IS NOT NULL");
    for (; !records->eof(); records->moveNext())
      if (LeadsWithDate(records->asText(0))) return true;
  } catch (const DbError&) {
  }
  return false;
}

namespace {

// What a read found wrong: unreadable dates are listed first, by record, then the rest in the
// order met, each once.
struct Problems {
  std::vector<DateProblem> dates;
  std::vector<std::string> others;
  bool overflowed = false;  // a total went out of range, which ended a scan early

  bool empty() const { return dates.empty() && others.empty(); }
  void take(const JournalPoster& poster) {
    dates.insert(dates.end(), poster.dateProblems().begin(), poster.dateProblems().end());
    others.insert(others.end(), poster.problems().begin(), poster.problems().end());
    overflowed = overflowed || poster.overflowed();
  }
  std::vector<std::string> listed() const {
    std::vector<DateProblem> byRecord = dates;
    std::stable_sort(
        byRecord.begin(), byRecord.end(),
        [](const DateProblem& a, const DateProblem& b) { return a.record < b.record; });
    std::vector<std::string> list;
    // A file may hold many such records: looked up by hash, not along the list.
    std::unordered_set<std::string_view> listed;
    auto add = [&](const std::string& problem) {
      if (listed.insert(problem).second) list.push_back(problem);
    };
    for (const auto& d : byRecord) add(d.text);
    for (const auto& o : others) add(o);
    return list;
  }
};

// In the built-in engine a DATE column may hold any text, and text not in the engine's form may
// sort outside the range read: `sql` looks for such records. (An ODBC driver types its dates.)
Result<std::vector<DateProblem>> FindMalformedDates(Connection* connection, const std::string& sql,
                                                    const JournalRequest& request) {
  auto records = QueryRecords(connection, sql);
  if (!records) return records.failure();
  RecordSet& r = **records;
  const int id = r.field("JobJournalRecordID"), date = r.field("TransactionDate"),
            storage = r.field("DateStorage"), account = r.field("AccountID"),
            job = r.field("JobID");
  std::vector<DateProblem> found;
  for (; !r.eof(); r.moveNext()) {
    const int index = request.jobs.indexOfID(r.asInteger(job));
    if (request.accounts.findAccountById(r.asInteger(account)) == 0 || index == 0 ||
        static_cast<size_t>(index) >= request.jobSelected.size() ||
        !request.jobSelected[static_cast<size_t>(index)])
      continue;
    const StoredAs stored = storage >= 0     ? StoredAsOf(r.asText(storage))
                            : r.isNull(date) ? StoredAs::Empty
                                             : StoredAs::Text;
    found.push_back({r.asInteger(id), MalformedDateText(r.asInteger(id), r.asText(date), stored)});
  }
  return found;
}

int KeyOf(Date d) {
  return DateKey(static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                 static_cast<unsigned>(d.day()));
}

// The bar moves every few thousand records; the window repaints on its own clock anyway.
constexpr unsigned kProgressEvery = 4096;

// The pieces a large read is cut into.
constexpr int kReadPieces = 24;

// The day of the first or last record within the range: the range's own end when there is none
// or its date is no date. Only for progress and the split; the scans cover the whole range.
std::int64_t EdgeDay(Connection& connection, Date from, Date to, bool last) {
  auto records = connection.execute(
      "SELECT TransactionDate FROM MYOB.JobJournalRecords WHERE TransactionDate >= '" +
      IsoDateText(from) + "' AND TransactionDate <= '" + IsoDateText(to) +
      "' ORDER BY TransactionDate" + (last ? " DESC" : "") + " LIMIT 1");
  const auto date = records->eof() ? std::nullopt : records->asDate(0);
  return DaysFromDate(date ? *date : last ? to : from);
}

// The records from `from` up to but not including `before`: with the range from `before` on, no
// text between the two is left out.
std::string JournalSqlBefore(Date from, Date before) {
  return "SELECT JobJournalRecordID, TransactionDate, AccountID, JobID, TaxExclusiveAmount  "
         "FROM MYOB.JobJournalRecords WHERE (TransactionDate => '" +
         IsoDateText(from) + "' AND TransactionDate < '" + IsoDateText(before) + "' ) ;";
}

// The journal's record IDs span at least as many records as it holds; rows are not counted.
// Each end on its own: the engine finds a lone min() or max() with one seek, but both together
// with a scan of the whole table.
long long RecordIDSpan(Connection& connection) {
  auto records = connection.execute(
      "SELECT (SELECT max(JobJournalRecordID) FROM MYOB.JobJournalRecords) - "
      "(SELECT min(JobJournalRecordID) FROM MYOB.JobJournalRecords) + 1");
  return records->eof() ? 0 : records->asInteger(0);
}

// Streams the query's rows into the poster; its progress callback sees the day of every few
// thousandth row and answers whether the scan goes on. An overflowing total ends the scan: the
// rows after it are passed over.
template <typename Progress>
void Scan(Connection& on, const std::string& sql, std::int64_t firstDay, std::int64_t lastDay,
          JournalPoster& poster, Progress&& progress) {
  unsigned seen = 0;
  bool goingOn = true;
  on.stream(sql, [&](const RowView& row) {
    if (!goingOn) return;
    goingOn = poster.take(row);
    if (goingOn && (++seen % kProgressEvery) == 0) {
      if (const auto d = row.date(kJournalDate))
        goingOn = progress(std::clamp(DaysFromDate(*d), firstDay, lastDay) - firstDay);
    }
  });
  poster.finish();
}

// The engine can only hand over a record set (ODBC): progress by records.
void ReadFromRecordSet(Connection& connection, const ReadProgress& progress, const std::string& sql,
                       JournalPoster& poster) {
  auto records = connection.execute(sql);
  const long long total = records->recordCount();
  progress.show(total);
  long long seen = 0;
  bool goingOn = true;
  StreamRecordSet(*records, [&](const RowView& row) {
    if (!goingOn) return;
    goingOn = poster.take(row);
    if ((++seen % kProgressEvery) == 0 || seen == total) progress.at(seen);
  });
  poster.finish();
  progress.at(total);
}

// The built-in engine: rows streamed in date order, progress by days. A large journal is read in
// pieces of days, each taken by whichever of the two connections and threads is free next, so a
// faster core reads more of them; what they posted is put onto the lines as one reader going
// through the pieces in turn would have put it.
void ReadStreamed(Connection& connection, std::unique_ptr<Connection> second,
                  const ReadProgress& progress, const JournalRequest& request,
                  const JournalTables& tables, ReportLines& lines, Problems& unreadable) {
  const std::int64_t firstDay = EdgeDay(connection, request.from, request.to, false);
  const std::int64_t lastDay =
      std::max(firstDay, EdgeDay(connection, request.from, request.to, true));
  const std::int64_t days = lastDay - firstDay + 1;
  progress.show(days);
  const bool postNothing = !unreadable.empty();

  // One reader through the whole range: what a divided read must come to.
  auto readOnOneThread = [&] {
    JournalPoster poster(tables, lines, request.slot, postNothing);
    if (request.kept) poster.keepTransactions(*request.kept);
    Scan(connection, JournalSql(request.from, request.to), firstDay, lastDay, poster,
         [&](std::int64_t d) {
           progress.at(d);
           return true;
         });
    progress.at(days);
    unreadable.take(poster);
    if (request.kept) poster.keptInto(*request.kept);
  };
  if (!second || lastDay <= firstDay) return readOnOneThread();

  // Enough pieces that the last one taken leaves the other core idle only briefly.
  const int pieces = static_cast<int>(std::min<std::int64_t>(kReadPieces, days));
  auto startDay = [&](int piece) { return firstDay + days * piece / pieces; };
  auto sqlOf = [&](int piece) {
    const Date from = piece == 0 ? request.from : DateFromDays(startDay(piece));
    return piece + 1 == pieces ? JournalSql(from, request.to)
                               : JournalSqlBefore(from, DateFromDays(startDay(piece + 1)));
  };

  struct Reader {
    Connection& on;
    JournalPoster poster;
    std::atomic<std::int64_t> days{0};  // read of the piece in hand
  };
  Reader readers[] = {{connection, JournalPoster(tables, request.slot, postNothing)},
                      {*second, JournalPoster(tables, request.slot, postNothing)}};
  if (request.kept)
    for (Reader& r : readers) r.poster.keepTransactions(*request.kept);
  std::atomic<int> next{0};
  // Pieces after this one are not read: none once a reader met a problem or failed.
  std::atomic<int> lastWanted{pieces - 1};
  std::atomic<std::int64_t> daysDone{0};
  auto readPieces = [&](Reader& r, const std::function<void()>& shown) {
    for (int piece; (piece = next.fetch_add(1)) < pieces && piece <= lastWanted.load();) {
      r.poster.beginPiece(piece);
      r.days = 0;
      Scan(r.on, sqlOf(piece), startDay(piece), startDay(piece + 1) - 1, r.poster,
           [&](std::int64_t d) {
             if (piece > lastWanted.load(std::memory_order_relaxed)) return false;
             r.days.store(d, std::memory_order_relaxed);
             shown();
             return true;
           });
      r.days = 0;
      daysDone += startDay(piece + 1) - startDay(piece);
      if (request.afterPiece) request.afterPiece();
      if (!r.poster.problems().empty() || !r.poster.dateProblems().empty()) {
        lastWanted = -1;  // the range is read again on one thread
        return;
      }
    }
  };
  auto daysRead = [&] { return daysDone.load() + readers[0].days.load() + readers[1].days.load(); };

  bool helperFailed = false;  // read after the join
  std::promise<void> helperDone;
  auto helperFinished = helperDone.get_future();
  std::thread helper([&] {
    try {
      readPieces(readers[1], [] {});
    } catch (...) {
      helperFailed = true;
      lastWanted = -1;
    }
    helperDone.set_value();
  });
  // Should this thread leave early, the helper is stopped and joined first.
  struct StopAndJoin {
    std::thread& thread;
    std::atomic<int>& lastWanted;
    ~StopAndJoin() {
      if (!thread.joinable()) return;
      lastWanted = -1;
      thread.join();
    }
  } guard{helper, lastWanted};
  bool failed = false;
  try {
    readPieces(readers[0], [&] { progress.at(daysRead()); });
  } catch (...) {
    failed = true;
    lastWanted = -1;
  }
  do progress.at(daysRead());
  while (helperFinished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready);
  helper.join();

  // Anything but a clean read is read again on one thread, so that what is reported (which
  // values, in which order, whether a total went out of range and where, or a failure) is
  // exactly what one reader meets.
  bool clean = !failed && !helperFailed;
  for (const Reader& r : readers)
    clean = clean && r.poster.dateProblems().empty() && r.poster.problems().empty();
  if (clean) {
    try {
      PostInReadingOrder(lines, {&readers[0].poster, &readers[1].poster});
      if (request.kept)
        for (Reader& r : readers) r.poster.keptInto(*request.kept);
    } catch (const MoneyOverflow&) {
      clean = false;
    }
  }
  if (!clean) {
    progress.at(0);
    return readOnOneThread();
  }
  progress.at(days);
}

}  // namespace

Status ReadJournal(Connection* connection, bool builtInDriver, const JournalRequest& request,
                   ReportLines& lines, const ReadProgress& progress) {
  progress.setCaption(kReadingTransactionsCaption);
  // Every query and both readers see one state of the file, also when the report holds none.
  std::unique_ptr<HeldView> view;
  try {
    if (connection) view = connection->holdOneView();
  } catch (const DbError& e) {
    Failure failure(NoOneViewText(e));
    failure.critical = true;
    return failure;
  }
  // Values that cannot be read are gathered and reported together; the report stops.
  Problems unreadable;
  auto findMalformed = [&](const std::string& sql, std::vector<DateProblem>& into) -> Status {
    auto found = FindMalformedDates(connection, sql, request);
    if (!found) return found.failure();
    into.insert(into.end(), found->begin(), found->end());
    return Done{};
  };
  const bool findOutside = request.findMalformedDates && builtInDriver;
  if (findOutside) {
    const Status found = findMalformed(connection && JournalDatesIndexed(*connection)
                                           ? MalformedDatesOutsideSql(request.from, request.to)
                                           : std::string(kMalformedDatesSql),
                                       unreadable.dates);
    if (!found) return found;
  }
  if (request.findMalformedDates && !builtInDriver) {
    const Status found = findMalformed(kEmptyDatesSql, unreadable.dates);
    if (!found) return found;
  }
  // A read made again starts from what the earlier reads of the report kept.
  const size_t keptBefore = request.kept ? request.kept->runs.size() : 0;
  const long long countedBefore = request.kept ? request.kept->count : 0;
  const TransactionGroups groupsBefore = request.kept ? request.kept->groups : TransactionGroups{};
  auto read = [&] {
    if (request.kept) {
      request.kept->runs.resize(std::min(keptBefore, request.kept->runs.size()));
      request.kept->count = countedBefore;
      request.kept->groups = groupsBefore;
    }
    if (!connection)
      throw DbError(kGeneralError, "Operation is not allowed when the object is closed.");
    const JournalTables tables(request.accounts, request.jobs, request.jobSelected,
                               request.calendar, KeyOf(request.from), KeyOf(request.to));
    auto second = connection->openReader();
    if (!second) {
      JournalPoster poster(tables, lines, request.slot, !unreadable.empty());
      if (request.kept) poster.keepTransactions(*request.kept);
      ReadFromRecordSet(*connection, progress, JournalSql(request.from, request.to), poster);
      unreadable.take(poster);
      if (request.kept) poster.keptInto(*request.kept);
    } else {
      if (RecordIDSpan(*connection) < request.splitFrom) second.reset();
      ReadStreamed(*connection, std::move(second), progress, request, tables, lines, unreadable);
    }
  };
  try {
    read();
    // A total out of range ended the scan before it met every date of the range: the dates are
    // then looked for in the whole table, and when there are such, the range is read again
    // without posting for everything else that cannot be read.
    if (unreadable.overflowed && findOutside) {
      Problems whole;
      const Status found = findMalformed(kMalformedDatesSql, whole.dates);
      if (!found) return found;
      if (!whole.empty()) {
        unreadable = std::move(whole);
        read();
      }
    }
  } catch (const DbError& e) {
    return FailureOfStatement(e);
  } catch (const std::exception& e) {
    return Failure(std::string(kErrorOccurredText) + e.what());
  }
  if (!unreadable.empty()) {
    Failure failure(UnreadableValuesText(unreadable.listed()),
                    FaultPlace{{}, {}, {}, "JobJournalRecords", {}});
    failure.critical = true;
    return failure;
  }
  return Done{};
}

}  // namespace tallis
