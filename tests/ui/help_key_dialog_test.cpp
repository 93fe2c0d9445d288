// Every window by itself, offscreen: its exact caption, and F1 opening its own help topic.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>

#include "core/app_state.h"
#include "models/printer_model.h"
#include "models/report_options.h"
#include "support/company_fixture.h"
#include "support/qt_app.h"
#include "support/scripted_ui.h"
#include "ui/about_dialog.h"
#include "ui/company_info_dialog.h"
#include "ui/data_source_dialog.h"
#include "ui/driver_check_dialog.h"
#include "ui/printer_dialog.h"
#include "ui/report_name_dialog.h"
#include "ui/report_options_dialog.h"

namespace tallis {
namespace {

// The windows' models, alive while their windows are.
struct Models {
  // Members are built in the order they are declared, so the state exists before any model that
  // takes it, and the scripted ui is ready before the data source model keeps it. The body then
  // gives every window something to show: a company name, a data source opened with no drivers
  // listed, and a single printer that is also the one selected.
  Models()
      : state(test::NewState()),
        companyInfo(*state),
        dataSource(*state, ui),
        name(*state),
        printers(*state) {
    state->DataFileCompanyName = "Test Foods Ltd";
    dataSource.open({});
    printers.open(ui, std::vector<std::string>{"Office"}, "Office");
  }
  std::unique_ptr<AppState> state;
  ScriptedUi ui;
  CompanyInfoModel companyInfo;
  DataSourceModel dataSource;
  ReportNameModel name;
  PrinterModel printers;
  ReportKind kind = ReportKind::Trading;
  // Left empty here because a report options model needs its report kind when it is built. The
  // loop sets kind only after Models is constructed, so the model is made later, by
  // MakeReportOptions.
  std::optional<ReportOptionsModel> options;
};

// One window to check. helpContext is the only number F1 may pass to the help opener.
struct WindowCase {
  std::string reportCode;  // the report whose dialog it is; empty for the others
  ReportKind kind = ReportKind::Trading;
  std::function<std::unique_ptr<QWidget>(Models&, HelpOpener)> make;
  QString caption;
  int helpContext;
};

// The model is placed in Models so that it outlives the dialog that refers to it. It is built from
// m.kind, which the loop has already set for this case.
std::unique_ptr<QWidget> MakeReportOptions(Models& m, HelpOpener open) {
  m.options.emplace(*m.state, m.ui, m.kind);
  return std::make_unique<ReportOptionsDialog>(*m.options, std::move(open));
}

// TRD, BGT and CONS report options give topics 30, 40 and 50. Every other window gives 20.
TEST(Windows, ExactCaptionsAndTheirOwnHelpTopicOnF1) {
  test::App();
  const std::vector<WindowCase> cases = {
      {"TRD", ReportKind::Trading, MakeReportOptions, "Report Options", 30},
      {"BGT", ReportKind::Budget, MakeReportOptions, "Report Options", 40},
      {"CONS", ReportKind::Consolidated, MakeReportOptions, "Report Options", 50},
      {"",
       {},
       [](Models& m, HelpOpener open) {
         return std::make_unique<CompanyInfoDialog>(m.companyInfo, std::move(open));
       },
       "Company Information for Franchisee",
       20},
      {"",
       {},
       [](Models& m, HelpOpener open) {
         return std::make_unique<DataSourceDialog>(m.dataSource, std::move(open), ProgramEnd{});
       },
       "MYOB Data File",
       20},
      {"",
       {},
       [](Models&, HelpOpener open) {
         return std::make_unique<DriverCheckDialog>(DataSourceModel::FileCheck{}, std::move(open));
       },
       "MYOB ODBC Driver Name",
       20},
      {"",
       {},
       [](Models& m, HelpOpener open) {
         return std::make_unique<ReportNameDialog>(m.name, std::move(open));
       },
       "Report Name",
       20},
      {"",
       {},
       [](Models& m, HelpOpener open) {
         return std::make_unique<PrinterDialog>(m.printers, std::move(open));
       },
       "Printer Selection",
       20},
      {"",
       {},
       [](Models&, HelpOpener open) { return std::make_unique<AboutDialog>(std::move(open)); },
       "About OVK Reports",
       20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption.toStdString() + " " + c.reportCode);
    // Each case gets fresh models, so nothing one window changes can reach the next.
    Models models;
    models.kind = c.kind;
    // Set before make runs, so a report options model is built with this year.
    models.state->settings.CurrentYear = 2027;
    std::vector<int> opened;
    auto window = c.make(models, [&](int context) { opened.push_back(context); });
    window->show();
    window->activateWindow();
    // The window must be active before F1 is sent, because a window's shortcut is matched against
    // the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(window->windowTitle(), c.caption);
    // Checks the native window's title as well, so the window system has appended nothing to the
    // caption.
    EXPECT_EQ(window->windowHandle()->title(), c.caption);
    QTest::keyClick(window.get(), Qt::Key_F1);
    // Exactly one entry: F1 opened this window's topic once and opened nothing else.
    EXPECT_EQ(opened, std::vector<int>{c.helpContext});
    window->hide();
  }
}

}  // namespace
}  // namespace tallis
