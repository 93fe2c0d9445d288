/*
 * Shows the driver name, country and version from a DataSourceModel file check in read-only boxes,
 * with a default Close button that accepts the dialog.
 */
#include "ui/driver_check_dialog.h"

#include <QFormLayout>
#include <QPushButton>

namespace tallis {

DriverCheckDialog::DriverCheckDialog(const DataSourceModel::FileCheck& check, HelpOpener openHelp,
                                     QWidget* parent)
    : QDialog(parent) {
  setObjectName("driverCheckDialog");
  setWindowTitle(kDriverCheckCaption);
  driverNameBox = new QLineEdit(QString::fromStdString(check.driverName), this);
  driverNameBox->setObjectName("driverNameBox");
  countryBox = new QLineEdit(QString::fromStdString(check.country), this);
  countryBox->setObjectName("countryBox");
  versionBox = new QLineEdit(QString::fromStdString(check.version), this);
  versionBox->setObjectName("versionBox");
  // Read-only boxes still let the values be selected and copied, but not edited.
  for (auto* box : {driverNameBox, countryBox, versionBox}) box->setReadOnly(true);
  auto* close = new QPushButton("Close", this);
  close->setDefault(true);
  auto* form = new QFormLayout(this);
  form->addRow("The Driver should be:", driverNameBox);
  form->addRow("Country:", countryBox);
  form->addRow("Version:", versionBox);
  // A row with no label spans the full width of the form.
  form->addRow(close);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  AddHelpKey(*this, std::move(openHelp));
}

}  // namespace tallis
