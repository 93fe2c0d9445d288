// One state of the company file for every query of a report: the connection and its second
// reader begin on the same state and keep it while another program saves changes.
#include <gtest/gtest.h>

#include "data/connection.h"
#include "models/company_connection.h"
#include "support/company_fixture.h"
#include "support/file_writer.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

using test::JournalMode;

constexpr const char* kSumSql = "SELECT sum(TaxExclusiveAmount) FROM MYOB.JobJournalRecords";
constexpr const char* kAddTen =
    "INSERT INTO JobJournalRecords (TransactionDate, AccountID, JobID, TaxExclusiveAmount) "
    "VALUES ('2026-05-04', 1, 1, 10)";

struct Company {
  explicit Company(JournalMode mode) {
    test::MakeCompanyFile(file,
                          "INSERT INTO JobJournalRecords (TransactionDate, AccountID, JobID, "
                          "TaxExclusiveAmount) VALUES ('2026-05-03', 1, 1, 5);");
    writer = std::make_unique<test::FileWriter>(file, mode);
    test::PointSettingsAt(state->settings, file);
    OpenConnection(*state, ui);
  }
  // The journal's total as a connection sees it, in whole units.
  static std::int64_t Sum(Connection& on) { return on.execute(kSumSql)->asInteger(0); }

  test::TempFolder folder;
  std::filesystem::path file = folder / "co.myo";
  std::unique_ptr<test::FileWriter> writer;
  std::unique_ptr<AppState> state = test::NewState();
  ScriptedUi ui;
};

class OneViewTest : public ::testing::TestWithParam<JournalMode> {};

// A change saved between the start of the two readers: in WAL mode it gets in, and the view is
// begun again on the new state; in rollback mode the first reader's lock keeps it out. Either way
// both readers see one state, and the same one.
TEST_P(OneViewTest, BothReadersBeginOnOneState) {
  Company c(GetParam());
  Connection& main = *c.state->DbConnection;
  int between = 0;
  bool saved = false;
  auto view = main.holdOneView([&] {
    if (between++ == 0) saved = c.writer->run(kAddTen);
  });
  ASSERT_TRUE(view);
  auto reader = main.openReader();
  ASSERT_TRUE(reader);
  EXPECT_EQ(saved, GetParam() == JournalMode::Wal);
  EXPECT_EQ(between, saved ? 2 : 1);
  const std::int64_t expected = saved ? 15 : 5;
  EXPECT_EQ(Company::Sum(main), expected);
  EXPECT_EQ(Company::Sum(*reader), expected);
}

// Changes saved while the view is held are seen by neither reader (WAL), or kept out (rollback);
// once the view is dropped the connection reads the file as it is.
TEST_P(OneViewTest, TheViewStaysUntilDropped) {
  Company c(GetParam());
  Connection& main = *c.state->DbConnection;
  bool saved = false;
  {
    auto view = main.holdOneView();
    ASSERT_TRUE(view);
    EXPECT_TRUE(main.holdOneView()) << "a view inside a view holds nothing more";
    saved = c.writer->run(kAddTen);
    EXPECT_EQ(saved, GetParam() == JournalMode::Wal);
    for (int i = 0; i < 2; ++i) {  // a reader opened again shares the same view
      auto reader = main.openReader();
      ASSERT_TRUE(reader);
      EXPECT_EQ(Company::Sum(*reader), 5);
    }
    EXPECT_EQ(Company::Sum(main), 5);
  }
  if (!saved) {
    EXPECT_TRUE(c.writer->run(kAddTen));
  }
  EXPECT_EQ(Company::Sum(*c.state->DbConnection), 15);
  EXPECT_EQ(Company::Sum(*c.state->DbConnection->openReader()), 15);
}

INSTANTIATE_TEST_SUITE_P(Modes, OneViewTest,
                         ::testing::Values(JournalMode::Rollback, JournalMode::Wal),
                         [](const auto& info) {
                           return info.param == JournalMode::Wal ? std::string("Wal")
                                                                 : std::string("Rollback");
                         });

// A file that changes every time the readers begin gives no view: the report says so.
TEST(OneView, AFileThatKeepsChangingGivesNoView) {
  Company c(JournalMode::Wal);
  Connection& main = *c.state->DbConnection;
  int tries = 0;
  try {
    auto view = main.holdOneView([&] {
      ++tries;
      ASSERT_TRUE(c.writer->run(kAddTen));
    });
    FAIL() << "a view was held";
  } catch (const DbError& e) {
    EXPECT_STREQ(e.what(), kNoOneViewText);
  }
  EXPECT_EQ(tries, 3);
  // Nothing is left held: the connection reads the file as it is now.
  EXPECT_EQ(Company::Sum(main), 35);
}

// A file in WAL mode that no program has open is read without its locks, so that nothing is made
// beside it. A program that opens it meanwhile and saves into it is found out: what the view read
// is not taken as one state, and the next view reads the file as it is then.
TEST(OneView, AChangeUnderAReadWithoutLocksIsFoundOut) {
  test::TempFolder folder;
  const auto file = folder / "co.myo";
  test::MakeCompanyFile(
      file,
      "PRAGMA journal_mode = WAL; INSERT INTO JobJournalRecords (TransactionDate, "
      "AccountID, JobID, TaxExclusiveAmount) VALUES ('2026-05-03', 1, 1, 5);");
  auto state = test::NewState();
  ScriptedUi ui;
  test::PointSettingsAt(state->settings, file);
  OpenConnection(*state, ui);
  ASSERT_TRUE(state->Connected);
  Connection& main = *state->DbConnection;
  {
    auto view = main.holdOneView();
    EXPECT_EQ(Company::Sum(main), 5);
    EXPECT_NO_THROW(main.confirmViewKept());
    EXPECT_FALSE(std::filesystem::exists(folder / "co.myo-shm"));
    EXPECT_FALSE(std::filesystem::exists(folder / "co.myo-wal"));
    {
      test::FileWriter program(file, JournalMode::Wal);
      ASSERT_TRUE(program.run(kAddTen));
    }  // closed: its changes are copied into the file
    try {
      main.confirmViewKept();
      ADD_FAILURE() << "a changed file was taken as one state";
    } catch (const DbError& e) {
      EXPECT_STREQ(e.what(), kChangedWhileReadText);
    }
  }
  auto view = main.holdOneView();
  EXPECT_EQ(Company::Sum(main), 15);
  EXPECT_NO_THROW(main.confirmViewKept());
}

}  // namespace
}  // namespace tallis
