#include "ui/data_source_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallis {

DataSource::DataSource(DataSourceModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setObjectName("DataSource");
  setWindowTitle("MYOB Data File");
  setModal(true);
  auto* direct = new QGroupBox("Direct Access", this);
  cboDrivers = new QComboBox(direct);
  cboDrivers->setObjectName("cboDrivers");
  txtProduct = new QLineEdit(direct);
  txtProduct->setObjectName("txtProduct");
  CmdBrsProduct = new QPushButton("Browse", direct);
  CmdBrsProduct->setObjectName("CmdBrsProduct");
  txtDatabase = new QLineEdit(direct);
  txtDatabase->setObjectName("txtDatabase");
  CmdBrsData = new QPushButton("Browse", direct);
  CmdBrsData->setObjectName("CmdBrsData");
  txtUID = new QLineEdit(direct);
  txtUID->setObjectName("txtUID");
  txtPWD = new QLineEdit(direct);
  txtPWD->setObjectName("txtPWD");
  txtPWD->setEchoMode(QLineEdit::Password);
  CmdCheck = new QPushButton("Check", direct);
  CmdCheck->setObjectName("CmdCheck");
  auto withButton = [](QWidget* box, QWidget* button) {
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    row->addWidget(button);
    return row;
  };
  auto* form = new QFormLayout(direct);
  form->addRow("Driver:", cboDrivers);
  form->addRow("Product:", withButton(txtProduct, CmdBrsProduct));
  form->addRow("Datafile:", withButton(txtDatabase, CmdBrsData));
  form->addRow("User ID:", txtUID);
  form->addRow("Password:", withButton(txtPWD, CmdCheck));

  auto* details = new QGroupBox("Connection Details", this);
  LblName = new QLabel(details);
  LblName->setObjectName("LblName");
  LblVersion = new QLabel(details);
  LblVersion->setObjectName("LblVersion");
  auto* detailForm = new QFormLayout(details);
  detailForm->addRow("Company Name:", LblName);
  detailForm->addRow("Datafile version:", LblVersion);

  CmdTest = new QPushButton("Test Connection", this);
  CmdTest->setObjectName("CmdTest");
  Exit = new QPushButton("Close", this);
  Exit->setObjectName("Exit");
  Exit->setDefault(true);  // Enter acts as "Close"
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CmdTest);
  buttons->addWidget(Exit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(direct);
  layout->addWidget(details);
  layout->addLayout(buttons);
  setMinimumWidth(520);

  for (const auto& d : model_.cboDrivers) cboDrivers->addItem(QString::fromStdString(d));
  showModel();

  connect(CmdBrsData, &QPushButton::clicked, this, [this] {
    takeInput();
    model_.browseData();
    showModel();
  });
  connect(CmdBrsProduct, &QPushButton::clicked, this, [this] {
    takeInput();
    model_.browseProduct();
    showModel();
  });
  connect(CmdTest, &QPushButton::clicked, this, [this] {
    takeInput();
    model_.testConnection();
    showModel();
  });
  connect(CmdCheck, &QPushButton::clicked, this, [this] {
    takeInput();
    DataCheckODBC(model_.check(), this).exec();  // empty boxes when nothing is known
  });
  connect(Exit, &QPushButton::clicked, this, [this] {
    takeInput();
    model_.close();
    accept();
  });
}

void DataSource::takeInput() {
  model_.driverIndex = cboDrivers->currentIndex();
  model_.txtProduct = txtProduct->text().toStdString();
  model_.txtDatabase = txtDatabase->text().toStdString();
  model_.txtUID = txtUID->text().toStdString();
  model_.txtPWD = txtPWD->text().toStdString();
}

void DataSource::showModel() {
  cboDrivers->setCurrentIndex(model_.driverIndex);
  txtProduct->setText(QString::fromStdString(model_.txtProduct));
  txtDatabase->setText(QString::fromStdString(model_.txtDatabase));
  txtUID->setText(QString::fromStdString(model_.txtUID));
  txtPWD->setText(QString::fromStdString(model_.txtPWD));
  LblName->setText(QString::fromStdString(model_.LblName));
  LblVersion->setText(QString::fromStdString(model_.LblVersion));
}

DataCheckODBC::DataCheckODBC(const DataSourceModel::FileCheck& check, QWidget* parent)
    : QDialog(parent) {
  setObjectName("DataCheckODBC");
  setWindowTitle("MYOB ODBC Driver Name");
  txtDriverName = new QLineEdit(QString::fromStdString(check.driverName), this);
  txtDriverName->setObjectName("txtDriverName");
  txtCountry = new QLineEdit(QString::fromStdString(check.country), this);
  txtCountry->setObjectName("txtCountry");
  txtVersion = new QLineEdit(QString::fromStdString(check.version), this);
  txtVersion->setObjectName("txtVersion");
  for (auto* box : {txtDriverName, txtCountry, txtVersion}) box->setReadOnly(true);
  auto* close = new QPushButton("Close", this);
  close->setDefault(true);
  auto* form = new QFormLayout(this);
  form->addRow("The Driver should be:", txtDriverName);
  form->addRow("Country:", txtCountry);
  form->addRow("Version:", txtVersion);
  form->addRow(close);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tallis
