#include "ui/company_info_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>

#include "core/app_state.h"

namespace tallis {

CompanyInfo::CompanyInfo(CompanyInfoModel& model, QWidget* parent) : QDialog(parent) {
  setObjectName("CompanyInfo");
  setWindowTitle(QString("Company Information") + " for Franchisee");
  setModal(true);
  txtCompanyName = new QLineEdit(QString::fromStdString(model.companyName()), this);
  txtCompanyName->setObjectName("txtCompanyName");
  txtCompanyName->setReadOnly(true);
  cboLastMonth = new QComboBox(this);
  cboLastMonth->setObjectName("cboLastMonth");
  for (const char* m : kMonthNames) cboLastMonth->addItem(m);
  cboLastMonth->setCurrentText(QString::fromStdString(model.shownMonth()));
  CmdExit = new QPushButton("Exit", this);
  CmdExit->setObjectName("Exit");
  CmdExit->setDefault(true);
  CmdCancel = new QPushButton("Cancel", this);
  CmdCancel->setObjectName("Cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CmdExit);
  buttons->addWidget(CmdCancel);
  auto* form = new QFormLayout(this);
  form->addRow("Company Name", txtCompanyName);
  form->addRow("Last month of the year", cboLastMonth);
  form->addRow(buttons);
  connect(CmdExit, &QPushButton::clicked, this, [this, &model] {
    model.exit(cboLastMonth->currentText().toStdString());
    accept();
  });
  connect(CmdCancel, &QPushButton::clicked, this, [this, &model] {
    model.cancel();
    reject();
  });
}

}  // namespace tallis
