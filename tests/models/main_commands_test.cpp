/*
 * Tests a report button click. With no data file it shows one message and never calls the run
 * callback. After ConnectAtLoad has read the company, the click connects and passes the chosen
 * kind to the callback.
 */
#include "models/main_commands.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/app_state.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

TEST(ReportButton, WithoutADataSourceAsksToConnect) {
  auto state = test::NewState();
  ScriptedUi ui;
  bool ran = false;
  ReportButtonClick(*state, ui, ReportKind::Budget,
                    [&](AppState&, Ui&, ReportKind) { ran = true; });
  EXPECT_FALSE(ran);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Please connect to a MYOB data file");
}

TEST(ReportButton, ConnectsOnceAndRunsWithTheCode) {
  test::TempFolder folder;
  test::MakeCompanyFile(folder / "A.MYO");
  auto state = test::NewState();
  test::PointSettingsAt(state->settings, folder / "A.MYO");
  ScriptedUi ui;
  // Loading only reads the company name; the first report click makes the connection.
  ASSERT_TRUE(ConnectAtLoad(*state, ui));
  EXPECT_FALSE(state->Connected);  // the window always opens disconnected
  EXPECT_EQ(state->DataFileCompanyName, "Test Foods Ltd");

  std::optional<ReportKind> seen;
  ReportButtonClick(*state, ui, ReportKind::Consolidated,
                    [&](AppState&, Ui&, ReportKind kind) { seen = kind; });
  EXPECT_EQ(seen, ReportKind::Consolidated);
  EXPECT_TRUE(state->Connected);
  // The connection on the click is made without any message.
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace tallis
