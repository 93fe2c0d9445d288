/*
 * Builds the modal Report Name window over a ReportNameModel: the text box starts with the model's
 * name, and confirming copies the edited text back before calling the model's ok and closing.
 */
#include "ui/report_name_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "models/printer_model.h"

namespace tallis {

ReportNameDialog::ReportNameDialog(ReportNameModel& model, HelpOpener openHelp, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("reportNameDialog");
  setWindowTitle(kReportNameCaption);
  setModal(true);
  promptLabel = new QLabel("Please enter a name for this Consolidated report.", this);
  promptLabel->setObjectName("promptLabel");
  // The style hint lets Qt fall back to a sans-serif face where Comic Sans MS is missing.
  QFont font("Comic Sans MS");
  font.setStyleHint(QFont::SansSerif);
  promptLabel->setFont(font);
  nameBox = new QLineEdit(QString::fromStdString(model_.name), this);
  nameBox->setObjectName("nameBox");
  okButton = new QPushButton("&OK", this);
  okButton->setObjectName("okButton");
  okButton->setDefault(true);
  cancelButton = new QPushButton("Cancel", this);
  cancelButton->setObjectName("cancelButton");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(promptLabel);
  layout->addWidget(nameBox);
  layout->addLayout(buttons);
  // Shared by the OK button and Enter in the box, so both store the typed name before ok() and
  // accept().
  auto confirm = [this] {
    model_.name = nameBox->text().toStdString();
    model_.ok();
    accept();
  };
  connect(okButton, &QPushButton::clicked, this, confirm);
  connect(nameBox, &QLineEdit::returnPressed, this, confirm);
  connect(cancelButton, &QPushButton::clicked, this, [this] {
    model_.cancel();
    reject();
  });
  AddHelpKey(*this, std::move(openHelp));
}

}  // namespace tallis
