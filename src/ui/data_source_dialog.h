#pragma once
// The data source window ("MYOB Data File") over DataSourceModel.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "models/data_source.h"
#include "ui/user_guide.h"

namespace tallis {

inline constexpr const char* kDataSourceCaption = "MYOB Data File";

// Ends the program at once: the user refused the date-format correction.
using ProgramEnd = std::function<void()>;

class DataSourceDialog : public QDialog {
  Q_OBJECT
 public:
  DataSourceDialog(DataSourceModel& model, HelpOpener openHelp, ProgramEnd endProgram,
                   QWidget* parent = nullptr);
  QComboBox* driverBox;
  QLineEdit* productBox;
  QPushButton* productBrowseButton;
  QLineEdit* dataFileBox;
  QPushButton* dataFileBrowseButton;
  QLineEdit* userIdBox;
  QLineEdit* passwordBox;
  QPushButton* checkButton;
  QLabel* companyNameLabel;
  QLabel* versionLabel;
  QPushButton* testButton;
  QPushButton* closeButton;

 private:
  void takeInput();
  void showModel();
  // After a reconnection: a refused date-format correction ends the program there and then.
  bool endedProgram();
  DataSourceModel& model_;
  HelpOpener openHelp_;
  ProgramEnd endProgram_;
};

}  // namespace tallis
