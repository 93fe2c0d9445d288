// tallis-reports: the desktop program, plus the `sample` and `report` commands that run without
// a window.
#include <CLI/CLI.hpp>
#include <QApplication>
#include <cstdio>
#include <iostream>

#include "app/headless.h"
#include "app/startup.h"
#include "core/app_state.h"
#include "core/settings_file.h"
#include "platform/locale_format.h"
#include "platform/time_limited_credential_store.h"
#include "reports/report_dispatch.h"
#include "ui/keychain_credential_store.h"
#include "ui/main_window.h"
#include "ui/qt_ui_window.h"

namespace {

int RunDesktop(int argc, char** argv, const std::string& settingsFile) {
  using namespace tallis;
  QApplication app(argc, argv);
  NameApplication();
  AppState state;
  // Asked only when a password is needed, and never for longer than a second.
  state.Credentials =
      std::make_unique<TimeLimitedCredentialStore>(std::make_shared<KeychainCredentialStore>());
  state.Locale = std::make_unique<SystemLocaleSource>();
  QtUi ui;
  if (!Startup(state, ui,
               settingsFile.empty() ? DefaultSettingsPath() : std::filesystem::path(settingsFile)))
    return 1;
  if (!ConnectAtLoad(state, ui)) return 1;
  MainWindow window(state, ui, AskAndRunReport,
                    [&ui](int context) { ShowHelp(ui, context, kMainWindowCaption); });
  ui.setOwner(&window);
  // Leaves every event loop, a modal window's too: the program ends at once.
  QObject::connect(&window, &MainWindow::endRequested, &app,
                   [](int exitCode) { QApplication::exit(exitCode); });
  window.show();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "Tallis Reports: management reports for the sites of a food-service franchise.\n"
      "Without a command it opens the program's window."};
  cli.set_version_flag("--version", TALLIS_VERSION);
  std::string settingsFile;
  cli.add_option("--settings", settingsFile, "Settings file to use instead of the program's own");

  tallis::SampleOptions sample;
  auto* sampleCommand = tallis::AddSampleCommand(cli, sample);
  tallis::ReportOptions report;
  auto* reportCommand = tallis::AddReportCommand(cli, report);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  try {
    if (*sampleCommand) return tallis::RunSampleCommand(sample);
    if (*reportCommand) return tallis::RunReportCommand(report, settingsFile);
    return RunDesktop(argc, argv, settingsFile);
  } catch (const std::exception& e) {
    std::cerr << "tallis-reports: " << e.what() << "\n";
    return 1;
  }
}
