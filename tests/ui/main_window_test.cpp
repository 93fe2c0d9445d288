// The windows, offscreen: captions, control states from their models, and what their buttons do.
#include "ui/main_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QWindow>
#include <set>

#include "core/app_state.h"
#include "models/printer_model.h"
#include "models/report_options.h"
#include "platform/file_routines.h"
#include "support/company_fixture.h"
#include "support/mounts.h"
#include "support/qt_app.h"
#include "support/scripted_ui.h"
#include "support/settings_text.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "ui/about_dialog.h"
#include "ui/company_info_dialog.h"
#include "ui/data_source_dialog.h"
#include "ui/driver_check_dialog.h"
#include "ui/pdf_surface.h"
#include "ui/printer_dialog.h"
#include "ui/report_name_dialog.h"
#include "ui/report_options_dialog.h"

namespace tallis {
namespace {

TEST(MainWindow, CaptionsAndReportDispatch) {
  test::App();
  test::TempFolder folder;
  test::MakeCompanyFile(folder / "A.MYO");
  auto state = test::NewState();
  state->SettingsPath = folder / "TallisReports.Ini";
  ScriptedUi ui;
  std::vector<ReportKind> kinds;
  // Instead of running a report, the callback records which kind was asked for.
  MainWindow window(*state, ui, [&](AppState&, Ui&, ReportKind kind) { kinds.push_back(kind); },
                    {});
  EXPECT_EQ(window.windowTitle(), "Orvik Reports");
  EXPECT_EQ(window.tradingReportButton->text(), "Job Trading Report");
  EXPECT_EQ(window.budgetReportButton->text(), "Job Budget Report");
  EXPECT_EQ(window.consolidatedReportButton->text(), "Consolidated Budget");
  EXPECT_EQ(window.exitButton->text(), "&Exit");
  EXPECT_EQ(window.franchiseLabel->text(), "Orvik Services (NZ) Ltd");
  EXPECT_EQ(window.statusPanel->text(), "Tallis Reports");

  // No data file is set up yet. The click shows the message and never reaches the callback.
  window.budgetReportButton->click();  // nothing to connect to
  EXPECT_TRUE(kinds.empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Please connect to a MYOB data file");

  // Once the settings point at the company file, each click reaches the callback, in the order
  // clicked.
  test::PointSettingsAt(state->settings, folder / "A.MYO");
  window.tradingReportButton->click();
  window.consolidatedReportButton->click();
  EXPECT_EQ(kinds, (std::vector<ReportKind>{ReportKind::Trading, ReportKind::Consolidated}));
}

// A report callback that does nothing, for tests that run no report.
void NoReport(AppState&, Ui&, ReportKind) {}

TEST(MainWindow, TheCaptionIsExactAndNothingIsAppended) {
  test::App();
  NameApplication();
  EXPECT_EQ(QApplication::applicationName(), "Tallis Reports");
  // Without a display name of its own, Qt's follows the application name; with one, the window
  // system appends it to every caption.
  QApplication::setApplicationName("probe");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "probe");
  // Run again so that the captions checked below are made under the name it sets, not under the
  // probe.
  NameApplication();

  auto state = test::NewState();
  ScriptedUi ui;
  MainWindow window(*state, ui, NoReport, {});
  window.show();
  EXPECT_EQ(window.windowTitle(), "Orvik Reports");
  ASSERT_NE(window.windowHandle(), nullptr);
  EXPECT_EQ(window.windowHandle()->title(), "Orvik Reports");
}

// Traced: F1 with no report chosen gives 20 and Contents gives 20. Clicking Trading shows only the
// message, yet Contents still gives 20 and F1 now gives 30. After Consolidated, F1 gives 50, and
// Contents gives 20 throughout.
TEST(MainWindow, HelpContentsOpensTheContentsAndF1TheLastReportsTopic) {
  test::App();
  auto state = test::NewState();
  ScriptedUi ui;
  std::vector<int> opened;
  MainWindow window(*state, ui, NoReport, [&](int context) { opened.push_back(context); });
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  QTest::keyClick(&window, Qt::Key_F1);
  window.helpContentsAction->trigger();
  window.tradingReportButton->click();  // nothing to connect to: the message only
  window.helpContentsAction->trigger();
  QTest::keyClick(&window, Qt::Key_F1);
  window.consolidatedReportButton->click();
  QTest::keyClick(&window, Qt::Key_F1);
  window.helpContentsAction->trigger();
  EXPECT_EQ(opened, (std::vector<int>{20, 20, 20, 30, 50, 20}));
}

TEST(MainWindow, TheStatusPanelOutlivesAMenuHover) {
  test::App();
  auto state = test::NewState();
  ScriptedUi ui;
  MainWindow window(*state, ui, NoReport, {});
  window.show();
  // Opening the File menu and hovering over Exit is what makes the status bar receive a status
  // tip.
  window.menuBar()->setActiveAction(window.fileMenu->menuAction());
  window.fileMenu->setActiveAction(window.exitAction);  // the hover sends its empty status tip
  window.fileMenu->hide();
  EXPECT_TRUE(window.statusPanel->isVisible());
  EXPECT_EQ(window.statusPanel->text(), "Tallis Reports");
  // A temporary message and its clearing must also leave the permanent panel showing.
  window.statusBar()->showMessage("A passing message");
  EXPECT_TRUE(window.statusPanel->isVisible());
  window.statusBar()->clearMessage();
  EXPECT_TRUE(window.statusPanel->isVisible());
  EXPECT_EQ(window.statusPanel->text(), "Tallis Reports");
}

TEST(MainWindow, MenuItemsHaveAccessKeysAndKeepTheirCaptions) {
  test::App();
  auto state = test::NewState();
  ScriptedUi ui;
  MainWindow window(*state, ui, NoReport, {});
  const std::vector<std::pair<std::vector<QAction*>, std::vector<QString>>> menus = {
      {{window.fileMenu->menuAction(), window.setupMenu->menuAction(),
        window.helpMenu->menuAction()},
       {"File", "Setup", "Help"}},
      {{window.exitAction}, {"Exit"}},
      {{window.companyInfoAction, window.dataSourceAction}, {"Company Information", "Data Source"}},
      {{window.helpContentsAction, window.aboutAction}, {"Contents", "About Tallis  Reports"}},
  };
  // Access keys must be distinct only within one group: the menu bar, or the items of a single
  // menu.
  for (const auto& [actions, captions] : menus) {
    std::set<QString> keys;
    for (size_t i = 0; i < actions.size(); ++i) {
      const QString text = actions[i]->text();
      // The caption with its '&' markers removed must be exactly the expected text.
      EXPECT_EQ(QString(text).remove('&'), captions[i]);
      const QKeySequence key = QKeySequence::mnemonic(text);
      EXPECT_FALSE(key.isEmpty()) << text.toStdString();
      // insert returns false for a key already used in this group, so a repeated access key fails
      // here.
      EXPECT_TRUE(keys.insert(key.toString()).second) << text.toStdString();
    }
  }
  // The File and Help menus hold exactly these actions, in this order, with nothing extra.
  EXPECT_EQ(window.fileMenu->actions(), QList<QAction*>{window.exitAction});
  EXPECT_EQ(window.helpMenu->actions(),
            (QList<QAction*>{window.helpContentsAction, window.aboutAction}));
}

TEST(MainWindow, RefusingTheDateFormatCorrectionEndsTheProgramAtOnce) {
  test::App();
  test::TempFolder folder;
  test::MakeCompanyFile(folder / "A.MYO");
  // This date format makes connecting ask the user to correct it. The scripted answer is No.
  auto state = test::NewState("D/M/YY");
  state->SettingsPath = folder / "TallisReports.Ini";
  ScriptedUi ui;
  ui.answers = {Answer::No};
  MainWindow window(*state, ui, NoReport, {});
  std::vector<int> ends;
  bool endedWithTheDialogUp = false;
  // Records the end code, and whether the data source dialog was still the active modal window at
  // that moment, which shows the end came at the click and not after the dialog closed.
  QObject::connect(&window, &MainWindow::endRequested, [&](int code) {
    ends.push_back(code);
    endedWithTheDialogUp = qobject_cast<DataSourceDialog*>(QApplication::activeModalWidget());
  });
  // Runs once the dialog is shown modally. It fills in the file and product, then clicks Test
  // Connection.
  const auto shown = test::WhenShown<DataSourceDialog>([&](DataSourceDialog& dialog) {
    dialog.dataFileBox->setText(QString::fromStdString((folder / "A.MYO").string()));
    dialog.productBox->setText("/usr/bin/true");
    dialog.testButton->click();
    if (dialog.isVisible()) dialog.reject();  // the end did not come: do not hang
  });
  // The trigger returns only after the modal dialog has closed, so every check below sees the
  // finished run.
  window.dataSourceAction->trigger();
  EXPECT_EQ(ends, std::vector<int>{1});
  EXPECT_TRUE(endedWithTheDialogUp);
  ASSERT_EQ(ui.messages.size(), 1u);  // the correction's question, then nothing
  EXPECT_EQ(ui.messages[0].title, "Date Format Error");
  // Ending the program this way must not write the settings file.
  EXPECT_FALSE(std::filesystem::exists(state->SettingsPath));
}

TEST(MainWindow, ExitWritesTheSettingsAndTheCloseBoxDoesNot) {
  test::App();
  test::TempFolder folder;
  auto state = test::NewState();
  state->SettingsPath = folder / "TallisReports.Ini";
  ScriptedUi ui;
  {
    MainWindow window(*state, ui, [](AppState&, Ui&, ReportKind) {}, {});
    window.show();
    window.close();
  }
  EXPECT_FALSE(std::filesystem::exists(state->SettingsPath));
  QSettings store("Tallis Reports", "Tallis Reports");
  EXPECT_TRUE(store.contains("Settings/MainLeft"));
  EXPECT_TRUE(store.contains("Settings/MainHeight"));

  MainWindow window(*state, ui, [](AppState&, Ui&, ReportKind) {}, {});
  bool exited = false;
  QObject::connect(&window, &MainWindow::endRequested, [&](int code) { exited = code == 0; });
  // The Exit button ends with code 0 and writes the settings file, whose bytes must equal the
  // defaults.
  window.exitButton->click();
  EXPECT_TRUE(exited);
  EXPECT_EQ(test::ReadFile(state->SettingsPath), test::kWrittenDefaultSettings);
}

TEST(ReportOptionsDialog, ClicksEndInTheModelsState) {
  test::App();
  auto state = test::NewState();
  state->settings.CurrentYear = 2027;
  state->settings.OVKPDFile = "OVKPD2027.xlsx";
  // A saved CMB range on a Budget report opens with the combined option checked and the figures
  // frame disabled.
  state->settings.SavedRange = "CMB";
  ScriptedUi ui;
  ReportOptionsModel model(*state, ui, ReportKind::Budget);
  model.jobs = {
      {"A1   Site A", "A1", false}, {"B2   Site B", "B2", false}, {"C3   Site C", "C3", false}};
  ReportOptionsDialog dialog(model, {});
  EXPECT_EQ(dialog.windowTitle(), "Report Options");
  EXPECT_TRUE(dialog.combinedOption->isChecked());
  EXPECT_FALSE(dialog.figuresFrame->isEnabled());
  EXPECT_EQ(dialog.yearBox->count(), 2);
  EXPECT_EQ(dialog.foodAccountsLabel->text(), "5-1000  to  5-1999");

  // No job is selected yet, so Exit refuses with a message and leaves the dialog open.
  dialog.exitButton->click();  // no job yet
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Please select an entry or Cancel");
  dialog.allJobsButton->click();
  // All jobs are selected and then the first is deselected, leaving B2 and C3.
  dialog.jobList->item(0)->setSelected(false);
  dialog.yearToDateOption->click();
  EXPECT_TRUE(dialog.figuresFrame->isEnabled());
  // Rows 2 and 6 count from zero, so the highest period chosen is 7.
  dialog.periodList->item(2)->setSelected(true);
  dialog.periodList->item(6)->setSelected(true);
  dialog.exitButton->click();
  ASSERT_TRUE(model.request);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(model.request->range, PeriodRange::YearToDate);
  EXPECT_EQ(model.request->highestPeriod, 7);
  EXPECT_EQ(model.request->jobNumbers, (std::vector<std::string>{"B2", "C3"}));
  // For the 2027 year this report's year is checked to start on 1 April 2026.
  EXPECT_EQ(DateText(model.request->yearStart, DateOrder::DayFirst), "01/04/2026");
}

TEST(DataSourceDialog, DefaultsDriversAndTestConnection) {
  test::App();
  test::TempFolder folder;
  test::MakeCompanyFile(folder / "A.MYO");
  auto state = test::NewState();
  ScriptedUi ui;
  DataSourceModel model(*state, ui);
  // Four driver names go in and three entries come out. The company-file entry is first and "myob
  // odbc" appears once, last.
  model.open({"SQLite3", "MYOAU1001", "myob odbc", "myob odbc"});
  DataSourceDialog dialog(model, {}, {});
  EXPECT_EQ(dialog.windowTitle(), "MYOB Data File");
  EXPECT_EQ(dialog.userIdBox->text(), "Administrator");
  EXPECT_EQ(dialog.passwordBox->echoMode(), QLineEdit::Password);
  ASSERT_EQ(dialog.driverBox->count(), 3);
  EXPECT_EQ(dialog.driverBox->itemText(0), "Tallis Company File");
  EXPECT_EQ(dialog.driverBox->itemText(2), "myob odbc");
  EXPECT_EQ(dialog.driverBox->currentIndex(), 0);

  dialog.dataFileBox->setText(QString::fromStdString((folder / "A.MYO").string()));
  dialog.productBox->setText("/usr/bin/true");
  // An empty password still connects to the company file.
  dialog.passwordBox->setText("");
  dialog.testButton->click();
  EXPECT_TRUE(state->Connected);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Successful connection to data file");
  EXPECT_EQ(dialog.companyNameLabel->text(), "Test Foods Ltd");
  EXPECT_EQ(dialog.versionLabel->text(), "27.1");
  EXPECT_EQ(state->settings.ODBCDriver, "Tallis Company File");
  EXPECT_EQ(state->settings.ODBCMode, "Direct");

  // check reads the country and version from the connected file; the driver check window shows the
  // same country.
  const auto check = model.check();
  EXPECT_EQ(check.country, "New Zealand");
  EXPECT_EQ(check.version, "27.1");
  DriverCheckDialog checkDialog(check, {});
  EXPECT_EQ(checkDialog.windowTitle(), "MYOB ODBC Driver Name");
  EXPECT_EQ(checkDialog.countryBox->text(), "New Zealand");

  // Scripted replies for the two browses: the first is cancelled, the second picks B.MYO.
  ui.openFiles = {std::nullopt, (folder / "B.MYO").string()};
  dialog.dataFileBrowseButton->click();  // cancelled: the box keeps its path
  EXPECT_EQ(dialog.dataFileBox->text().toStdString(), (folder / "A.MYO").string());
  // The browse starts in the current file's folder, with a trailing separator, and offers the
  // current file's name.
  EXPECT_EQ(ui.openRequests[0].initialFolder, folder.path().string() + kSeparator);
  EXPECT_EQ(ui.openRequests[0].initialName, "A.MYO");
  EXPECT_EQ(ui.openRequests[0].filter,
            "MYOB Data files(*.MYO)|*.MYO|MYOB Plus(*.PLS)|*.PLS|All files (*.*)|*.*");
  dialog.dataFileBrowseButton->click();
  EXPECT_EQ(dialog.dataFileBox->text().toStdString(), (folder / "B.MYO").string());
}

TEST(SmallWindows, CaptionsAndAnswers) {
  test::App();
  auto state = test::NewState();
  state->ConsolidatedName = "Old";
  ReportNameModel name(*state);
  ReportNameDialog nameDialog(name, {});
  EXPECT_EQ(nameDialog.windowTitle(), "Report Name");
  EXPECT_EQ(nameDialog.nameBox->text(), "Old");
  nameDialog.nameBox->clear();
  // Emitting returnPressed acts like pressing Enter in the box. The name is agreed even after it
  // has been cleared to empty.
  emit nameDialog.nameBox->returnPressed();  // Enter confirms, an empty name too
  EXPECT_TRUE(name.agreed);
  EXPECT_EQ(state->ConsolidatedName, "");

  ScriptedUi ui;
  PrinterModel printers(*state);
  printers.open(ui, std::vector<std::string>{"Office", "Back room"}, "Back room");
  PrinterDialog printerDialog(printers, {});
  EXPECT_EQ(printerDialog.windowTitle(), "Printer Selection");
  // Row 1 is "Back room", the printer passed in as selected.
  EXPECT_EQ(printerDialog.printerList->currentRow(), 1);
  printerDialog.okButton->click();
  EXPECT_EQ(state->SelectedPrinterName, "Back room");

  // With the first month 4, the year ends in March. Picking June as the last month makes July, 7,
  // the first month.
  state->settings.FirstMonth = 4;
  state->DataFileCompanyName = "Test Foods Ltd";
  CompanyInfoModel company(*state);
  CompanyInfoDialog companyDialog(company, {});
  EXPECT_EQ(companyDialog.windowTitle(), "Company Information for Franchisee");
  EXPECT_EQ(companyDialog.lastMonthBox->currentText(), "March");
  companyDialog.lastMonthBox->setCurrentText("June");
  companyDialog.exitButton->click();
  EXPECT_EQ(state->settings.FirstMonth, 7);

  AboutDialog about({});
  EXPECT_EQ(about.windowTitle(), "About OVK Reports");
  EXPECT_TRUE(about.titleLabel->text().startsWith("OVK Reports "));
  EXPECT_TRUE(about.versionLabel->text().startsWith("V1.00"));
}

TEST(QtPdfSurface, WritesPagesWithoutAPrinter) {
  test::App();
  test::TempFolder folder;
  const auto pdf = folder / "report.pdf";
  auto surface = OpenPdfSurface(pdf.string(), {PaperSize::A4, true, "Two pages"});
  ASSERT_TRUE(surface);
  PageText title;
  title.text = "Orvik Services NZ Ltd";
  title.x = 30;
  title.y = 36;
  title.width = 780;
  title.height = 15;
  title.align = TextAlign::Centre;
  surface->text(title);
  // A double rule from x 30 to 810 at y 60, then a filled box. They check only that these calls
  // write a valid file.
  surface->rule(30, 810, 60, RuleKind::Double);
  surface->box(30, 70, 200, 12, 0x4472C4);
  surface->newPage();
  title.text = "(1,234,567,890)";
  // Far too narrow for the figure; with fit set, the text is narrowed to the box instead of
  // running past it.
  title.width = 20;  // narrowed into its box
  title.fit = true;
  surface->text(title);
  EXPECT_TRUE(test::Succeeded(surface->finish()));
  const std::string bytes = test::ReadFile(pdf);
  // rfind from position 0 finds "%PDF" only at the very start, so this checks the file's header.
  EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
  // The page tree's count, proving newPage started a second page.
  EXPECT_NE(bytes.find("/Count 2"), std::string::npos);  // two pages
  // A folder that does not exist gives no surface rather than a silent failure.
  EXPECT_FALSE(OpenPdfSurface((folder / "missing" / "x.pdf").string(), {}));
}

TEST(QtPdfSurface, AFullDiskIsAFailedWriteNotAShortFile) {
  test::App();
  test::TempFolder folder;
  std::filesystem::create_directory(folder / "disk");
  // A 16 KB tmpfs. Where the mount cannot be made, the test is skipped.
  auto disk = test::ScopedMount::Tmpfs(folder / "disk", 16 * 1024);
  if (!disk.active()) GTEST_SKIP() << disk.why();
  auto surface =
      OpenPdfSurface((folder / "disk" / "report.pdf").string(), {PaperSize::A4, false, "Full"});
  ASSERT_TRUE(surface);
  PageText line;
  line.x = 30;
  line.width = 500;
  line.height = 12;
  // 40 pages of 50 rows each, enough to fill the small disk long before finish.
  for (int page = 0; page < 40; ++page) {  // far more than 16 KB of pages
    for (int row = 0; row < 50; ++row) {
      line.y = 40 + row * 14;
      line.text = "Page " + std::to_string(page) + " row " + std::to_string(row);
      surface->text(line);
    }
    surface->newPage();
  }
  // The failure must be reported by finish, with text that starts with this prefix.
  const std::string error = test::FailureText(surface->finish());
  EXPECT_EQ(error.rfind("the PDF file could not be written: ", 0), 0u) << error;
}

}  // namespace
}  // namespace tallis
