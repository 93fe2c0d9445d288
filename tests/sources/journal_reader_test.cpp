// The journal read: rows posted as they stream, on one thread or split over two, with the same
// lines either way; a read that fails part-way is a failure, never a part of the figures.
#include "sources/journal_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "data/job_list.h"
#include "engine/accounts.h"
#include "engine/report_lines.h"
#include "models/company_connection.h"
#include "reports/read_feedback.h"
#include "sources/journal_poster.h"
#include "support/company_fixture.h"
#include "support/file_writer.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

using std::chrono::April;
using std::chrono::day;
using std::chrono::July;
using std::chrono::March;
using std::chrono::year;

constexpr long long kOneThread = 1LL << 40, kTwoThreads = 0;

// Every day from 15 March to 15 July 2025: an income of 100.50 and a cost of 20.25 at site A1, a
// cost of 3.0001 at site C3 (IDs beyond any small table), and rows that must not count: an
// unticked site, an unknown account, no job.
constexpr const char* kDailyJournal = R"(
INSERT INTO Accounts (AccountID, AccountNumber, AccountName) VALUES
  (10, '4-1000', 'Sales'), (11, '5-1000', 'Food'), (2000000, '5-2000', 'Wages');
INSERT INTO Jobs (JobID, JobNumber, JobName, IsHeader, IsInactive) VALUES
  (1, 'A1', 'Site A', 'N', 'N'), (2, 'B2', 'Site B', 'N', 'N'), (5000000, 'C3', 'Site C', 'N', 'N');
WITH RECURSIVE d(x) AS (SELECT '2025-03-15' UNION ALL SELECT date(x, '+1 day') FROM d
                        WHERE x < '2025-07-15')
INSERT INTO JobJournalRecords (TransactionDate, AccountID, JobID, TaxExclusiveAmount)
  SELECT x, a, j, v FROM d, (SELECT 10 AS a, 1 AS j, -100.5 AS v UNION ALL SELECT 11, 1, 20.25
    UNION ALL SELECT 2000000, 5000000, 3.0001 UNION ALL SELECT 11, 2, 7 UNION ALL SELECT 99, 1, 1000
    UNION ALL SELECT 11, NULL, 5) ORDER BY x;
)";

struct Journal {
  explicit Journal(const std::string& extraSql = {},
                   std::optional<test::JournalMode> writerMode = std::nullopt) {
    test::MakeCompanyFile(file, std::string(kDailyJournal) + extraSql);
    if (writerMode) writer = std::make_unique<test::FileWriter>(file, *writerMode);
    test::PointSettingsAt(state->settings, file);
    OpenConnection(*state, ui);
    for (auto [id, number] : {std::pair{10, "4-1000"}, {11, "5-1000"}, {2000000, "5-2000"}}) {
      Account account;
      account.ID = id;
      account.Number = number;
      accounts.store(account);
    }
    jobs = ReadJobsTellingFailure(*state, ui);
    selected.assign(static_cast<size_t>(jobs.jobCount()) + 1, false);
    for (int j = 1; j <= jobs.jobCount(); ++j)
      selected[static_cast<size_t>(j)] = jobs.at(j).Number != "B2";
    calendar.add(20250401, 20250430);
    calendar.add(20250501, 20250531);
    calendar.add(20250601, 20250630);
  }
  bool read(long long splitFrom, std::function<void()> afterPiece = {},
            KeptTransactions* kept = nullptr) {
    JournalRequest request{accounts,
                           jobs,
                           selected,
                           calendar,
                           PostingSlot::PeriodActual,
                           year(2025) / March / day(1),
                           year(2025) / July / day(31),
                           splitFrom};
    request.afterPiece = std::move(afterPiece);
    request.kept = kept;
    // The built-in engine, as the fixture's file is read.
    const Status read =
        ReadJournal(state->DbConnection.get(), true, request, lines, ProgressOf(ui));
    failure.reset();
    if (!read) failure = read.failure();
    return read.ok();
  }
  test::TempFolder folder;
  std::filesystem::path file = folder / "co.myo";
  std::unique_ptr<test::FileWriter> writer;  // another program, when a test has one
  std::unique_ptr<AppState> state = test::NewState();
  ScriptedUi ui;
  AccountList accounts;
  JobList jobs;
  std::vector<bool> selected;
  PeriodCalendar calendar;
  ReportLines lines;
  std::optional<Failure> failure;  // of the last read
};

class JournalReadTest : public ::testing::TestWithParam<long long> {};

TEST_P(JournalReadTest, PostsEveryCountedRowOntoItsLine) {
  Journal j;
  ASSERT_TRUE(j.read(GetParam()));
  EXPECT_TRUE(j.ui.messages.empty());
  ASSERT_EQ(j.lines.lineCount(), 3);
  struct Expected {
    const char *account, *job;
    std::int64_t april, may, june;  // ten-thousandths
  } expected[] = {
      {"4-1000", "A1", 30 * 1005000, 31 * 1005000, 30 * 1005000},  // income turned positive
      {"5-1000", "A1", 30 * 202500, 31 * 202500, 30 * 202500},
      {"5-2000", "C3", 30 * 30001, 31 * 30001, 30 * 30001},
  };
  for (int i = 1; i <= 3; ++i) {
    const ReportLine& line = j.lines.at(i);
    const Expected& e = expected[i - 1];
    EXPECT_EQ(line.AccountNumber, e.account);
    EXPECT_EQ(line.JobNumber, e.job);
    EXPECT_EQ(line.PeriodActual[0].units(), e.april) << e.account;
    EXPECT_EQ(line.PeriodActual[1].units(), e.may) << e.account;
    EXPECT_EQ(line.PeriodActual[2].units(), e.june) << e.account;
    EXPECT_TRUE(line.PeriodActual[3].isZero());
  }
  // Progress in days from the first record (15 March) to the last (15 July).
  EXPECT_EQ(j.ui.progressMaximum, 123);
  EXPECT_EQ(j.ui.progressLast, 123);
}

// The records behind the kept periods are the same on one thread or two: May's 31 days of the
// three counted rows, with the posted sign, as period 5 (the calendar's second from period 4).
TEST_P(JournalReadTest, KeepsTheRecordsOfTheKeptPeriods) {
  // Held in memory, and written out in sorted runs of 7 records then merged: the same records in
  // the same order.
  std::vector<std::int64_t> heldOrder;
  for (size_t runRecords : {kRunRecords, size_t{7}}) {
    Journal j;
    KeptTransactions kept;
    kept.keptPositions = {false, true, false};
    kept.firstPeriod = 4;
    kept.runRecords = runRecords;
    ASSERT_TRUE(j.read(GetParam(), {}, &kept));
    EXPECT_EQ(kept.count, 93);
    if (runRecords == 7) {
      EXPECT_GE(kept.runs.size(), 13u);
    }
    const std::vector<Transaction> records = SortedRecords(kept);
    ASSERT_EQ(records.size(), 93u);
    std::set<std::int64_t> ids;
    std::map<int, std::int64_t> byAccount;  // ten-thousandths
    std::vector<std::int64_t> order;
    for (size_t i = 0; i < records.size(); ++i) {
      const Transaction& t = records[i];
      ids.insert(t.record);
      order.push_back(t.record);
      EXPECT_EQ(t.period, 5);
      EXPECT_EQ(t.date.month(), std::chrono::May);
      byAccount[t.account] += t.amount.units();
      if (i > 0) {
        EXPECT_TRUE(kept.order(records[i - 1], t)) << i;
      }
    }
    EXPECT_EQ(ids.size(), 93u);
    // By the accounts' places in the list: 4-1000, 5-1000, 5-2000.
    EXPECT_EQ(byAccount,
              (std::map<int, std::int64_t>{{1, 31 * 1005000}, {2, 31 * 202500}, {3, 31 * 30001}}));
    // Each account's 31 records of period 5 counted as one group.
    EXPECT_EQ(kept.groups.size(), 3u);
    for (const auto& [group, count] : kept.groups) {
      EXPECT_EQ(group.period, 5);
      EXPECT_EQ(count, 31);
    }
    if (heldOrder.empty())
      heldOrder = order;
    else
      EXPECT_EQ(order, heldOrder);
  }

  // Beyond the most a report takes, the records are counted, not kept.
  Journal again;
  KeptTransactions counted;
  counted.keptPositions = {false, true, false};
  counted.most = 50;
  ASSERT_TRUE(again.read(GetParam(), {}, &counted));
  EXPECT_EQ(counted.count, 93);
  EXPECT_TRUE(counted.runs.empty());
  EXPECT_TRUE(counted.groups.empty());
}

// Lines first met late in the range come after the others, in the order first met, however the
// range was divided among readers.
TEST_P(JournalReadTest, LinesComeInTheOrderFirstMet) {
  Journal j(
      "INSERT INTO Jobs (JobID, JobNumber, JobName, IsHeader, IsInactive) VALUES "
      "(6, 'D4', 'Site D', 'N', 'N'), (7, 'E5', 'Site E', 'N', 'N');"
      "INSERT INTO JobJournalRecords (TransactionDate, AccountID, JobID, TaxExclusiveAmount) "
      "VALUES ('2025-06-20', 10, 7, -2), ('2025-05-10', 11, 6, 1), ('2025-06-21', 11, 6, 4);");
  ASSERT_TRUE(j.read(GetParam()));
  ASSERT_EQ(j.lines.lineCount(), 5);
  EXPECT_EQ(j.lines.at(4).JobNumber, "D4");
  EXPECT_EQ(j.lines.at(4).PeriodActual[1].units(), 10000);  // 1.00 in May
  EXPECT_EQ(j.lines.at(4).PeriodActual[2].units(), 40000);  // 4.00 in June
  EXPECT_EQ(j.lines.at(5).JobNumber, "E5");
  EXPECT_EQ(j.lines.at(5).PeriodActual[2].units(), 20000);  // income turned positive
}

// A record that cannot be read stops the read. Problems are listed in the order one reader meets
// them, and none after a total out of range, where one reader stops. Each in the later part of
// the range too, so that a divided read meets it on its second thread.
TEST_P(JournalReadTest, StopsWithTheProblemsOneReaderMeets) {
  const std::string stopped =
      "Some values in the company file cannot be read, so the report has stopped:\r\n\r\n";
  struct Case {
    const char* sql;
    std::string message;
  } cases[] = {
      {"INSERT INTO JobJournalRecords VALUES (900000, '2025-06-20', 11, 1, 'twelve');",
       stopped +
           "JobJournalRecords record 900000: the amount \"twelve\" is not an amount the report "
           "can hold"},
      {"INSERT INTO JobJournalRecords VALUES (900001, '2025-06-25', 11, 1, 'late'), "
       "(900002, '2025-04-20', 11, 1, 'early');",
       stopped +
           "JobJournalRecords record 900002: the amount \"early\" is not an amount the report "
           "can hold\r\nJobJournalRecords record 900001: the amount \"late\" is not an amount "
           "the report can hold"},
      {"INSERT INTO JobJournalRecords VALUES (900003, '2025-05-10', 11, 1, 600000000000000), "
       "(900004, '2025-05-11', 11, 1, 600000000000000), (900005, '2025-06-25', 11, 1, 'late');",
       stopped + "JobJournalRecords record 900004: the amount 600000000000000 takes a total beyond "
                 "the largest amount the report can hold"},
  };
  for (const auto& c : cases) {
    Journal j(c.sql);
    EXPECT_FALSE(j.read(GetParam()));
    ASSERT_TRUE(j.failure);
    EXPECT_EQ(j.failure->text, c.message);
    EXPECT_EQ(j.failure->where.table, "JobJournalRecords");
    EXPECT_TRUE(j.failure->critical);    // shown as a stop
    EXPECT_TRUE(j.ui.messages.empty());  // the driver tells the user
  }
}

TEST_P(JournalReadTest, AFileThatFailsPartWayIsAFailedRead) {
  // Enough rows to fill many pages, then pages in the middle of the file wiped: the schema and
  // the login still read, the scan fails part-way.
  Journal j(
      "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 4000) "
      "INSERT INTO JobJournalRecords (TransactionDate, AccountID, JobID, TaxExclusiveAmount) "
      "SELECT date('2025-04-01', '+' || (x % 90) || ' days'), 11, 1, 1 FROM n;");
  CloseConnection(*j.state);
  {
    std::fstream f(j.file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(j.file) * 3 / 5));
    const std::string zeros(65536, '\0');
    f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  }
  OpenConnection(*j.state, j.ui);
  ASSERT_TRUE(j.state->Connected);
  EXPECT_FALSE(j.read(GetParam()));
  ASSERT_TRUE(j.failure);
  EXPECT_EQ(j.failure->kind, FailureKind::Fault);
  EXPECT_FALSE(j.failure->critical);
  // Told as a damaged file, named, not as some failure of the engine.
  const std::string damaged =
      "An error has occurred - [Tallis Company File] The company file is damaged and cannot be "
      "read: " +
      j.file.string() + " (";
  EXPECT_EQ(j.failure->text.rfind(damaged, 0), 0u) << j.failure->text;
}

// A record of a ticked site and a listed account whose date is empty or stored as something
// other than a date's text stops the read, named with what is stored; the same records of an
// unticked site do not. With and without an index on the dates (the records outside the range
// are then found in two ways).
TEST(JournalReadDates, EmptyAndOtherStoredDatesStopTheRead) {
  const std::string stopped =
      "Some values in the company file cannot be read, so the report has stopped:\r\n\r\n";
  // The company file's schema declares the date NOT NULL; a file need not.
  const std::string nullable =
      "CREATE TABLE Kept AS SELECT * FROM JobJournalRecords; DROP TABLE JobJournalRecords;"
      "CREATE TABLE JobJournalRecords (JobJournalRecordID INTEGER PRIMARY KEY, TransactionDate "
      "DATE, AccountID INTEGER, JobID INTEGER, TaxExclusiveAmount DECIMAL);"
      "INSERT INTO JobJournalRecords SELECT * FROM Kept; DROP TABLE Kept;";
  struct Case {
    const char* date;  // as SQL
    std::string problem;
  } cases[] = {
      {"NULL", "JobJournalRecords record 900000: the date is empty"},
      {"x'323032352d30352d3034'",
       "JobJournalRecords record 900000: the date is binary data (10 bytes), not a date "
       "(yyyy-mm-dd)"},
      {"20250504",
       "JobJournalRecords record 900000: the date \"20250504\" is a number, not a "
       "date (yyyy-mm-dd)"},
      {"45781.5",
       "JobJournalRecords record 900000: the date \"45781.5\" is a number, not a "
       "date (yyyy-mm-dd)"},
      {"'2025-5-4'",
       "JobJournalRecords record 900000: the date \"2025-5-4\" is not a date (yyyy-mm-dd)"},
  };
  for (bool indexed : {true, false}) {
    for (const auto& c : cases) {
      const std::string odd = std::string("INSERT INTO JobJournalRecords VALUES (900000, ") +
                              c.date + ", 11, 1, 5), (900001, " + c.date + ", 11, 2, 5);";
      Journal j(nullable +
                (indexed ? "CREATE INDEX ByDate ON JobJournalRecords (TransactionDate);" : "") +
                odd);
      EXPECT_FALSE(j.read(kOneThread)) << c.date;
      ASSERT_TRUE(j.failure) << c.date;
      EXPECT_EQ(j.failure->text, stopped + c.problem) << indexed;
    }
  }
}

// Another program moves a sale from June into April, and adds one, while the journal is read in
// pieces on two threads: the figures are those of the file before the change (in WAL mode the
// change is saved but not seen; in rollback mode the readers' lock keeps it out).
TEST(JournalReadOneState, AChangeSavedBetweenPiecesIsNotSeen) {
  for (auto mode : {test::JournalMode::Rollback, test::JournalMode::Wal}) {
    Journal j({}, mode);
    int pieces = 0;
    bool saved = false;
    ASSERT_TRUE(j.read(kTwoThreads, [&] {
      if (pieces++ != 0) return;
      saved = j.writer->run(
          "UPDATE JobJournalRecords SET TransactionDate = '2025-04-02' WHERE JobID = 1 AND "
          "AccountID = 10 AND TransactionDate = '2025-06-20';"
          "INSERT INTO JobJournalRecords (TransactionDate, AccountID, JobID, TaxExclusiveAmount) "
          "VALUES ('2025-05-02', 10, 1, -1000);");
    }));
    EXPECT_GT(pieces, 1);
    EXPECT_EQ(saved, mode == test::JournalMode::Wal);
    ASSERT_EQ(j.lines.lineCount(), 3);
    const ReportLine& sales = j.lines.at(1);
    EXPECT_EQ(sales.AccountNumber, "4-1000");
    EXPECT_EQ(sales.PeriodActual[0].units(), 30 * 1005000);
    EXPECT_EQ(sales.PeriodActual[1].units(), 31 * 1005000);
    EXPECT_EQ(sales.PeriodActual[2].units(), 30 * 1005000);
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, JournalReadTest, ::testing::Values(kOneThread, kTwoThreads),
                         [](const auto& info) {
                           return info.param == kOneThread ? std::string("OneThread")
                                                           : std::string("TwoThreads");
                         });

}  // namespace
}  // namespace tallis
