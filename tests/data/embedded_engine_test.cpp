/*
 * Exercises the built-in engine behind Connect on a fixture company file. It covers the program's
 * SQL dialect, typed reads of dates, money and nulls, and login checks against the Users table. It
 * also covers refusal of unreadable files and of a -wal file left without its -shm, tables denied
 * per user, and proof that no statement changes the file. SetUp writes the same file for each
 * test, with the user Kitchen, two accounts, two jobs, three journal rows and a budget. Tests
 * connect through ConnectionText, or through OpenConnection on a fresh AppState whose ScriptedUi
 * collects the messages that would be shown.
 */
#include "data/embedded_engine.h"

#include <gtest/gtest.h>

#include "data/company_schema.h"
#include "data/connection.h"
#include "models/company_connection.h"
#include "support/company_fixture.h"
#include "support/file_writer.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// The sample user "Kitchen" with password "Kitchen27".
constexpr const char* kKitchen =
    "INSERT INTO Users VALUES ('Kitchen', '$argon2id$v=19$m=65536,t=2,p=1$8YNOeD8aW9dulIg4NbPOmg$"
    "pqv4l42J+lr4ttIU0UES3NOTe9xKglM7+VMwlowWECc', 'JobBudgets, Accounts');";

// Writes the string by hand with unquoted values, so the engine's parsing of the plain form is
// what gets tested. The defaults log in as Administrator with an empty password, which the fixture
// accepts.
std::string ConnectionText(const std::filesystem::path& file,
                           const std::string& user = "Administrator",
                           const std::string& password = "") {
  return std::string("Driver={") + kBuiltInDriverName + "}; TYPE=MYOB; UID=" + user +
         "; PWD=" + password + "; ACCESS_TYPE=READ; KEY=00; DATABASE=" + file.string() +
         "; HOST_EXE_PATH=x; Network_Protocol=TCPIP; ";
}

class EmbeddedEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    // Job 7 has 'Y' where job 5 has 'N' and is the one dropped by IsInactive <> 'Y' below. Only
    // journal rows 2 and 3 fall in April 2026.
    test::MakeCompanyFile(
        file_,
        std::string(kKitchen) +
            "INSERT INTO Accounts VALUES (1, 0, '4-1100', 'Sales', 'Income', 2, 0);"
            "INSERT INTO Accounts VALUES (2, 0, '6-1100', 'Rent', 'Expense', 2, 0);"
            "INSERT INTO Jobs VALUES (5, 0, 'A1', 'Site A', NULL, 'N', 'N', 1, '2024-02-29', NULL);"
            "INSERT INTO Jobs VALUES (7, 0, 'B2', 'Site B', 'd', 'N', 'Y', 1, NULL, 'Mgr');"
            "INSERT INTO JobJournalRecords VALUES (1, '2026-03-31', 1, 5, -1250.5);"
            "INSERT INTO JobJournalRecords VALUES (2, '2026-04-01', 2, 5, 99.99);"
            "INSERT INTO JobJournalRecords VALUES (3, '2026-04-30', 2, 5, 0);"
            "INSERT INTO JobBudgets VALUES (5, 1, 12000);");
  }
  test::TempFolder folder_;
  // Members are initialised in declaration order, so folder_ exists before file_ is built from it.
  std::filesystem::path file_ = folder_ / "TEST.MYO";
};

TEST_F(EmbeddedEngine, RunsTheStatementsAsWritten) {
  auto c = Connect(ConnectionText(file_));
  auto info = c->execute(
      "SELECT MYOB.DataFileInformation.CompanyName, "
      "MYOB.DataFileInformation.LastMonthInFinancialYear FROM MYOB.DataFileInformation ;");
  // Column names are looked up without regard to case: 'companyname' finds CompanyName.
  ASSERT_EQ(info->recordCount(), 1);
  EXPECT_EQ(info->asText(info->field("companyname")), "Test Foods Ltd");
  EXPECT_EQ(info->asInteger(info->field("LastMonthInFinancialYear")), 3);

  auto records = c->execute(
      "SELECT JobJournalRecordID, TransactionDate, AccountID, JobID, TaxExclusiveAmount FROM "
      "MYOB.JobJournalRecords WHERE (TransactionDate => '2026-04-01' AND TransactionDate <= "
      "'2026-04-30' ) ;");
  ASSERT_EQ(records->recordCount(), 2);
  const int date = records->field("TransactionDate"), amount = records->field("TaxExclusiveAmount");
  EXPECT_EQ(records->type(date), ValueType::Date);
  EXPECT_EQ(IsoDateText(*records->asDate(date)), "2026-04-01");
  EXPECT_EQ(records->type(amount), ValueType::Money);
  // Money counts 10000 units to one whole unit, so 99.99 is 999900 units.
  EXPECT_EQ(records->asMoney(amount), Money::fromUnits(999900));
  records->moveNext();
  // The third row's 0 reads as a default Money, not as null.
  EXPECT_EQ(records->asMoney(amount), Money{});
  records->moveNext();
  EXPECT_TRUE(records->eof());

  auto jobs = c->execute(
      "SELECT JobID, StartDate, Manager FROM MYOB.Jobs WHERE IsInactive <> 'Y' ORDER BY JobID ;");
  ASSERT_EQ(jobs->recordCount(), 1);
  // Only job 5 is active, and its NULL Manager shows through isNull rather than as empty text.
  EXPECT_TRUE(jobs->isNull(jobs->field("Manager")));

  auto none = c->execute("SELECT JobID FROM MYOB.Jobs WHERE JobNumber = 'zz' ;");
  EXPECT_EQ(none->recordCount(), 0);
  // An empty result has zero records and is already at eof, so a loop that tests eof first runs no
  // times.
  EXPECT_TRUE(none->eof());
}

TEST_F(EmbeddedEngine, DialectOnlyTouchesOperatorsOutsideQuotes) {
  // The second => is inside quotes and stays as written.
  EXPECT_EQ(TranslateDialect("WHERE (a => '2026-01-01' AND b = '=>' )"),
            "WHERE (a >= '2026-01-01' AND b = '=>' )");
}

TEST_F(EmbeddedEngine, LoginIsChecked) {
  // The user ID matches without regard to case: kitchen finds the Kitchen row.
  EXPECT_NO_THROW(Connect(ConnectionText(file_, "kitchen", "Kitchen27")));
  struct Case {
    std::string user, password, expected;
  } cases[] = {
      {"Kitchen", "wrong", "password is not correct"},
      {"Kitchen", "", "password is not correct"},
      {"Nobody", "", "is not known"},
      {"Administrator", "anything", "password is not correct"},
  };
  for (const auto& c : cases) {
    try {
      Connect(ConnectionText(file_, c.user, c.password));
      ADD_FAILURE() << c.user << " connected";
    } catch (const DbError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
      // No refusal repeats the password that was tried. With an empty password the search is for
      // \x01 instead, because finding an empty string returns 0 and would fail the check.
      EXPECT_EQ(std::string(e.what()).find(c.password.empty() ? "\x01" : c.password),
                std::string::npos);
      // Each refusal carries kLoginRefusedError, whether the user is unknown or the password
      // wrong.
      EXPECT_EQ(e.number, kLoginRefusedError) << e.what();
    }
  }
}

// A refused login is told as one: the user is sent to the user ID and password, not to the
// server and the connection, which are fine. Other failures keep the general advice.
TEST_F(EmbeddedEngine, ARefusedLoginIsToldAsOne) {
  // The two texts differ only in their middle sentence. Each case compares the message's start
  // with one of them followed by the engine's own reason.
  const std::string refused =
      "Sorry, error connecting to MYOB database.\r\n\r\nThe company file did not accept the user "
      "ID and password: check them and try again.\r\n\r\nThe error is - [Tallis Company File] ";
  const std::string general =
      "Sorry, error connecting to MYOB database.\r\n\r\nPlease check the server and your "
      "connection and try again.\r\n\r\nThe error is - [Tallis Company File] ";
  struct Case {
    std::string user, password, file;
    std::string text;
  } cases[] = {
      {"Kitchen", "wrong", "", refused + "The password is not correct for user \"Kitchen\"."},
      {"Nobody", "", "", refused + "The user ID \"Nobody\" is not known in this company file."},
      {"Kitchen", "Kitchen27", "missing.MYO", general + "The company file "},
  };
  for (const auto& c : cases) {
    auto state = test::NewState();
    test::PointSettingsAt(state->settings, c.file.empty() ? file_ : folder_ / c.file);
    state->settings.ODBCUserID = c.user;
    state->settings.ODBCPassword = c.password;
    ScriptedUi ui;
    OpenConnection(*state, ui);
    // A failed open leaves Connected false and shows exactly one critical message.
    EXPECT_FALSE(state->Connected);
    ASSERT_EQ(ui.messages.size(), 1u) << c.user;
    EXPECT_EQ(ui.messages[0].text.substr(0, c.text.size()), c.text);
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
  }
}

TEST_F(EmbeddedEngine, BadFilesAreConnectionErrors) {
  test::WriteFile(folder_ / "text.MYO", "just some text, not a database at all........");
  // A real database whose Users table is dropped is refused just like plain text: without Users it
  // is not a company file.
  test::MakeCompanyFile(folder_ / "empty.db", "DROP TABLE Users;");
  struct Case {
    std::filesystem::path file;
    const char* expected;
  } cases[] = {{folder_ / "missing.MYO", "does not exist"},
               {folder_ / "text.MYO", "not a company file"},
               {folder_ / "empty.db", "not a company file"}};
  for (const auto& c : cases) {
    try {
      Connect(ConnectionText(c.file));
      ADD_FAILURE() << c.file;
    } catch (const DbError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

// A -wal file with changes and no -shm beside it, left by a program that did not close the file,
// is refused with what to do; only a file whose -wal goes away meanwhile (a program closing it) is
// opened, which needs no test of its own here: the one-state test's writer closes the file often.
TEST_F(EmbeddedEngine, ChangesLeftInAWalFileWithoutItsShmAreRefused) {
  const auto left = folder_ / "left";
  std::filesystem::create_directories(left);
  {
    // Both files are copied inside this block while the writer is still open, so the change is
    // still in TEST.MYO-wal and no -shm is copied.
    test::FileWriter writer(file_, test::JournalMode::Wal);
    ASSERT_TRUE(writer.run("UPDATE Jobs SET JobName = 'Site A2' WHERE JobID = 5;"));
    for (const char* name : {"TEST.MYO", "TEST.MYO-wal"})
      std::filesystem::copy_file(folder_ / name, left / name);
  }
  // Confirms the case's premise: only the two named files were copied.
  ASSERT_FALSE(std::filesystem::exists(left / "TEST.MYO-shm"));
  try {
    Connect(ConnectionText(left / "TEST.MYO"));
    ADD_FAILURE() << "opened";
  } catch (const DbError& e) {
    EXPECT_NE(std::string(e.what()).find("has changes in its -wal file but no -shm file"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(EmbeddedEngine, DeniedTablesGiveTheAccessError) {
  auto c = Connect(ConnectionText(file_, "Kitchen", "Kitchen27"));
  // Kitchen's row denies JobBudgets and Accounts. The third statement shows that a table named
  // only in a JOIN is refused too.
  for (const char* sql :
       {"SELECT JobID, AccountID, Amount FROM MYOB.JobBudgets ;",
        "SELECT AccountID FROM MYOB.Accounts ORDER BY AccountNumber ;",
        "SELECT j.JobID FROM MYOB.Jobs j JOIN MYOB.JobBudgets b ON j.JobID = b.JobID ;"}) {
    try {
      c->execute(sql);
      ADD_FAILURE() << sql;
    } catch (const DbError& e) {
      EXPECT_EQ(e.number, kAccessDeniedError) << sql;
    }
  }
  // Jobs is not denied, so both jobs are read, the inactive one included.
  EXPECT_EQ(c->execute("SELECT JobID FROM MYOB.Jobs ;")->recordCount(), 2);
}

TEST_F(EmbeddedEngine, NeverWritesTheCompanyFile) {
  // The whole file is kept as bytes, so any change to it would fail the final comparison.
  const std::string before = test::ReadFile(file_);
  {
    auto c = Connect(ConnectionText(file_));
    for (const char* sql :
         {"DELETE FROM MYOB.Jobs ;", "UPDATE MYOB.Accounts SET AccountName = 'x' ;",
          "DROP TABLE MYOB.Jobs ;", "CREATE TABLE MYOB.T (a) ;",
          "PRAGMA MYOB.user_version = 5 ;"}) {
      EXPECT_THROW(c->execute(sql), DbError) << sql;
    }
    // A full read still works on the connection after those refusals.
    c->execute("SELECT * FROM MYOB.JobJournalRecords ;");
  }
  // The connection closed at the end of the block, so anything written on closing is covered by
  // the comparison.
  EXPECT_EQ(test::ReadFile(file_), before);
}

}  // namespace
}  // namespace tallis
