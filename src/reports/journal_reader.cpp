#include "reports/journal_reader.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <thread>

#include "core/app_state.h"
#include "core/ui.h"
#include "data/connection.h"
#include "data/open_connection.h"
#include "engine/report_lines.h"
#include "reports/journal_poster.h"

namespace tallis {

std::string JournalSql(Date fromDate, Date toDate) {
  const std::string from = IsoDateText(fromDate), to = IsoDateText(toDate);
  return "SELECT JobJournalRecordID, TransactionDate, AccountID, JobID, TaxExclusiveAmount  "
         "FROM MYOB.JobJournalRecords WHERE (TransactionDate => '" +
         from + "' AND TransactionDate <= '" + to + "' ) ;";
}

namespace {

int KeyOf(Date d) {
  return DateKey(static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                 static_cast<unsigned>(d.day()));
}

// The bar moves every few thousand records; the window repaints on its own clock anyway.
constexpr unsigned kProgressEvery = 4096;

// Thrown inside a reader's row handler to end its scan early.
struct ScanStopped {};

// The first or last date of the journal within the range, or nothing when it holds no record.
std::optional<Date> EdgeDate(Connection& connection, Date from, Date to, bool last) {
  auto records = connection.execute(
      "SELECT TransactionDate FROM MYOB.JobJournalRecords WHERE TransactionDate >= '" +
      IsoDateText(from) + "' AND TransactionDate <= '" + IsoDateText(to) +
      "' ORDER BY TransactionDate" + (last ? " DESC" : "") + " LIMIT 1");
  if (records->eof()) return std::nullopt;
  return records->asDate(0);
}

// The journal's record IDs span at least as many records as it holds; rows are not counted.
long long RecordIDSpan(Connection& connection) {
  auto records = connection.execute(
      "SELECT max(JobJournalRecordID) - min(JobJournalRecordID) + 1 FROM MYOB.JobJournalRecords");
  return records->eof() ? 0 : records->asInteger(0);
}

// The engine can only hand over a record set (ODBC): progress by records.
void ReadFromRecordSet(Connection& connection, Ui& ui, const std::string& sql,
                       JournalPoster& poster) {
  auto records = connection.execute(sql);
  const long long total = records->RecordCount();
  ui.progressRange(0, total);
  ui.progressShow();
  long long seen = 0;
  StreamRecordSet(*records, [&](const RowView& row) {
    poster.take(row);
    if ((++seen % kProgressEvery) == 0 || seen == total) ui.progressValue(seen);
  });
}

// The built-in engine: rows streamed in date order, progress by days. The range from its first
// to its last record is split at the middle day when the journal is large; the later half is
// read on a second connection and thread into its own lines, merged after the earlier half.
void ReadStreamed(Connection& connection, std::unique_ptr<Connection> second, Ui& ui,
                  const JournalRequest& request, const JournalTables& tables, ReportLines& lines) {
  const auto first = EdgeDate(connection, request.from, request.to, false);
  if (!first) {
    ui.progressRange(0, 0);
    ui.progressShow();
    return;
  }
  const auto last = EdgeDate(connection, request.from, request.to, true);
  const std::int64_t firstDay = DaysFromDate(*first);
  const std::int64_t lastDay = last ? DaysFromDate(*last) : firstDay;
  ui.progressRange(0, lastDay - firstDay + 1);
  ui.progressShow();

  std::atomic<std::int64_t> laterDays{0};
  std::atomic<bool> stop{false};
  auto scan = [&](Connection& on, Date from, Date to, ReportLines& into, auto&& progress) {
    JournalPoster poster(tables, into, request.slot);
    unsigned seen = 0;
    on.stream(JournalSql(from, to), [&](const RowView& row) {
      poster.take(row);
      if ((++seen % kProgressEvery) == 0) {
        if (const auto d = row.date(kJournalDate)) progress(DaysFromDate(*d) - DaysFromDate(from));
      }
    });
  };

  const bool split = second && lastDay > firstDay;
  if (!split) {
    scan(connection, *first, last ? *last : *first, lines,
         [&](std::int64_t days) { ui.progressValue(days); });
    ui.progressValue(lastDay - firstDay + 1);
    return;
  }

  const std::int64_t middleDay = firstDay + (lastDay - firstDay) / 2;
  const Date earlierEnd = DateFromDays(middleDay), laterStart = DateFromDays(middleDay + 1);
  ReportLines later(lines.Consolidating);
  std::exception_ptr laterFault;
  std::promise<void> laterDone;
  auto laterFinished = laterDone.get_future();
  std::thread reader([&] {
    try {
      scan(*second, laterStart, *last, later, [&](std::int64_t days) {
        if (stop.load(std::memory_order_relaxed)) throw ScanStopped{};
        laterDays.store(days, std::memory_order_relaxed);
      });
    } catch (const ScanStopped&) {
    } catch (...) {
      laterFault = std::current_exception();
    }
    laterDone.set_value();
  });
  // When the earlier half fails, the reader is stopped before the failure is reported.
  struct StopAndJoin {
    std::thread& thread;
    std::atomic<bool>& stop;
    ~StopAndJoin() {
      if (!thread.joinable()) return;
      stop = true;
      thread.join();
    }
  } guard{reader, stop};

  std::int64_t earlierDays = 0;
  scan(connection, *first, earlierEnd, lines, [&](std::int64_t days) {
    earlierDays = days;
    ui.progressValue(earlierDays + laterDays.load(std::memory_order_relaxed));
  });
  earlierDays = middleDay - firstDay + 1;
  do ui.progressValue(earlierDays + laterDays.load(std::memory_order_relaxed));
  while (laterFinished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready);
  reader.join();
  if (laterFault) std::rethrow_exception(laterFault);
  MergeLines(lines, later);
  ui.progressValue(lastDay - firstDay + 1);
}

}  // namespace

bool ReadJournal(AppState& state, Ui& ui, const JournalRequest& request, ReportLines& lines) {
  ui.progressCaption(kReadingTransactionsCaption);
  try {
    if (!state.DbConnection)
      throw DbError(kGeneralError, "Operation is not allowed when the object is closed.");
    Connection& connection = *state.DbConnection;
    const JournalTables tables(request.accounts, request.jobs, request.jobSelected,
                               request.calendar, KeyOf(request.from), KeyOf(request.to));
    auto second = connection.openReader();
    if (!second) {
      JournalPoster poster(tables, lines, request.slot);
      ReadFromRecordSet(connection, ui, JournalSql(request.from, request.to), poster);
      return true;
    }
    if (RecordIDSpan(connection) < request.splitFrom) second.reset();
    ReadStreamed(connection, std::move(second), ui, request, tables, lines);
    return true;
  } catch (const DbError& e) {
    ui.message(e.number == kAccessDeniedError ? std::string(kAccessRestrictedText)
                                              : std::string(kErrorOccurredText) + e.what());
  } catch (const std::exception& e) {
    ui.message(std::string(kErrorOccurredText) + e.what());
  }
  return false;
}

}  // namespace tallis
