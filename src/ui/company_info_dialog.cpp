#include "ui/company_info_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <algorithm>

#include "core/app_state.h"

namespace tallis {

namespace {
// A line edit wide enough for its whole text: its usual width for a short text, else the text's
// own width plus the frame and margins the usual width adds to its seventeen x's, and a character
// of room so the last letter does not touch the frame.
void FitToText(QLineEdit& box) {
  const QFontMetrics metrics = box.fontMetrics();
  const int margins = box.sizeHint().width() - metrics.horizontalAdvance(QLatin1Char('x')) * 17;
  box.setMinimumWidth(std::max(box.sizeHint().width(), metrics.horizontalAdvance(box.text()) +
                                                           margins + metrics.averageCharWidth()));
  box.setCursorPosition(0);
}
}  // namespace

CompanyInfoDialog::CompanyInfoDialog(CompanyInfoModel& model, HelpOpener openHelp, QWidget* parent)
    : QDialog(parent) {
  setObjectName("companyInfoDialog");
  setWindowTitle(kCompanyInfoCaption);
  setModal(true);
  companyNameBox = new QLineEdit(QString::fromStdString(model.companyName()), this);
  companyNameBox->setObjectName("companyNameBox");
  companyNameBox->setReadOnly(true);
  FitToText(*companyNameBox);
  lastMonthBox = new QComboBox(this);
  lastMonthBox->setObjectName("lastMonthBox");
  for (const char* m : kMonthNames) lastMonthBox->addItem(m);
  lastMonthBox->setCurrentText(QString::fromStdString(model.shownMonth()));
  exitButton = new QPushButton("Exit", this);
  exitButton->setObjectName("exitButton");
  exitButton->setDefault(true);
  cancelButton = new QPushButton("Cancel", this);
  cancelButton->setObjectName("cancelButton");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(exitButton);
  buttons->addWidget(cancelButton);
  auto* form = new QFormLayout(this);
  form->addRow("Company Name", companyNameBox);
  form->addRow("Last month of the year", lastMonthBox);
  form->addRow(buttons);
  connect(exitButton, &QPushButton::clicked, this, [this, &model] {
    model.exit(lastMonthBox->currentText().toStdString());
    accept();
  });
  connect(cancelButton, &QPushButton::clicked, this, [this, &model] {
    model.cancel();
    reject();
  });
  AddHelpKey(*this, std::move(openHelp));
}

}  // namespace tallis
