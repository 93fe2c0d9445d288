// The ODBC path against unixODBC and the SQLite ODBC driver, registered in a private
// odbcinst.ini so the machine's own set-up is never touched.
#include "data/odbc_engine.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include "data/connection.h"
#include "models/company_connection.h"
#include "support/company_fixture.h"
#include "support/driver_path.h"
#include "support/environment.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// SetUpTestSuite registers the SQLite driver under this name in the private odbcinst.ini, and Text
// and the listing test look it up by the same name.
constexpr const char* kDriverName = "MYOB ODBC Test Driver";

class OdbcEngine : public ::testing::Test {
 protected:
  // Runs once for the whole suite. The folder holds the ini files and the company file and must
  // outlive every test, so it is a heap object freed in TearDownTestSuite.
  static void SetUpTestSuite() {
    folder_ = new test::TempFolder;
    // A driver set up by the test run (as under Wine, where the host's unixODBC reads its own
    // environment) is taken as it is.
    if (!getenv("ODBCSYSINI")) {
      // TALLIS_ODBC_DRIVER names the driver library; without it, the path given here is used.
      const char* library = getenv("TALLIS_ODBC_DRIVER");
      std::string driver = library ? library : "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
      test::WriteFile(*folder_ / "odbcinst.ini",
                      std::string("[") + kDriverName +
                          "]\nDescription=SQLite for tests\nDriver=" + driver + "\n");
      // odbc.ini is left empty so no data source names are defined, and connections name the
      // driver directly.
      test::WriteFile(*folder_ / "odbc.ini", "");
      // ODBCSYSINI names the folder, ODBCINSTINI the file within it, and ODBCINI the user file.
      // All three are set so that unixODBC reads only these files.
      test::SetEnvironment("ODBCSYSINI", folder_->path().string());
      test::SetEnvironment("ODBCINSTINI", "odbcinst.ini");
      test::SetEnvironment("ODBCINI", (*folder_ / "odbc.ini").string());
    }
    // The queries below name plain tables without the MYOB. prefix, since they go straight to the
    // SQLite driver.
    test::MakeCompanyFile(
        *folder_ / "TEST.MYO",
        "INSERT INTO Accounts VALUES (1, NULL, '4-1100', 'Sales', 'Income', 2, 0);"
        "INSERT INTO JobJournalRecords VALUES (1, '2026-03-31', 1, 5, -1250.5);");
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  // The SQLite driver takes no blanks after ";", so the tests pass their own string.
  static std::string Text(const std::filesystem::path& file) {
    // The path goes through test::PathForOdbcDriver before it is placed after Database=.
    return std::string("Driver={") + kDriverName + "};Database=" + test::PathForOdbcDriver(file) +
           ";";
  }
  static test::TempFolder* folder_;
};
test::TempFolder* OdbcEngine::folder_ = nullptr;

TEST_F(OdbcEngine, ListsTheRegisteredDrivers) {
  auto drivers = ListOdbcDrivers();
  EXPECT_NE(std::find(drivers.begin(), drivers.end(), kDriverName), drivers.end());
}

TEST_F(OdbcEngine, ReadsRowsWithTypes) {
  auto c = Connect(Text(*folder_ / "TEST.MYO"));
  auto r = c->execute("SELECT AccountID, ParentAccountID, AccountNumber FROM Accounts");
  ASSERT_EQ(r->recordCount(), 1);
  // Here too, field finds the column without regard to case.
  EXPECT_EQ(r->asInteger(r->field("accountid")), 1);
  EXPECT_TRUE(r->isNull(r->field("ParentAccountID")));
  EXPECT_EQ(r->asText(r->field("AccountNumber")), "4-1100");
  auto j = c->execute("SELECT TaxExclusiveAmount, TransactionDate FROM JobJournalRecords");
  ASSERT_EQ(j->recordCount(), 1);
  // -1250.5 at 10000 units per whole unit is -12505000 units.
  EXPECT_EQ(j->asMoney(0), Money::fromUnits(-12505000));
  EXPECT_EQ(IsoDateText(*j->asDate(1)), "2026-03-31");
  auto none = c->execute("SELECT AccountID FROM Accounts WHERE AccountID = 99");
  EXPECT_TRUE(none->eof());
  EXPECT_EQ(none->recordCount(), 0);
}

TEST_F(OdbcEngine, ErrorsCarryTheSqlState) {
  auto c = Connect(Text(*folder_ / "TEST.MYO"));
  try {
    c->execute("SELECT nothing FROM NoSuchTable");
    ADD_FAILURE();
  } catch (const DbError& e) {
    // The message carries the SQLSTATE, then ": ", then the driver's text, and leaves out the SQL
    // that failed.
    EXPECT_NE(std::string(e.what()).find(": "), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("SELECT"), std::string::npos);
  }
}

TEST_F(OdbcEngine, AFailedConnectShowsTheExactMessage) {
  auto state = test::NewState();
  // No driver is registered under this name, so the connect fails in the driver manager.
  state->settings.ODBCDriver = "MYOB No Such Driver";
  state->settings.ODBCUserID = "Administrator";
  state->settings.ODBCPassword = "hunter2";
  state->settings.ODBCDataFile = (*folder_ / "TEST.MYO").string();
  state->settings.ODBCProduct = "/opt/myob/myob.exe";
  ScriptedUi ui;
  OpenConnection(*state, ui);
  EXPECT_FALSE(state->Connected);
  ASSERT_EQ(ui.messages.size(), 1u);
  const auto& m = ui.messages[0];
  EXPECT_EQ(m.icon, Icon::Critical);
  const std::string prefix =
      "Sorry, error connecting to MYOB database.\r\n\r\nPlease check the server and your "
      "connection and try again.\r\n\r\nThe error is - ";
  ASSERT_EQ(m.text.rfind(prefix, 0), 0u) << m.text;
  // After the prefix come the five characters of the SQLSTATE, then ": ".
  EXPECT_EQ(m.text.substr(prefix.size() + 5, 2), ": ") << m.text;  // the driver's SQLSTATE
  EXPECT_NE(m.text.find("MYOB No Such Driver"), std::string::npos);
  // The password from the settings must not appear in the message shown.
  EXPECT_EQ(m.text.find("hunter2"), std::string::npos);
}

}  // namespace
}  // namespace tallis
