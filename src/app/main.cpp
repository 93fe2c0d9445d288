// tallis-reports: the desktop program, plus the `sample` and `report` commands that run without
// a window.
#include <CLI/CLI.hpp>
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <iostream>

#include "app/command_line.h"
#include "app/manual_page.h"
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
  QGuiApplication::setDesktopFileName(TALLIS_APP_ID);
  QApplication::setWindowIcon(QIcon::fromTheme(TALLIS_APP_ID));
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
  tallis::CommandLine commands;
  auto& cli = commands.app;
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 ends help and version with status 0 and every other parse error with its own
    // number; bad usage is always 2 here.
    const int status = cli.exit(e);
    return status == 0 ? 0 : tallis::kExitBadUsage;
  }
  try {
    if (commands.manualPage) {
      std::cout << tallis::ManualPage(cli, TALLIS_VERSION);
      return 0;
    }
    if (commands.bashCompletion) {
      std::cout << tallis::BashCompletion(cli);
      return 0;
    }
    const auto& run = commands.run;
    if (*commands.sampleCommand) return tallis::RunSampleCommand(commands.sample);
    if (*commands.reportCommand)
      return tallis::RunReportCommand(commands.report, run.settingsFile, run);
    if (*commands.jobsCommand)
      return tallis::RunJobsCommand(commands.info, run, std::cin, std::cout, std::cerr);
    if (*commands.infoCommand)
      return tallis::RunInfoCommand(commands.info, run, std::cin, std::cout, std::cerr);
    return RunDesktop(argc, argv, run.settingsFile);
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
}
