#pragma once
// The About box, and the Help Contents command.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <string>

namespace tallis {

class Ui;

class About : public QDialog {
  Q_OBJECT
 public:
  explicit About(QWidget* parent = nullptr);
  QLabel* lblTitle;
  QLabel* LblDate;
  QLabel* LblContact;
  QPushButton* cmdOK;
};

// The user guide beside the program, at the topic of a help context (20, 30, 40 or 50).
std::string HelpFilePath();
// Opens the guide at the topic; says so when there is no guide.
void ShowHelp(Ui& ui, int context, const std::string& ownerTitle);

}  // namespace tallis
