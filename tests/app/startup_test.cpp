#include "app/startup.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/app_state.h"
#include "core/settings_file.h"
#include "data/open_connection.h"
#include "platform/credential_store.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

TEST(Startup, SpreadsheetVersionProbe) {
  EXPECT_EQ(ProbeSpreadsheetVersion([] { return std::string("16.0"); }), 2007);
  EXPECT_EQ(ProbeSpreadsheetVersion([] { return std::string("10.0"); }), 2003);
  EXPECT_EQ(ProbeSpreadsheetVersion([]() -> std::string { throw std::runtime_error("none"); }), 0);
  EXPECT_EQ(ProbeSpreadsheetVersion(WorkbookLayerVersion), 2007);
}

TEST(Startup, ErrorActionRetriesDiskErrorsOnly) {
  ScriptedUi ui;
  EXPECT_EQ(ErrorAction(ui, 71, "Disk not ready"), ErrorChoice::Retry);
  EXPECT_EQ(ErrorAction(ui, 5, "Invalid procedure call"), ErrorChoice::End);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text.rfind("There is a problem accessing your disk.", 0), 0u);
  EXPECT_EQ(ui.messages[1].text.rfind("An unrecoverable error has ocurred.", 0), 0u);
  EXPECT_NE(ui.messages[1].text.find("Problem  Invalid procedure call"), std::string::npos);
}

TEST(Startup, UnreadableSettingsFolderEndsAfterAFewTries) {
  test::TempFolder folder;
  test::WriteFile(folder / "file", "x");
  auto state = test::NewState();
  ScriptedUi ui;
  EXPECT_FALSE(Startup(*state, ui, folder / "file" / kSettingsFileName));
  EXPECT_GE(ui.messages.size(), 1u);
  EXPECT_LE(ui.messages.size(), 3u);
}

// A store that records being asked; the start must not ask it.
class WatchedStore : public CredentialStore {
 public:
  std::optional<std::string> load(const std::string&) override {
    ++calls;
    return "secret";
  }
  void save(const std::string&, const std::string&) override { ++calls; }
  void remove(const std::string&) override { ++calls; }
  int calls = 0;
};

TEST(Startup, DoesNotAskTheCredentialStore) {
  test::TempFolder folder;
  test::WriteFile(folder / kSettingsFileName, "ODBCUserID=Administrator\r\n");
  auto state = test::NewState();
  auto store = std::make_unique<WatchedStore>();
  WatchedStore& watched = *store;
  state->Credentials = std::move(store);
  ScriptedUi ui;
  ASSERT_TRUE(Startup(*state, ui, folder / kSettingsFileName));
  EXPECT_EQ(watched.calls, 0);
  EXPECT_EQ(state->settings.ODBCPassword, "");
  // Asked once a password is needed.
  EXPECT_EQ(StoredPassword(*state), "secret");
  EXPECT_EQ(watched.calls, 1);
}

}  // namespace
}  // namespace tallis
