// tallis-reports-desktop: the program with its windows, which also runs every command without a
// window, PDFs included. `tallis-reports` hands it the runs that need Qt.
#include <QApplication>
#include <QIcon>

#include "app/entry.h"
#include "app/startup.h"
#include "core/app_state.h"
#include "core/settings_file.h"
#include "desktop/pdf_support_qt.h"
#include "platform/locale_format.h"
#include "platform/process.h"
#include "platform/time_limited_credential_store.h"
#include "reports/run_report.h"
#include "ui/main_window.h"
#include "ui/qt_ui_window.h"
#include "ui/system_credential_store.h"

namespace {

int RunDesktop(int argc, char** argv, const std::string& settingsFile) {
  using namespace tallis;
  QApplication app(argc, argv);
  NameApplication();
  QGuiApplication::setDesktopFileName(TALLIS_APP_ID);
  QApplication::setWindowIcon(QIcon::fromTheme(TALLIS_APP_ID));
  AppState state;
  // Asked only when a password is needed, and never for longer than a second.
  state.Credentials = std::make_unique<TimeLimitedCredentialStore>(SystemCredentialStore());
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
  tallis::UseParentConsole();
  return tallis::RunProgram(
      argc, argv, {RunDesktop, tallis::QtPdfSupport(), {}, tallis::SystemCredentialStore});
}
