#pragma once
// The report name window: the name of a consolidated report.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/user_guide.h"

namespace tallis {

class ReportNameModel;

inline constexpr const char* kReportNameCaption = "Report Name";

class ReportNameDialog : public QDialog {
  Q_OBJECT
 public:
  ReportNameDialog(ReportNameModel& model, HelpOpener openHelp, QWidget* parent = nullptr);
  QLabel* promptLabel;
  QLineEdit* nameBox;
  QPushButton* okButton;
  QPushButton* cancelButton;

 private:
  ReportNameModel& model_;
};

}  // namespace tallis
