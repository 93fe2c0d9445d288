// The program's Ui driven as a user would: the modal windows it opens are answered by clicks.
#include "ui/qt_ui_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "core/app_state.h"
#include "models/report_options.h"
#include "support/company_fixture.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "ui/report_options_dialog.h"

namespace tallis {
namespace {

using test::WhenShown;

// A typed name without an extension takes the extension from the chosen filter. A typed extension,
// or a filter of all files, leaves the name as it is.
TEST(QtUi, ANameWithoutExtensionTakesTheChosenFileType) {
  struct Case {
    const char *path, *filter, *result;
  } cases[] = {
      {"/r/JUNE", "PDF files (*.PDF)", "/r/JUNE.PDF"},
      {"/r/JUNE", "Excel files (*.XLSX)", "/r/JUNE.XLSX"},
      {"/r/JUNE.xlsx", "PDF files (*.PDF)", "/r/JUNE.xlsx"},  // the typed extension decides
      {"/r/JUNE", "All files (*.*)", "/r/JUNE"},
      {"/r.d/JUNE", "PDF files (*.PDF)", "/r.d/JUNE.PDF"},  // a dot in the folder is no extension
  };
  // The path and filter are streamed on failure, so the failing case can be identified.
  for (const auto& c : cases)
    EXPECT_EQ(WithChosenSuffix(c.path, c.filter).toStdString(), c.result) << c.path << c.filter;
}

TEST(QtUi, MessageBoxesAnswerWithTheButtonPressed) {
  test::App();
  QtUi qt;
  Ui& ui = qt;
  // WhenShown answers the box that message opens modally. Its checks show that the "\r\n" in the
  // call appears in the box as a single "\n".
  const auto replace = WhenShown<QMessageBox>([](QMessageBox& box) {
    EXPECT_EQ(box.windowTitle(), "Saving Excel file");
    EXPECT_EQ(box.text(), "Replace?\nReally?");
    box.button(QMessageBox::Yes)->click();
  });
  EXPECT_EQ(ui.message("Replace?\r\nReally?", "Saving Excel file", Buttons::YesNo), Answer::Yes);
  const auto goOn =
      WhenShown<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); });
  // The Cancel button comes back as Answer::Cancel.
  EXPECT_EQ(ui.message("Go on?", "Output File", Buttons::OkCancel), Answer::Cancel);
}

TEST(QtUi, ReportOptionsByClicks) {
  test::App();
  auto state = test::NewState();
  state->settings.CurrentYear = 2027;
  state->settings.OVKPDFile = "OVKPD2027.xlsx";
  QtUi ui;
  ReportOptionsModel model(*state, ui, ReportKind::Trading);
  model.jobs = {{"A1   Site A", "A1", false}, {"B2   Site B", "B2", false}};
  // Row 3 counts from zero, so the request's highest period is 4, and the all-jobs click gives A1
  // and B2.
  const auto clicked = WhenShown<ReportOptionsDialog>([](ReportOptionsDialog& d) {
    d.allJobsButton->click();
    d.periodList->item(3)->setSelected(true);
    d.exitButton->click();
  });
  ui.reportOptions(model);
  ASSERT_TRUE(model.request);
  EXPECT_EQ(model.request->highestPeriod, 4);
  EXPECT_EQ(model.request->jobNumbers, (std::vector<std::string>{"A1", "B2"}));

  ReportOptionsModel cancelled(*state, ui, ReportKind::Trading);
  const auto closed =
      WhenShown<ReportOptionsDialog>([](ReportOptionsDialog& d) { d.reject(); });  // the close box
  ui.reportOptions(cancelled);
  EXPECT_FALSE(cancelled.request);
}

TEST(QtUi, F1InTheReportOptionsOpensTheReportsTopic) {
  test::App();
  auto state = test::NewState();
  state->settings.CurrentYear = 2027;
  QtUi ui;
  std::vector<int> opened;
  // The opener set on the ui reaches the report options window it opens. A Budget report's topic
  // is 40.
  ui.setHelpOpener([&](int context) { opened.push_back(context); });
  ReportOptionsModel model(*state, ui, ReportKind::Budget);
  const auto f1 = WhenShown<ReportOptionsDialog>([](ReportOptionsDialog& d) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    QTest::keyClick(&d, Qt::Key_F1);
    d.reject();
  });
  ui.reportOptions(model);
  EXPECT_EQ(opened, std::vector<int>{40});
}

}  // namespace
}  // namespace tallis
