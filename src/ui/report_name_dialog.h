#pragma once
// ReportUserName and SelectPrinter: the two small windows of the report side.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tallis {

class ReportNameModel;
class PrinterModel;

class ReportUserName : public QDialog {
  Q_OBJECT
 public:
  ReportUserName(ReportNameModel& model, QWidget* parent = nullptr);
  QLabel* Label1;
  QLineEdit* Text1;
  QPushButton* Exit;
  QPushButton* Command1;

 private:
  ReportNameModel& model_;
};

class SelectPrinter : public QDialog {
  Q_OBJECT
 public:
  SelectPrinter(PrinterModel& model, QWidget* parent = nullptr);
  QFrame* Frame1;
  QFrame* Frame2;
  QListWidget* lstPrinters;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 private:
  PrinterModel& model_;
};

}  // namespace tallis
