/*
 * Declares the modal printer dialog with its list and buttons public; it keeps a reference to the
 * model, which must outlive it.
 */
#pragma once
// The printer selection window over PrinterModel.
#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "ui/user_guide.h"

namespace tallis {

class PrinterModel;

inline constexpr const char* kPrinterCaption = "Printer Selection";

class PrinterDialog : public QDialog {
  Q_OBJECT
 public:
  PrinterDialog(PrinterModel& model, HelpOpener openHelp, QWidget* parent = nullptr);
  QListWidget* printerList;
  QPushButton* okButton;
  QPushButton* cancelButton;

 private:
  PrinterModel& model_;
};

}  // namespace tallis
