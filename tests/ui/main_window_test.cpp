// The windows, offscreen: captions, control states from their models, and what their buttons do.
#include "ui/main_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QSettings>

#include "core/app_state.h"
#include "core/settings_file.h"
#include "support/company_fixture.h"
#include "support/qt_app.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "ui/about_dialog.h"
#include "ui/company_info_dialog.h"
#include "ui/data_source_dialog.h"
#include "ui/printer_model.h"
#include "ui/qt_printer.h"
#include "ui/report_options.h"
#include "ui/report_options_dialog.h"
#include "ui/small_dialogs_dialog.h"

namespace tallis {
namespace {

TEST(MainF, CaptionsAndReportDispatch) {
  test::App();
  test::TempFolder folder;
  test::MakeCompanyFile(folder / "A.MYO");
  auto state = test::NewState();
  state->SettingsPath = folder / "TallisReports.Ini";
  ScriptedUi ui;
  std::vector<ReportKind> kinds;
  MainF window(*state, ui, [&](AppState&, Ui&, ReportKind kind) { kinds.push_back(kind); });
  EXPECT_EQ(window.windowTitle(), "Orvik Reports");
  EXPECT_EQ(window.CmdReport1->text(), "Job Trading Report");
  EXPECT_EQ(window.CmdReport2->text(), "Job Budget Report");
  EXPECT_EQ(window.CmdReport3->text(), "Consolidated Budget");
  EXPECT_EQ(window.CmdExit->text(), "&Exit");
  EXPECT_EQ(window.Label5->text(), "Orvik Services (NZ) Ltd");
  EXPECT_EQ(window.sbStatusBar->currentMessage(), "Tallis Reports");
  EXPECT_EQ(window.findChild<QAction*>("MnuAbout")->text(), "About Tallis  Reports");
  EXPECT_EQ(window.helpContext(), 20);

  window.CmdReport2->click();  // nothing to connect to
  EXPECT_TRUE(kinds.empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Please connect to a MYOB data file");
  EXPECT_EQ(window.helpContext(), 40);

  test::PointSettingsAt(state->settings, folder / "A.MYO");
  window.CmdReport1->click();
  window.CmdReport3->click();
  EXPECT_EQ(kinds, (std::vector<ReportKind>{ReportKind::Trading, ReportKind::Consolidated}));
  EXPECT_EQ(window.helpContext(), 50);
}

TEST(MainF, ExitWritesTheSettingsAndTheCloseBoxDoesNot) {
  test::App();
  test::TempFolder folder;
  auto state = test::NewState();
  state->SettingsPath = folder / "TallisReports.Ini";
  ScriptedUi ui;
  {
    MainF window(*state, ui, [](AppState&, Ui&, ReportKind) {});
    window.show();
    window.close();
  }
  EXPECT_FALSE(std::filesystem::exists(state->SettingsPath));
  QSettings store("Tallis Reports", "Tallis Reports");
  EXPECT_TRUE(store.contains("Settings/MainLeft"));
  EXPECT_TRUE(store.contains("Settings/MainHeight"));

  MainF window(*state, ui, [](AppState&, Ui&, ReportKind) {});
  bool exited = false;
  QObject::connect(&window, &MainF::exitRequested, [&] { exited = true; });
  window.CmdExit->click();
  EXPECT_TRUE(exited);
  EXPECT_EQ(test::ReadFile(state->SettingsPath), SettingsFileBytes(state->settings));
}

TEST(FilterTickBoxes, ClicksEndInTheModelsState) {
  test::App();
  auto state = test::NewState();
  state->settings.CurrentYear = 2027;
  state->settings.OVKPDFile = "OVKPD2027.xlsx";
  state->settings.SavedRange = "CMB";
  ScriptedUi ui;
  ReportOptionsModel model(*state, ui, ReportKind::Budget);
  model.jobs = {
      {"A1   Site A", "A1", false}, {"B2   Site B", "B2", false}, {"C3   Site C", "C3", false}};
  FilterTickBoxes dialog(model);
  EXPECT_EQ(dialog.windowTitle(), "Report Options");
  EXPECT_TRUE(dialog.OptCombined->isChecked());
  EXPECT_FALSE(dialog.FrmActBgt->isEnabled());
  EXPECT_EQ(dialog.CmbYear->count(), 2);
  EXPECT_EQ(dialog.LblFood->text(), "5-1000  to  5-1999");

  dialog.CmdExit->click();  // no job yet
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Please select an entry or Cancel");
  dialog.CmdAll->click();
  dialog.LstGroup->item(0)->setSelected(false);
  dialog.OptYTD->click();
  EXPECT_TRUE(dialog.FrmActBgt->isEnabled());
  dialog.LstPeriods->item(2)->setSelected(true);
  dialog.LstPeriods->item(6)->setSelected(true);
  dialog.CmdExit->click();
  ASSERT_TRUE(model.request);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(model.request->range, PeriodRange::YearToDate);
  EXPECT_EQ(model.request->highestPeriod, 7);
  EXPECT_EQ(model.request->jobNumbers, (std::vector<std::string>{"B2", "C3"}));
  EXPECT_EQ(DateText(model.request->yearStart, DateOrder::DayFirst), "01/04/2026");
}

TEST(DataSource, DefaultsDriversAndTestConnection) {
  test::App();
  test::TempFolder folder;
  test::MakeCompanyFile(folder / "A.MYO");
  auto state = test::NewState();
  ScriptedUi ui;
  DataSourceModel model(*state, ui);
  model.open({"SQLite3", "MYOAU1001", "myob odbc", "myob odbc"});
  DataSource dialog(model);
  EXPECT_EQ(dialog.windowTitle(), "MYOB Data File");
  EXPECT_EQ(dialog.txtUID->text(), "Administrator");
  EXPECT_EQ(dialog.txtPWD->echoMode(), QLineEdit::Password);
  ASSERT_EQ(dialog.cboDrivers->count(), 3);
  EXPECT_EQ(dialog.cboDrivers->itemText(0), "Tallis Company File");
  EXPECT_EQ(dialog.cboDrivers->itemText(2), "myob odbc");
  EXPECT_EQ(dialog.cboDrivers->currentIndex(), 0);

  dialog.txtDatabase->setText(QString::fromStdString((folder / "A.MYO").string()));
  dialog.txtProduct->setText("/usr/bin/true");
  dialog.txtPWD->setText("");
  dialog.CmdTest->click();
  EXPECT_TRUE(state->Connected);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Successful connection to data file");
  EXPECT_EQ(dialog.LblName->text(), "Test Foods Ltd");
  EXPECT_EQ(dialog.LblVersion->text(), "27.1");
  EXPECT_EQ(state->settings.ODBCDriver, "Tallis Company File");
  EXPECT_EQ(state->settings.ODBCMode, "Direct");

  const auto check = model.check();
  EXPECT_EQ(check.country, "New Zealand");
  EXPECT_EQ(check.version, "27.1");
  DataCheckODBC checkDialog(check);
  EXPECT_EQ(checkDialog.windowTitle(), "MYOB ODBC Driver Name");
  EXPECT_EQ(checkDialog.txtCountry->text(), "New Zealand");

  ui.openFiles = {std::nullopt, (folder / "B.MYO").string()};
  dialog.CmdBrsData->click();  // cancelled: the box keeps its path
  EXPECT_EQ(dialog.txtDatabase->text().toStdString(), (folder / "A.MYO").string());
  EXPECT_EQ(ui.openRequests[0].initialFolder, folder.path().string() + "/");
  EXPECT_EQ(ui.openRequests[0].initialName, "A.MYO");
  EXPECT_EQ(ui.openRequests[0].filter,
            "MYOB Data files(*.MYO)|*.MYO|MYOB Plus(*.PLS)|*.PLS|All files (*.*)|*.*");
  dialog.CmdBrsData->click();
  EXPECT_EQ(dialog.txtDatabase->text().toStdString(), (folder / "B.MYO").string());
}

TEST(SmallWindows, CaptionsAndAnswers) {
  test::App();
  auto state = test::NewState();
  state->ConsolidatedName = "Old";
  ReportNameModel name(*state);
  ReportUserName nameDialog(name);
  EXPECT_EQ(nameDialog.windowTitle(), "Report Name");
  EXPECT_EQ(nameDialog.Text1->text(), "Old");
  nameDialog.Text1->clear();
  emit nameDialog.Text1->returnPressed();  // Enter confirms, an empty name too
  EXPECT_TRUE(name.Agreed);
  EXPECT_EQ(state->ConsolidatedName, "");

  ScriptedUi ui;
  PrinterModel printers(*state);
  printers.open(ui, std::vector<std::string>{"Office", "Back room"}, "Back room");
  SelectPrinter printerDialog(printers);
  EXPECT_EQ(printerDialog.windowTitle(), "Printer Selection");
  EXPECT_EQ(printerDialog.lstPrinters->currentRow(), 1);
  printerDialog.cmdOK->click();
  EXPECT_EQ(state->SelectedPrinterName, "Back room");

  state->settings.FirstMonth = 4;
  state->DataFileCompanyName = "Test Foods Ltd";
  CompanyInfoModel company(*state);
  CompanyInfo companyDialog(company);
  EXPECT_EQ(companyDialog.windowTitle(), "Company Information for Franchisee");
  EXPECT_EQ(companyDialog.cboLastMonth->currentText(), "March");
  companyDialog.cboLastMonth->setCurrentText("June");
  companyDialog.CmdExit->click();
  EXPECT_EQ(state->settings.FirstMonth, 7);

  About about;
  EXPECT_EQ(about.windowTitle(), "About OVK Reports");
  EXPECT_TRUE(about.lblTitle->text().startsWith("OVK Reports "));
  EXPECT_TRUE(about.LblDate->text().startsWith("V1.00"));
}

TEST(QtPrintDestination, PrintsToAPdfWithoutAPrinter) {
  test::App();
  test::TempFolder folder;
  const auto pdf = folder / "report.pdf";
  {
    QtPrintDestination printer("", pdf.string());
    ASSERT_TRUE(printer.ok());
    EXPECT_GT(printer.scaleWidth(), printer.textWidth("Orvik", PrintFont{}));
    PrintPageHeading(printer, "Orvik Services NZ Ltd", "Trading Report", "01/04/2026 to 31/03/2027",
                     1, 11);
  }
  EXPECT_EQ(test::ReadFile(pdf).rfind("%PDF", 0), 0u);
}

}  // namespace
}  // namespace tallis
