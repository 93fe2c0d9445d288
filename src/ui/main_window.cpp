/*
 * Builds the main window and routes its commands. Each report button goes through report(), which
 * records the F1 topic and hands the report's kind and the injected runner to ReportButtonClick.
 * The Setup items build a fresh model over the shared AppState and show its dialog modally. Exit
 * writes the settings, stores the window's position and emits endRequested(0), and the Data Source
 * dialog can emit endRequested(1). Exit and closeEvent both store the position, and positionSaved_
 * makes the first of them the only write.
 */
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/settings_file.h"
#include "data/connection.h"
#include "ui/about_dialog.h"
#include "ui/company_info_dialog.h"
#include "ui/data_source_dialog.h"
#include "ui/qt_ui_window.h"

namespace tallis {

void NameApplication() {
  QApplication::setApplicationName(kApplicationTitle);
}

MainWindow::MainWindow(AppState& state, Ui& ui, ReportRunner runReport, HelpOpener openHelp)
    : state_(state), ui_(ui), runReport_(std::move(runReport)), openHelp_(std::move(openHelp)) {
  setObjectName("mainWindow");
  setWindowTitle(kMainWindowCaption);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  auto* reportFrame = new QGroupBox(central);
  auto* reportButtons = new QVBoxLayout(reportFrame);
  tradingReportButton = new QPushButton("Job Trading Report", reportFrame);
  tradingReportButton->setObjectName("tradingReportButton");
  budgetReportButton = new QPushButton("Job Budget Report", reportFrame);
  budgetReportButton->setObjectName("budgetReportButton");
  consolidatedReportButton = new QPushButton("Consolidated Budget", reportFrame);
  consolidatedReportButton->setObjectName("consolidatedReportButton");
  // All three report buttons get the same minimum height of 36 pixels.
  for (auto* b : {tradingReportButton, budgetReportButton, consolidatedReportButton}) {
    b->setMinimumHeight(36);
    reportButtons->addWidget(b);
  }

  auto* franchiseFrame = new QGroupBox(central);
  auto* franchiseLayout = new QVBoxLayout(franchiseFrame);
  franchiseLabel = new QLabel("Orvik Services (NZ) Ltd", franchiseFrame);
  franchiseLabel->setObjectName("franchiseLabel");
  QFont arial("Arial", 14, QFont::Bold);
  // Where Arial is not installed, the style hint lets Qt fall back to a sans-serif face.
  arial.setStyleHint(QFont::SansSerif);
  franchiseLabel->setFont(arial);
  franchiseLabel->setAlignment(Qt::AlignCenter);
  franchiseLayout->addWidget(franchiseLabel);

  auto* exitFrame = new QGroupBox(central);
  auto* exitLayout = new QHBoxLayout(exitFrame);
  exitButton = new QPushButton("&Exit", exitFrame);
  exitButton->setObjectName("exitButton");
  exitLayout->addStretch();
  exitLayout->addWidget(exitButton);

  layout->addWidget(franchiseFrame);
  layout->addWidget(reportFrame);
  layout->addWidget(exitFrame);
  setCentralWidget(central);

  // The ampersands mark access keys; the captions are the texts without them.
  fileMenu = menuBar()->addMenu("&File");
  fileMenu->setObjectName("fileMenu");
  exitAction = fileMenu->addAction("E&xit");
  exitAction->setObjectName("exitAction");
  setupMenu = menuBar()->addMenu("&Setup");
  setupMenu->setObjectName("setupMenu");
  companyInfoAction = setupMenu->addAction("&Company Information");
  companyInfoAction->setObjectName("companyInfoAction");
  dataSourceAction = setupMenu->addAction("&Data Source");
  dataSourceAction->setObjectName("dataSourceAction");
  helpMenu = menuBar()->addMenu("&Help");
  helpMenu->setObjectName("helpMenu");
  helpContentsAction = helpMenu->addAction("&Contents");
  helpContentsAction->setObjectName("helpContentsAction");
  aboutAction = helpMenu->addAction("&About Tallis  Reports");
  aboutAction->setObjectName("aboutAction");

  // A permanent panel: a temporary message, such as a menu item's empty status tip, would clear
  // it for good.
  statusPanel = new QLabel(kApplicationTitle, statusBar());
  statusPanel->setObjectName("statusPanel");
  statusBar()->addPermanentWidget(statusPanel, 1);

  connect(tradingReportButton, &QPushButton::clicked, this,
          [this] { report(ReportKind::Trading); });
  connect(budgetReportButton, &QPushButton::clicked, this,
          [this] { report(ReportKind::Budget); });
  connect(consolidatedReportButton, &QPushButton::clicked, this,
          [this] { report(ReportKind::Consolidated); });
  connect(exitButton, &QPushButton::clicked, this, &MainWindow::exitProgram);
  connect(exitAction, &QAction::triggered, this, &MainWindow::exitProgram);
  connect(companyInfoAction, &QAction::triggered, this, &MainWindow::showCompanyInfo);
  connect(dataSourceAction, &QAction::triggered, this, &MainWindow::showDataSource);
  // The contents, whichever report ran last; F1 opens the last report's topic.
  connect(helpContentsAction, &QAction::triggered, this,
          [this] { openHelp_(kContentsHelpContext); });
  // F1 asks for helpContext_ when it is pressed, not now, so it follows the last report run.
  AddHelpKey(*this, openHelp_, [this] { return helpContext_; });
  connect(aboutAction, &QAction::triggered, this, [this] { AboutDialog(openHelp_, this).exec(); });

  // The window takes its laid-out size before centring, so width() and height() are real: on a
  // 1920 by 1040 area at the origin, a 400 by 300 window goes to (760, 370).
  adjustSize();
  if (auto* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
}

void MainWindow::report(ReportKind kind) {
  // The topic changes before the report starts, so it holds even when the report cannot connect.
  helpContext_ = HelpContextOf(kind);
  ReportButtonClick(state_, ui_, kind, runReport_);
}

void MainWindow::showCompanyInfo() {
  CompanyInfoModel model(state_);
  CompanyInfoDialog(model, openHelp_, this).exec();
}

void MainWindow::showDataSource() {
  DataSourceModel model(state_, ui_);
  // The model must have the installed ODBC drivers before the dialog shows it.
  model.open(ListOdbcDrivers());
  DataSourceDialog(
      model, openHelp_, [this] { emit endRequested(1); }, this)
      .exec();
}

void MainWindow::exitProgram() {
  // Settings are written before the position, and the end is signalled last.
  WriteSettings(state_, ui_);
  savePosition();
  emit endRequested(0);
}

void MainWindow::savePosition() {
  // Exit followed by the window's closing reaches here twice, and only the first call writes. A
  // minimized window writes nothing and leaves the flag clear, so a later call can still store the
  // position.
  if (positionSaved_ || isMinimized()) return;
  positionSaved_ = true;
  // Twips at the usual 15 per pixel; written for the record, never read back.
  QSettings store(kApplicationTitle, kApplicationTitle);
  store.beginGroup("Settings");
  // A window at x = 100 pixels is stored as "1500".
  store.setValue("MainLeft", QString::number(x() * 15));
  store.setValue("MainTop", QString::number(y() * 15));
  store.setValue("MainWidth", QString::number(width() * 15));
  store.setValue("MainHeight", QString::number(height() * 15));
  store.endGroup();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing by the title bar also stores the position, unless Exit already has.
  savePosition();
  event->accept();
}

}  // namespace tallis
