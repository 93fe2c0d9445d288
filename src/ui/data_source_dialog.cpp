/*
 * Shows and edits the fields of a DataSourceModel, with one group for the direct-access settings,
 * one for the connection details, and Test and Close buttons. Every button handler first copies
 * the boxes into the model with takeInput, lets the model act, and then rewrites every box with
 * showModel, so the model holds the only state. After a test or a close, endedProgram checks
 * whether the model asks for the program to end; if it does, the window is rejected instead of
 * being refreshed or accepted.
 */
#include "ui/data_source_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/driver_check_dialog.h"

namespace tallis {

DataSourceDialog::DataSourceDialog(DataSourceModel& model, HelpOpener openHelp,
                                   ProgramEnd endProgram, QWidget* parent)
    : QDialog(parent),
      model_(model),
      openHelp_(std::move(openHelp)),
      endProgram_(std::move(endProgram)) {
  setObjectName("dataSourceDialog");
  setWindowTitle(kDataSourceCaption);
  setModal(true);
  auto* direct = new QGroupBox("Direct Access", this);
  driverBox = new QComboBox(direct);
  driverBox->setObjectName("driverBox");
  productBox = new QLineEdit(direct);
  productBox->setObjectName("productBox");
  productBrowseButton = new QPushButton("Browse", direct);
  productBrowseButton->setObjectName("productBrowseButton");
  dataFileBox = new QLineEdit(direct);
  dataFileBox->setObjectName("dataFileBox");
  dataFileBrowseButton = new QPushButton("Browse", direct);
  dataFileBrowseButton->setObjectName("dataFileBrowseButton");
  userIdBox = new QLineEdit(direct);
  userIdBox->setObjectName("userIdBox");
  passwordBox = new QLineEdit(direct);
  passwordBox->setObjectName("passwordBox");
  passwordBox->setEchoMode(QLineEdit::Password);
  checkButton = new QPushButton("Check", direct);
  checkButton->setObjectName("checkButton");
  // The box takes the stretch, so the button keeps its own size beside it.
  auto withButton = [](QWidget* box, QWidget* button) {
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    row->addWidget(button);
    return row;
  };
  auto* form = new QFormLayout(direct);
  form->addRow("Driver:", driverBox);
  form->addRow("Product:", withButton(productBox, productBrowseButton));
  form->addRow("Datafile:", withButton(dataFileBox, dataFileBrowseButton));
  form->addRow("User ID:", userIdBox);
  form->addRow("Password:", withButton(passwordBox, checkButton));

  auto* details = new QGroupBox("Connection Details", this);
  companyNameLabel = new QLabel(details);
  companyNameLabel->setObjectName("companyNameLabel");
  versionLabel = new QLabel(details);
  versionLabel->setObjectName("versionLabel");
  auto* detailForm = new QFormLayout(details);
  detailForm->addRow("Company Name:", companyNameLabel);
  detailForm->addRow("Datafile version:", versionLabel);

  testButton = new QPushButton("Test Connection", this);
  testButton->setObjectName("testButton");
  closeButton = new QPushButton("Close", this);
  closeButton->setObjectName("closeButton");
  closeButton->setDefault(true);  // Enter acts as "Close"
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(testButton);
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(direct);
  layout->addWidget(details);
  layout->addLayout(buttons);
  setMinimumWidth(520);
  AddHelpKey(*this, openHelp_);

  // Drivers are listed before the first showModel so that driverIndex selects an item that exists;
  // an index of -1 leaves no item selected.
  for (const auto& d : model_.drivers) driverBox->addItem(QString::fromStdString(d));
  showModel();

  connect(dataFileBrowseButton, &QPushButton::clicked, this, [this] {
    // Input is taken before browsing because showModel afterwards rewrites every box, and typed
    // text the browse does not replace would otherwise be lost.
    takeInput();
    model_.browseData();
    showModel();
  });
  connect(productBrowseButton, &QPushButton::clicked, this, [this] {
    takeInput();
    model_.browseProduct();
    showModel();
  });
  connect(testButton, &QPushButton::clicked, this, [this] {
    takeInput();
    model_.testConnection();
    // Returning here skips showModel once the window has been rejected.
    if (endedProgram()) return;
    showModel();
  });
  connect(checkButton, &QPushButton::clicked, this, [this] {
    takeInput();
    DriverCheckDialog(model_.check(), openHelp_, this).exec();  // empty boxes when nothing is known
  });
  connect(closeButton, &QPushButton::clicked, this, [this] {
    takeInput();
    // Close also goes through the model, which can itself ask for the program to end.
    model_.close();
    if (endedProgram()) return;
    accept();
  });
}

bool DataSourceDialog::endedProgram() {
  // Without an endProgram_ set, only the window is rejected.
  if (!model_.endsProgram()) return false;
  if (endProgram_) endProgram_();
  reject();  // nothing more happens in this window, whatever the end does
  return true;
}

void DataSourceDialog::takeInput() {
  // All five inputs are read each time, so the model never holds a partly updated set.
  model_.driverIndex = driverBox->currentIndex();
  model_.productPath = productBox->text().toStdString();
  model_.dataFile = dataFileBox->text().toStdString();
  model_.userId = userIdBox->text().toStdString();
  model_.password = passwordBox->text().toStdString();
}

void DataSourceDialog::showModel() {
  // Every field is written back, including the company name and file version, which only the model
  // sets.
  driverBox->setCurrentIndex(model_.driverIndex);
  productBox->setText(QString::fromStdString(model_.productPath));
  dataFileBox->setText(QString::fromStdString(model_.dataFile));
  userIdBox->setText(QString::fromStdString(model_.userId));
  passwordBox->setText(QString::fromStdString(model_.password));
  companyNameLabel->setText(QString::fromStdString(model_.companyName));
  versionLabel->setText(QString::fromStdString(model_.fileVersion));
}

}  // namespace tallis
