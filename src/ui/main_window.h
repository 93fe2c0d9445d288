#pragma once
// The main window: the three report buttons, the File, Setup and Help menus, and Exit.
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>

#include "models/main_commands.h"
#include "ui/user_guide.h"

namespace tallis {

struct AppState;
class Ui;

inline constexpr const char* kApplicationTitle = "Tallis Reports";
inline constexpr const char* kMainWindowCaption = "Orvik Reports";

// Names the program for Qt. It sets no display name: the window system would append one to every
// window's caption.
void NameApplication();

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(AppState& state, Ui& ui, ReportRunner runReport, HelpOpener openHelp);

  QPushButton* tradingReportButton;
  QPushButton* budgetReportButton;
  QPushButton* consolidatedReportButton;
  QLabel* franchiseLabel;
  QPushButton* exitButton;
  QLabel* statusPanel;
  QMenu* fileMenu;
  QAction* exitAction;
  QMenu* setupMenu;
  QAction* companyInfoAction;
  QAction* dataSourceAction;
  QMenu* helpMenu;
  QAction* helpContentsAction;
  QAction* aboutAction;

 signals:
  // The program ends with this code: 0 after Exit, 1 after a refused date-format correction.
  void endRequested(int exitCode);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void report(ReportKind kind);
  void exitProgram();
  void savePosition();
  void showCompanyInfo();
  void showDataSource();

  AppState& state_;
  Ui& ui_;
  ReportRunner runReport_;
  HelpOpener openHelp_;
  int helpContext_ = kContentsHelpContext;  // F1's topic: the contents, then the last report's
  bool positionSaved_ = false;
};

}  // namespace tallis
