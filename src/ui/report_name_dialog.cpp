#include "ui/small_dialogs_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/printer_model.h"

namespace tallis {

ReportUserName::ReportUserName(ReportNameModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("ReportUserName");
  setWindowTitle("Report Name");
  setModal(true);
  Label1 = new QLabel("Please enter a name for this Consolidated report.", this);
  Label1->setObjectName("Label1");
  QFont font("Comic Sans MS");
  font.setStyleHint(QFont::SansSerif);
  Label1->setFont(font);
  Text1 = new QLineEdit(QString::fromStdString(model_.Text1), this);
  Text1->setObjectName("Text1");
  Exit = new QPushButton("&OK", this);
  Exit->setObjectName("Exit");
  Exit->setDefault(true);
  Command1 = new QPushButton("Cancel", this);
  Command1->setObjectName("Command1");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Exit);
  buttons->addWidget(Command1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Text1);
  layout->addLayout(buttons);
  auto confirm = [this] {
    model_.Text1 = Text1->text().toStdString();
    model_.ok();
    accept();
  };
  connect(Exit, &QPushButton::clicked, this, confirm);
  connect(Text1, &QLineEdit::returnPressed, this, confirm);
  connect(Command1, &QPushButton::clicked, this, [this] {
    model_.cancel();
    reject();
  });
}

SelectPrinter::SelectPrinter(PrinterModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("SelectPrinter");
  setWindowTitle("Printer Selection");
  setModal(true);
  Frame2 = new QFrame(this);
  Frame2->setObjectName("Frame2");
  lstPrinters = new QListWidget(Frame2);
  lstPrinters->setObjectName("lstPrinters");
  (new QVBoxLayout(Frame2))->addWidget(lstPrinters);
  Frame1 = new QFrame(this);
  Frame1->setObjectName("Frame1");
  cmdOK = new QPushButton("&OK", Frame1);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton("Cancel", Frame1);
  cmdCancel->setObjectName("cmdCancel");
  auto* buttons = new QHBoxLayout(Frame1);
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame2);
  layout->addWidget(Frame1);
  for (const auto& p : model_.lstPrinters) lstPrinters->addItem(QString::fromStdString(p));
  if (lstPrinters->count() > 0) lstPrinters->setCurrentRow(model_.selected);
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    model_.selected = lstPrinters->currentRow();
    model_.ok();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    model_.cancel();
    reject();
  });
}

}  // namespace tallis
