#include "app/startup.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/app_state.h"
#include "support/scripted_ui.h"
#include "core/settings_file.h"
#include "support/company_fixture.h"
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

}  // namespace
}  // namespace tallis
