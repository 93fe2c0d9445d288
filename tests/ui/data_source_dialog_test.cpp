// The data source window: a refused date-format correction ends the program at the click.
#include "ui/data_source_dialog.h"

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "support/company_fixture.h"
#include "support/qt_app.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// The window over a company file whose date format the user is asked to correct, with the
// file and product filled in; `answer` is the reply to that question.
struct FilledDialog {
  explicit FilledDialog(Answer answer) {
    ui.answers = {answer};
    dialog.show();
    dialog.dataFileBox->setText(QString::fromStdString((folder / "A.MYO").string()));
    dialog.productBox->setText("/usr/bin/true");
  }
  // Members in the order of the steps: the file, the model opened, then its window.
  test::TempFolder folder;
  bool made = (test::MakeCompanyFile(folder / "A.MYO"), true);
  std::unique_ptr<AppState> state = test::NewState("D/M/YY");
  ScriptedUi ui;
  DataSourceModel model{*state, ui};
  bool opened = (model.open({}), true);
  int ends = 0;
  DataSourceDialog dialog{model, {}, [this] { ++ends; }};
};

TEST(DataSourceDialog, ARefusedCorrectionEndsTheProgramAtTheClick) {
  test::App();
  for (const char* button : {"Test Connection", "Close"}) {
    SCOPED_TRACE(button);
    FilledDialog f(Answer::No);
    (button == std::string("Close") ? f.dialog.closeButton : f.dialog.testButton)->click();
    EXPECT_EQ(f.ends, 1);
    EXPECT_FALSE(f.dialog.isVisible());
    EXPECT_EQ(f.dialog.result(), QDialog::Rejected);
    ASSERT_EQ(f.ui.messages.size(), 1u);  // the question only; no "Successful connection"
    EXPECT_EQ(f.ui.messages[0].title, "Date Format Error");
    EXPECT_EQ(f.ui.messages[0].answer, Answer::No);
  }
}

TEST(DataSourceDialog, AnAcceptedCorrectionGoesOn) {
  test::App();
  FilledDialog f(Answer::Yes);
  f.dialog.testButton->click();
  EXPECT_EQ(f.ends, 0);
  EXPECT_TRUE(f.dialog.isVisible());
  EXPECT_EQ(f.ui.texts().back(), "Successful connection to data file");
  EXPECT_EQ(f.dialog.companyNameLabel->text(), "Test Foods Ltd");
}

}  // namespace
}  // namespace tallis
