// The program's Ui driven as a user would: the modal windows it opens are answered by clicks.
#include "ui/qt_ui_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "core/app_state.h"
#include "support/company_fixture.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "ui/report_options.h"
#include "ui/report_options_dialog.h"

namespace tallis {
namespace {

// Runs `answer` on the modal window once it is up.
template <typename Window>
void WhenShown(std::function<void(Window&)> answer) {
  auto* timer = new QTimer(&test::App());
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (auto* w = qobject_cast<Window*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      answer(*w);
    }
  });
  timer->start(10);
}

TEST(QtUi, MessageBoxesAnswerWithTheButtonPressed) {
  test::App();
  QtUi qt;
  Ui& ui = qt;
  WhenShown<QMessageBox>([](QMessageBox& box) {
    EXPECT_EQ(box.windowTitle(), "Saving Excel file");
    EXPECT_EQ(box.text(), "Replace?\nReally?");
    box.button(QMessageBox::Yes)->click();
  });
  EXPECT_EQ(ui.message("Replace?\r\nReally?", "Saving Excel file", Buttons::YesNo), Answer::Yes);
  WhenShown<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); });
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
  WhenShown<FilterTickBoxes>([](FilterTickBoxes& d) {
    d.CmdAll->click();
    d.LstPeriods->item(3)->setSelected(true);
    d.CmdExit->click();
  });
  ui.reportOptions(model);
  ASSERT_TRUE(model.request);
  EXPECT_EQ(model.request->highestPeriod, 4);
  EXPECT_EQ(model.request->jobNumbers, (std::vector<std::string>{"A1", "B2"}));

  ReportOptionsModel cancelled(*state, ui, ReportKind::Trading);
  WhenShown<FilterTickBoxes>([](FilterTickBoxes& d) { d.reject(); });  // the close box
  ui.reportOptions(cancelled);
  EXPECT_FALSE(cancelled.request);
}

}  // namespace
}  // namespace tallis
