#pragma once
// MainF: the three report buttons, the Setup and Help menus, and Exit.
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>

#include "ui/main_commands.h"

namespace tallis {

struct AppState;
class Ui;

class MainF : public QMainWindow {
  Q_OBJECT
 public:
  MainF(AppState& state, Ui& ui, ReportRunner runReport);

  int helpContext() const { return helpContext_; }

  QGroupBox* Frame1;
  QPushButton* CmdReport1;
  QPushButton* CmdReport2;
  QPushButton* CmdReport3;
  QGroupBox* Frame4;
  QLabel* Label5;
  QGroupBox* Frame5;
  QPushButton* CmdExit;
  QStatusBar* sbStatusBar;

 signals:
  void exitRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void report(ReportKind kind);
  void exitProgram();
  void savePosition();

  AppState& state_;
  Ui& ui_;
  ReportRunner runReport_;
  int helpContext_ = 20;
  bool positionSaved_ = false;
};

inline constexpr const char* kApplicationTitle = "Tallis Reports";

}  // namespace tallis
