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

TEST(DataSourceDialog, ARefusedCorrectionEndsTheProgramAtTheClick) {
  test::App();
  test::TempFolder folder;
  test::MakeCompanyFile(folder / "A.MYO");
  for (const char* button : {"Test Connection", "Close"}) {
    SCOPED_TRACE(button);
    auto state = test::NewState("D/M/YY");
    ScriptedUi ui;
    ui.answers = {Answer::No};
    DataSourceModel model(*state, ui);
    model.open({});
    int ends = 0;
    DataSourceDialog dialog(model, {}, [&] { ++ends; });
    dialog.show();
    dialog.dataFileBox->setText(QString::fromStdString((folder / "A.MYO").string()));
    dialog.productBox->setText("/usr/bin/true");
    (button == std::string("Close") ? dialog.closeButton : dialog.testButton)->click();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(ui.messages.size(), 1u);  // the question only; no "Successful connection"
    EXPECT_EQ(ui.messages[0].title, "Date Format Error");
    EXPECT_EQ(ui.messages[0].answer, Answer::No);
  }
}

TEST(DataSourceDialog, AnAcceptedCorrectionGoesOn) {
  test::App();
  test::TempFolder folder;
  test::MakeCompanyFile(folder / "A.MYO");
  auto state = test::NewState("D/M/YY");
  ScriptedUi ui;
  ui.answers = {Answer::Yes};
  DataSourceModel model(*state, ui);
  model.open({});
  int ends = 0;
  DataSourceDialog dialog(model, {}, [&] { ++ends; });
  dialog.show();
  dialog.dataFileBox->setText(QString::fromStdString((folder / "A.MYO").string()));
  dialog.productBox->setText("/usr/bin/true");
  dialog.testButton->click();
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(ui.texts().back(), "Successful connection to data file");
  EXPECT_EQ(dialog.companyNameLabel->text(), "Test Foods Ltd");
}

}  // namespace
}  // namespace tallis
