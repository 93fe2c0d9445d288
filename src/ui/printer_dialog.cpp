/*
 * Shows PrinterModel's printer names in a list and writes the choice back. OK copies the current
 * row into model_.selected before calling ok() and accepting. Cancel calls cancel() and rejects,
 * leaving selected as it was.
 */
#include "ui/printer_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "models/printer_model.h"

namespace tallis {

PrinterDialog::PrinterDialog(PrinterModel& model, HelpOpener openHelp, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("printerDialog");
  setWindowTitle(kPrinterCaption);
  setModal(true);
  auto* listFrame = new QFrame(this);
  printerList = new QListWidget(listFrame);
  printerList->setObjectName("printerList");
  (new QVBoxLayout(listFrame))->addWidget(printerList);
  auto* buttonFrame = new QFrame(this);
  okButton = new QPushButton("&OK", buttonFrame);
  okButton->setObjectName("okButton");
  okButton->setDefault(true);
  cancelButton = new QPushButton("Cancel", buttonFrame);
  cancelButton->setObjectName("cancelButton");
  auto* buttons = new QHBoxLayout(buttonFrame);
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(listFrame);
  layout->addWidget(buttonFrame);
  for (const auto& p : model_.printers) printerList->addItem(QString::fromStdString(p));
  // An empty list gets no current row, so the model's selected index is applied only when there
  // are printers.
  if (printerList->count() > 0) printerList->setCurrentRow(model_.selected);
  connect(okButton, &QPushButton::clicked, this, [this] {
    // With nothing current, currentRow() gives -1, and the model receives that.
    model_.selected = printerList->currentRow();
    model_.ok();
    accept();
  });
  connect(cancelButton, &QPushButton::clicked, this, [this] {
    model_.cancel();
    reject();
  });
  AddHelpKey(*this, std::move(openHelp));
}

}  // namespace tallis
