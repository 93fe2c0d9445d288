#include "ui/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/settings_file.h"
#include "data/connection.h"
#include "ui/about_dialog.h"
#include "ui/company_info_dialog.h"
#include "ui/data_source_dialog.h"
#include "ui/qt_ui_window.h"

namespace tallis {

MainF::MainF(AppState& state, Ui& ui, ReportRunner runReport)
    : state_(state), ui_(ui), runReport_(std::move(runReport)) {
  setObjectName("MainF");
  setWindowTitle("Orvik Reports");

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  Frame1 = new QGroupBox(central);
  Frame1->setObjectName("Frame1");
  auto* buttons = new QVBoxLayout(Frame1);
  CmdReport1 = new QPushButton("Job Trading Report", Frame1);
  CmdReport1->setObjectName("CmdReport1");
  CmdReport2 = new QPushButton("Job Budget Report", Frame1);
  CmdReport2->setObjectName("CmdReport2");
  CmdReport3 = new QPushButton("Consolidated Budget", Frame1);
  CmdReport3->setObjectName("CmdReport3");
  for (auto* b : {CmdReport1, CmdReport2, CmdReport3}) {
    b->setMinimumHeight(36);
    buttons->addWidget(b);
  }

  Frame4 = new QGroupBox(central);
  Frame4->setObjectName("Frame4");
  auto* frame4Layout = new QVBoxLayout(Frame4);
  Label5 = new QLabel("Orvik Services (NZ) Ltd", Frame4);
  Label5->setObjectName("Label5");
  QFont arial("Arial", 14, QFont::Bold);
  arial.setStyleHint(QFont::SansSerif);
  Label5->setFont(arial);
  Label5->setAlignment(Qt::AlignCenter);
  frame4Layout->addWidget(Label5);

  Frame5 = new QGroupBox(central);
  Frame5->setObjectName("Frame5");
  auto* frame5Layout = new QHBoxLayout(Frame5);
  CmdExit = new QPushButton("&Exit", Frame5);
  CmdExit->setObjectName("CmdExit");
  frame5Layout->addStretch();
  frame5Layout->addWidget(CmdExit);

  layout->addWidget(Frame4);
  layout->addWidget(Frame1);
  layout->addWidget(Frame5);
  setCentralWidget(central);

  auto* mnuFile = menuBar()->addMenu("File");
  mnuFile->setObjectName("MnuFile");
  auto* mnuExit = mnuFile->addAction("Exit");
  mnuExit->setObjectName("MnuExit");
  auto* mnuSetup = menuBar()->addMenu("Setup");
  mnuSetup->setObjectName("MnuSetup");
  auto* mnuCompany = mnuSetup->addAction("Company Information");
  mnuCompany->setObjectName("MnuCompany");
  auto* mnuData = mnuSetup->addAction("Data Source");
  mnuData->setObjectName("MnuData");
  auto* mnuHelp = menuBar()->addMenu("Help");
  mnuHelp->setObjectName("MnuHelp");
  auto* mnuContents = mnuHelp->addAction("Contents");
  mnuContents->setObjectName("MnuContents");
  auto* mnuAbout = mnuHelp->addAction("About Tallis  Reports");
  mnuAbout->setObjectName("MnuAbout");

  sbStatusBar = statusBar();
  sbStatusBar->setObjectName("sbStatusBar");
  sbStatusBar->showMessage("Tallis Reports");

  connect(CmdReport1, &QPushButton::clicked, this, [this] { report(ReportKind::Trading); });
  connect(CmdReport2, &QPushButton::clicked, this, [this] { report(ReportKind::Budget); });
  connect(CmdReport3, &QPushButton::clicked, this, [this] { report(ReportKind::Consolidated); });
  connect(CmdExit, &QPushButton::clicked, this, &MainF::exitProgram);
  connect(mnuExit, &QAction::triggered, this, &MainF::exitProgram);
  connect(mnuCompany, &QAction::triggered, this, [this] {
    CompanyInfoModel model(state_);
    CompanyInfo dialog(model, this);
    dialog.exec();
  });
  connect(mnuData, &QAction::triggered, this, [this] {
    DataSourceModel model(state_, ui_);
    model.open(ListOdbcDrivers());
    DataSource dialog(model, this);
    dialog.exec();
    if (model.endProgram) emit exitRequested();  // the date format was not accepted
  });
  connect(mnuContents, &QAction::triggered, this,
          [this] { ShowHelp(ui_, helpContext_, windowTitle().toStdString()); });
  connect(mnuAbout, &QAction::triggered, this, [this] {
    About dialog(this);
    dialog.exec();
  });

  adjustSize();
  if (auto* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
}

void MainF::report(ReportKind kind) {
  helpContext_ = HelpContextOf(kind);
  ReportButtonClick(state_, ui_, kind, runReport_);
}

void MainF::exitProgram() {
  WriteSettings(state_, ui_);
  savePosition();
  emit exitRequested();
}

void MainF::savePosition() {
  if (positionSaved_ || isMinimized()) return;
  positionSaved_ = true;
  // Twips at the usual 15 per pixel; written for the record, never read back.
  QSettings store(kApplicationTitle, kApplicationTitle);
  store.beginGroup("Settings");
  store.setValue("MainLeft", QString::number(x() * 15));
  store.setValue("MainTop", QString::number(y() * 15));
  store.setValue("MainWidth", QString::number(width() * 15));
  store.setValue("MainHeight", QString::number(height() * 15));
  store.endGroup();
}

void MainF::closeEvent(QCloseEvent* event) {
  savePosition();
  event->accept();
}

}  // namespace tallis
