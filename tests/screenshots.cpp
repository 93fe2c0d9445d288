// Renders every window of the program on the sample data into PNG files, for a look at how they
// appear. Run through scripts/screenshots.sh.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <filesystem>
#include <iostream>

#include "app/startup.h"
#include "core/app_state.h"
#include "data/connection.h"
#include "data/job_list.h"
#include "models/company_connection.h"
#include "models/main_commands.h"
#include "models/printer_model.h"
#include "models/report_options.h"
#include "platform/credential_store.h"
#include "platform/locale_format.h"
#include "support/scripted_ui.h"
#include "ui/about_dialog.h"
#include "ui/company_info_dialog.h"
#include "ui/data_source_dialog.h"
#include "ui/driver_check_dialog.h"
#include "ui/main_window.h"
#include "ui/printer_dialog.h"
#include "ui/progress_window.h"
#include "ui/report_name_dialog.h"
#include "ui/report_options_dialog.h"

using namespace tallis;

namespace {
// Shows the widget and lets its layout settle (adjustSize, then processEvents) before grabbing, so
// the image has the final size. A failed save is only printed to stderr. The widget is hidden
// again so that the next window is drawn alone.
void Save(QWidget& w, const QString& folder, const char* name) {
  w.show();
  w.adjustSize();
  QApplication::processEvents();
  const QString path = folder + "/" + name + ".png";
  if (!w.grab().save(path)) std::cerr << "cannot write " << path.toStdString() << "\n";
  w.hide();
}
}  // namespace

// Takes a settings file and an output folder. It exits with 2 on a wrong argument count and with 1
// when startup or the load-time connection fails. Otherwise it returns 0 after every window is
// drawn, even if some image could not be saved, since Save only prints that.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::cerr << "usage: ui_screenshots SETTINGS-FILE OUTPUT-FOLDER\n";
    return 2;
  }
  // mkpath makes the folder and any missing parents; its result is not checked, so a folder that
  // cannot be made shows up as failed saves.
  const QString out = argv[2];
  QDir().mkpath(out);
  AppState state;
  // An in-memory credential store and a fixed day-first date format make the windows independent
  // of the machine's stored logins and regional settings.
  state.Credentials = std::make_unique<InMemoryCredentialStore>();
  state.Locale = std::make_unique<FixedLocaleSource>("DD/MM/YYYY");
  ScriptedUi ui;
  if (!Startup(state, ui, argv[1]) || !ConnectAtLoad(state, ui)) return 1;

  // The report callback does nothing, so the main window can be drawn without any button running a
  // report.
  MainWindow main(state, ui, [](AppState&, Ui&, ReportKind) {}, {});
  Save(main, out, "main-window");

  OpenConnection(state, ui);
  JobList jobs;
  jobs = ReadJobsTellingFailure(state, ui);
  ReportOptionsModel options(state, ui, ReportKind::Trading);
  options.offerJobs(jobs);
  // Ticking jobs 0 and 2 and the first eight periods shows the options dialog filled in; offerJobs
  // must have given at least three jobs, or the indexing is out of range.
  options.jobs[0].selected = options.jobs[2].selected = true;
  for (int p = 0; p < 8; ++p) options.choices.periods[static_cast<size_t>(p)] = true;
  ReportOptionsDialog filter(options, {});
  Save(filter, out, "report-options");

  ReportNameModel name(state);
  name.name = "All sites";
  ReportNameDialog nameDialog(name, {});
  Save(nameDialog, out, "report-name");

  PrinterModel printers(state);
  // The printer names are passed in, not read from the system, so the dialog looks the same on any
  // machine.
  printers.open(ui, std::vector<std::string>{"Office laser", "Back room"}, "Office laser");
  PrinterDialog printerDialog(printers, {});
  Save(printerDialog, out, "printer-selection");

  DataSourceModel source(state, ui);
  // Unlike the printers, the driver list comes from the machine running the program, and the check
  // dialog shows the result of source.check().
  source.open(ListOdbcDrivers());
  DataSourceDialog sourceDialog(source, {}, {});
  Save(sourceDialog, out, "data-source");
  DriverCheckDialog check(source.check(), {});
  Save(check, out, "data-check");

  CompanyInfoModel company(state);
  CompanyInfoDialog companyDialog(company, {});
  Save(companyDialog, out, "company-information");

  AboutDialog about({});
  Save(about, out, "about");

  // A value of 40 in the range 0 to 100 draws a part-filled bar under the caption.
  ProgressWindow progress;
  progress.setCaption("Reading transactions ...");
  progress.setRange(0, 100);
  progress.setValue(40);
  Save(progress, out, "progress");
  std::cout << "Screenshots are in " << out.toStdString() << "\n";
  return 0;
}
