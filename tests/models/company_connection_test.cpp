/*
 * Tests for opening the company data connection. They check that the connection string is built
 * field by field from the settings, that a connection is made only when the details are complete,
 * and that once made it is kept. They also check that a failed query comes back as a failure value
 * carrying user-facing text and a kind, with no message shown.
 */
#include "models/company_connection.h"

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "data/connection.h"
#include "data/query.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// Each setting lands in its own key, the data-file key from the settings.
TEST(OpenConnection, BuildsTheExactConnectionStringOfTheSettings) {
  // Each setting maps to one key. The password is always empty, and KEY comes from kDefaultODBCKey
  // rather than from the settings.
  Settings s;
  s.ODBCDriver = "MYOAU0901 (Read Only)";
  s.ODBCUserID = "Administrator";
  s.ODBCDataFile = "C:\\MYOB\\Clearwtr.myo";
  s.ODBCProduct = "C:\\MYOB\\MYOBP.exe";
  EXPECT_EQ(
      BuildConnectionString(ConnectionDetailsOf(s)),
      "Driver={MYOAU0901 (Read Only)}; TYPE=MYOB; UID=Administrator; PWD=; "
      "ACCESS_TYPE=READ; KEY=" +
          std::string(kDefaultODBCKey) +
          "; DATABASE=C:\\MYOB\\Clearwtr.myo; HOST_EXE_PATH=C:\\MYOB\\MYOBP.exe; "
          "Network_Protocol=TCPIP; SQL_LOGIN_TIMEOUT=90; Driver_Completion=Driver_NoPrompt; ");
}

TEST(OpenConnection, ConnectsOnceAndOnlyWithCompleteDetails) {
  test::TempFolder folder;
  test::MakeCompanyFile(folder / "A.MYO");
  auto state = test::NewState();
  ScriptedUi ui;
  test::PointSettingsAt(state->settings, folder / "A.MYO");
  // With the user ID cleared, the details are incomplete: no connection is made, no message is
  // shown, and the stored version "old" is reset to "".
  state->settings.ODBCUserID.clear();
  state->DataFileVersion = "old";
  OpenConnection(*state, ui);
  EXPECT_FALSE(state->Connected);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(state->DataFileVersion, "");

  state->settings.ODBCUserID = "Administrator";
  OpenConnection(*state, ui);
  EXPECT_TRUE(state->Connected);
  Connection* first = state->DbConnection.get();
  // A second call while already connected keeps the same connection object, even though the data
  // file setting now points elsewhere.
  state->settings.ODBCDataFile = (folder / "elsewhere.MYO").string();
  OpenConnection(*state, ui);
  EXPECT_EQ(state->DbConnection.get(), first);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(OpenConnection, AStatementsFailureIsInTheUsersWordsAndShowsNothing) {
  test::TempFolder folder;
  // The script adds a user Clerk whose row names JobBudgets, and the query below finds that table
  // refused to this user while Jobs stays readable.
  test::MakeCompanyFile(folder / "A.MYO",
                        "INSERT INTO Users VALUES ('Clerk', '', 'JobBudgets');"
                        "INSERT INTO Jobs VALUES (1, 0, 'A', 'a', '', 'N', 'N', 1, NULL, '');"
                        "INSERT INTO Jobs VALUES (2, 0, 'B', 'b', '', 'N', 'N', 1, NULL, '');");
  auto state = test::NewState();
  ScriptedUi ui;
  test::PointSettingsAt(state->settings, folder / "A.MYO");
  state->settings.ODBCUserID = "Clerk";
  OpenConnection(*state, ui);
  ASSERT_TRUE(state->Connected);

  Connection* connection = state->DbConnection.get();
  auto jobs = QueryRecords(connection, "SELECT JobID FROM MYOB.Jobs ORDER BY JobID ;");
  ASSERT_TRUE(jobs);
  EXPECT_EQ((*jobs)->recordCount(), 2);
  // Counting the records leaves the result on its first row, so reading right after the count
  // gives JobID 1.
  EXPECT_EQ((*jobs)->asInteger(0), 1);  // back on the first row

  const auto denied =
      QueryRecords(connection, "SELECT JobID, AccountID, Amount FROM MYOB.JobBudgets ;");
  ASSERT_FALSE(denied);
  EXPECT_EQ(denied.failure().text, "UserID restrictions in MYOB prevent access to the data");
  EXPECT_EQ(denied.failure().kind, FailureKind::AccessDenied);
  const auto faulty = QueryRecords(connection, "SELECT nonsense FROM MYOB.Nowhere ;");
  ASSERT_FALSE(faulty);
  // rfind from position 0 only matches at the start, so this checks that the text begins with the
  // prefix.
  EXPECT_EQ(faulty.failure().text.rfind("An error has occurred - ", 0), 0u);
  EXPECT_EQ(faulty.failure().kind, FailureKind::Fault);
  EXPECT_TRUE(ui.messages.empty());  // the caller tells the user
}

}  // namespace
}  // namespace tallis
