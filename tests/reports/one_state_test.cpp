// A report's reads while another program saves to the company file all the while: moving records
// between sites, checkpointing after each save, closing and opening the file again. Every read
// gives the figures of one state of the file, or stops saying so; none mixes two states.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "data/connection.h"
#include "data/job_list.h"
#include "engine/accounts.h"
#include "engine/report_lines.h"
#include "models/company_connection.h"
#include "sources/journal_reader.h"
#include "support/company_fixture.h"
#include "support/file_writer.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

using std::chrono::day;
using std::chrono::July;
using std::chrono::March;
using std::chrono::year;

// Every day of April to June 2025 (91 days), a sale of 10 at A1 and of 1 at B2.
constexpr const char* kJournal = R"(
INSERT INTO Accounts (AccountID, AccountNumber, AccountName) VALUES (10, '4-1000', 'Sales');
INSERT INTO Jobs (JobID, JobNumber, JobName, IsHeader, IsInactive) VALUES
  (1, 'A1', 'Site A', 'N', 'N'), (2, 'B2', 'Site B', 'N', 'N');
WITH RECURSIVE d(x) AS (SELECT '2025-04-01' UNION ALL SELECT date(x, '+1 day') FROM d
                        WHERE x < '2025-06-30')
INSERT INTO JobJournalRecords (TransactionDate, AccountID, JobID, TaxExclusiveAmount)
  SELECT x, 10, j, v FROM d, (SELECT 1 AS j, -10 AS v UNION ALL SELECT 2, -1) ORDER BY x;
)";
// The records of the first five days of each month (15 days, in every period and in several
// pieces of a divided read) change sites.
constexpr const char* kSwapSites =
    "UPDATE JobJournalRecords SET JobID = 3 - JobID "
    "WHERE CAST(strftime('%d', TransactionDate) AS INTEGER) <= 5;";

// The sales of each site in whole units. Before the swap: A1 91 x 10 = 910, B2 91 x 1 = 91.
// After it A1 has 76 days of 10 and 15 of 1 = 775, B2 76 x 1 + 15 x 10 = 226.
using SiteSales = std::map<std::string, std::int64_t>;
const SiteSales kBeforeSwap{{"A1", 910}, {"B2", 91}};
const SiteSales kAfterSwap{{"A1", 775}, {"B2", 226}};

struct Outcome {
  int sameState = 0, stopped = 0, mixed = 0;
};

// One report's reads as RunReport makes them: one view held over the job list and the journal,
// confirmed before anything would be computed from them.
void ReadOnce(const std::filesystem::path& file, Outcome& outcome) {
  auto state = test::NewState();
  ScriptedUi ui;
  test::PointSettingsAt(state->settings, file);
  OpenConnection(*state, ui);
  if (!state->Connected) {  // held out by the writer's lock for longer than a reader waits: told
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.back().text.find("locked by another program"), std::string::npos)
        << ui.messages.back().text;
    ++outcome.stopped;
    return;
  }
  AccountList accounts;
  Account sales;
  sales.ID = 10;
  sales.Number = "4-1000";
  accounts.store(sales);
  PeriodCalendar calendar;
  calendar.add(20250401, 20250430);
  calendar.add(20250501, 20250531);
  calendar.add(20250601, 20250630);
  ReportLines lines;
  bool read = false;
  try {
    auto view = state->DbConnection->holdOneView();
    const JobList jobs = ReadJobsTellingFailure(*state, ui);
    const std::vector<bool> selected(static_cast<size_t>(jobs.jobCount()) + 1, true);
    JournalRequest request{accounts,
                           jobs,
                           selected,
                           calendar,
                           PostingSlot::PeriodActual,
                           year(2025) / March / day(1),
                           year(2025) / July / day(31),
                           0};  // always divided over two readers
    read =
        jobs.jobCount() == 2 && ReadJournal(state->DbConnection.get(), true, request, lines).ok();
    if (read) state->DbConnection->confirmViewKept();
  } catch (const DbError&) {
    // Stopped with its reason: the file changed, or (rollback mode) the writer's lock kept a
    // reader out for longer than it waits.
    read = false;
  }
  if (!read) {
    ++outcome.stopped;
    return;
  }
  SiteSales seen;
  for (int l = 1; l <= lines.lineCount(); ++l) {
    Money total;
    for (const Money& amount : lines.at(l).PeriodActual) total += amount;
    seen[lines.at(l).JobNumber] += total.units() / Money::kScale;
  }
  if (seen == kBeforeSwap || seen == kAfterSwap)
    ++outcome.sameState;
  else
    ++outcome.mixed;
}

class OneStateTest : public ::testing::TestWithParam<test::JournalMode> {};

TEST_P(OneStateTest, EveryReadIsOneStateOrStops) {
  const test::JournalMode mode = GetParam();
  test::TempFolder folder;
  const auto file = folder / "co.myo";
  test::MakeCompanyFile(file, kJournal);
  test::FileWriter writer(file, mode);
  std::atomic<bool> done = false;
  std::atomic<int> saves = 0, round = 0;
  std::thread other([&] {
    int triesIn = -1, tries = 0;
    while (!done) {
      // Kept out a few times, the writer waits for the next round: it never starves the readers.
      if (triesIn != round) {
        triesIn = round;
        tries = 0;
      }
      if (tries >= 50) {
        std::this_thread::yield();
        continue;
      }
      if (!writer.run(kSwapSites)) {
        ++tries;
        continue;
      }
      ++saves;
      if (mode != test::JournalMode::Wal) continue;
      writer.checkpoint();
      // Now and then the program closes the file: -wal and -shm go, and come back.
      if (saves % 5 == 0) writer.reopen();
    }
  });
  Outcome outcome;
  // On a loaded machine the writer may not have been scheduled during the first rounds: the
  // readers go on until it has saved at least once, within a bound.
  constexpr int kRounds = 24, kMostRounds = 400;
  for (; round < kRounds || (saves == 0 && round < kMostRounds); ++round) ReadOnce(file, outcome);
  done = true;
  other.join();
  EXPECT_EQ(outcome.mixed, 0) << outcome.sameState << " of one state, " << outcome.stopped
                              << " stopped";
  EXPECT_EQ(outcome.sameState + outcome.stopped + outcome.mixed, round.load());
  EXPECT_GT(outcome.sameState, 0);
  EXPECT_GT(saves.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, OneStateTest,
                         ::testing::Values(test::JournalMode::Rollback, test::JournalMode::Wal),
                         [](const auto& info) {
                           return info.param == test::JournalMode::Wal ? std::string("Wal")
                                                                       : std::string("Rollback");
                         });

}  // namespace
}  // namespace tallis
