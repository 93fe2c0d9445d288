/*
 * Builds the main form on a fresh test state with a Qt window adapter and a report callback that
 * does nothing. It then checks the window title, each button found by object name with its
 * caption, the company label, the status bar message, the About action's text and the help
 * context.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>

#include "app/app_state.h"
#include "app/qt_ui_window.h"
#include "support/company_fixture.h"

namespace tallis {
namespace {

TEST(MainF, HasTheCaptionsAndControls) {
  int argc = 1;
  char name[] = "ui_tests";
  char* argv[] = {name, nullptr};
  // A QApplication has to exist before any widget is made, and argc and argv are locals that
  // outlive it here.
  QApplication app(argc, argv);
  auto state = test::NewState();
  QtUi ui;
  MainF window(*state, ui, [](AppState&, Ui&, std::string&) {});
  EXPECT_EQ(window.windowTitle(), "Orvik Reports");
  struct Case {
    const char* name;
    const char* text;
  } buttons[] = {{"CmdReport1", "Job Trading Report"},
                 {"CmdReport2", "Job Budget Report"},
                 {"CmdReport3", "Consolidated Budget"},
                 {"CmdExit", "&Exit"}};
  for (const auto& b : buttons) {
    // Each button is looked up by its object name, and ASSERT_TRUE ends the test at a missing one
    // rather than going on to use a null pointer.
    auto* button = window.findChild<QPushButton*>(b.name);
    ASSERT_TRUE(button) << b.name;
    EXPECT_EQ(button->text(), b.text);
  }
  EXPECT_EQ(window.Label5->text(), "Orvik Services (NZ) Ltd");
  EXPECT_EQ(window.sbStatusBar->currentMessage(), "Tallis Reports");
  EXPECT_EQ(window.findChild<QAction*>("MnuAbout")->text(), "About Tallis  Reports");
  EXPECT_EQ(window.helpContext(), 20);
}

}  // namespace
}  // namespace tallis
