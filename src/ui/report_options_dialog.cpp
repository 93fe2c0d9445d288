#include "ui/report_options_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/report_options.h"

namespace tallis {

namespace {
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}
}  // namespace

FilterTickBoxes::FilterTickBoxes(ReportOptionsModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("FilterTickBoxes");
  setWindowTitle("Report Options");
  setModal(true);

  auto* jobs = new QGroupBox("Job Selection", this);
  LstGroup = Named(new QListWidget(jobs), "LstGroup");
  LstGroup->setSelectionMode(QAbstractItemView::MultiSelection);
  CmdAll = Named(new QPushButton("All", jobs), "CmdAll");
  CmdNone = Named(new QPushButton("None", jobs), "CmdNone");
  ChkNewPage = Named(new QCheckBox("New pages", jobs), "ChkNewPage");
  ChkCons = Named(new QCheckBox("Consolidate Jobs", jobs), "ChkCons");
  auto* jobButtons = new QHBoxLayout;
  jobButtons->addWidget(CmdAll);
  jobButtons->addWidget(CmdNone);
  jobButtons->addStretch();
  auto* jobLayout = new QVBoxLayout(jobs);
  jobLayout->addWidget(LstGroup);
  jobLayout->addLayout(jobButtons);
  jobLayout->addWidget(ChkNewPage);
  jobLayout->addWidget(ChkCons);

  auto* periods = new QGroupBox("Select Periods", this);
  FrmActBgt = Named(new QGroupBox(periods), "FrmActBgt");
  OptAct = Named(new QRadioButton("Actual only", FrmActBgt), "OptAct");
  OptBgt = Named(new QRadioButton("Actual plus Budget", FrmActBgt), "OptBgt");
  auto* actBgt = new QVBoxLayout(FrmActBgt);
  actBgt->addWidget(OptAct);
  actBgt->addWidget(OptBgt);
  OptSingle = Named(new QRadioButton("Single Period", periods), "OptSingle");
  OptYTD = Named(new QRadioButton("Year to Date", periods), "OptYTD");
  OptCombined = Named(new QRadioButton("Combined Report", periods), "OptCombined");
  auto* rangeGroup = new QButtonGroup(this);
  for (auto* b : {OptSingle, OptYTD, OptCombined}) rangeGroup->addButton(b);
  LstPeriods = Named(new QListWidget(periods), "LstPeriods");
  LstPeriods->setSelectionMode(QAbstractItemView::MultiSelection);
  for (int n = 1; n <= 12; ++n) LstPeriods->addItem("Period " + QString::number(n));
  auto* periodLayout = new QGridLayout(periods);
  periodLayout->addWidget(FrmActBgt, 0, 0);
  periodLayout->addWidget(OptSingle, 1, 0);
  periodLayout->addWidget(OptYTD, 2, 0);
  periodLayout->addWidget(OptCombined, 3, 0);
  periodLayout->setRowStretch(4, 1);
  periodLayout->addWidget(LstPeriods, 0, 1, 5, 1);

  auto* background = new QGroupBox("Background Details", this);
  CmdBgtFile = Named(new QPushButton("Budget file", background), "CmdBgtFile");
  CmdOVKPDFile = Named(new QPushButton("Period file", background), "CmdOVKPDFile");
  LblBgtFile = Named(new QLabel(background), "LblBgtFile");
  LblPDFile = Named(new QLabel(background), "LblPDFile");
  LblFood = Named(new QLabel(background), "LblFood");
  LblWages = Named(new QLabel(background), "LblWages");
  auto* bg = new QGridLayout(background);
  bg->addWidget(CmdBgtFile, 0, 0);
  bg->addWidget(LblBgtFile, 0, 1);
  bg->addWidget(CmdOVKPDFile, 1, 0);
  bg->addWidget(LblPDFile, 1, 1);
  bg->addWidget(new QLabel("Food Accounts", background), 2, 0);
  bg->addWidget(LblFood, 2, 1);
  bg->addWidget(new QLabel("Wages Accounts", background), 3, 0);
  bg->addWidget(LblWages, 3, 1);

  auto* year = new QGroupBox("Financial Year", this);
  CmbYear = Named(new QComboBox(year), "CmbYear");
  CmbYear->setEditable(true);
  auto* yearLayout = new QVBoxLayout(year);
  yearLayout->addWidget(CmbYear);

  CmdCancel = Named(new QPushButton("Cancel", this), "Cancel");
  CmdExit = Named(new QPushButton("Exit", this), "Exit");
  CmdExit->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CmdCancel);
  buttons->addWidget(CmdExit);

  auto* right = new QVBoxLayout;
  right->addWidget(periods);
  right->addWidget(year);
  auto* top = new QHBoxLayout;
  top->addWidget(jobs, 1);
  top->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(background);
  layout->addLayout(buttons);

  connect(CmdAll, &QPushButton::clicked, this, [this] {
    takeInput();
    model_.all();
    showModel();
  });
  connect(CmdNone, &QPushButton::clicked, this, [this] {
    takeInput();
    model_.none();
    showModel();
  });
  connect(OptSingle, &QRadioButton::clicked, this, [this] {
    takeInput();
    model_.choosePeriodOption(PeriodRange::Month);
    showModel();
  });
  connect(OptYTD, &QRadioButton::clicked, this, [this] {
    takeInput();
    model_.choosePeriodOption(PeriodRange::YearToDate);
    showModel();
  });
  connect(OptCombined, &QRadioButton::clicked, this, [this] {
    takeInput();
    model_.choosePeriodOption(PeriodRange::Combined);
    showModel();
  });
  connect(CmdBgtFile, &QPushButton::clicked, this, [this] {
    takeInput();
    model_.budgetFileClick();
    showModel();
  });
  connect(CmdOVKPDFile, &QPushButton::clicked, this, [this] {
    takeInput();
    model_.periodFileClick();
    showModel();
  });
  connect(CmdExit, &QPushButton::clicked, this, &FilterTickBoxes::onExit);
  connect(CmdCancel, &QPushButton::clicked, this, [this] {
    model_.cancel();
    reject();
  });
  connect(this, &QDialog::rejected, this, [this] { model_.cancel(); });

  LstGroup->clear();
  for (const auto& e : model_.jobs) {
    auto* item = new QListWidgetItem(QString::fromStdString(e.text), LstGroup);
    item->setData(Qt::UserRole, QString::fromStdString(e.number));
  }
  showModel();
}

void FilterTickBoxes::showModel() {
  for (int i = 0; i < LstGroup->count() && static_cast<size_t>(i) < model_.jobs.size(); ++i)
    LstGroup->item(i)->setSelected(model_.jobs[static_cast<size_t>(i)].selected);
  ChkNewPage->setChecked(model_.choices.newPages);
  ChkCons->setChecked(model_.choices.consolidate);
  FrmActBgt->setEnabled(model_.formatEnabled);
  OptAct->setEnabled(model_.formatEnabled);
  OptBgt->setEnabled(model_.formatEnabled);
  OptBgt->setChecked(model_.choices.actualPlusBudget);
  OptAct->setChecked(!model_.choices.actualPlusBudget);
  OptSingle->setChecked(model_.choices.option == PeriodRange::Month);
  OptYTD->setChecked(model_.choices.option == PeriodRange::YearToDate);
  OptCombined->setChecked(model_.choices.option == PeriodRange::Combined);
  OptCombined->setVisible(model_.combinedVisible);
  for (int n = 0; n < 12; ++n)
    LstPeriods->item(n)->setSelected(model_.choices.periods[static_cast<size_t>(n)]);
  LblBgtFile->setText(QString::fromStdString(model_.budgetFileLabel));
  LblPDFile->setText(QString::fromStdString(model_.periodFileLabel));
  LblFood->setText(QString::fromStdString(model_.foodRangeLabel));
  LblWages->setText(QString::fromStdString(model_.wagesRangeLabel));
  if (CmbYear->count() == 0)
    for (const auto& y : model_.choices.yearItems) CmbYear->addItem(QString::fromStdString(y));
  CmbYear->setCurrentText(QString::fromStdString(model_.choices.yearText));
}

void FilterTickBoxes::takeInput() {
  for (int i = 0; i < LstGroup->count() && static_cast<size_t>(i) < model_.jobs.size(); ++i)
    model_.jobs[static_cast<size_t>(i)].selected = LstGroup->item(i)->isSelected();
  model_.choices.newPages = ChkNewPage->isChecked();
  model_.choices.consolidate = ChkCons->isChecked();
  model_.choices.actualPlusBudget = OptBgt->isChecked();
  for (int n = 0; n < 12; ++n)
    model_.choices.periods[static_cast<size_t>(n)] = LstPeriods->item(n)->isSelected();
  model_.choices.yearText = CmbYear->currentText().toStdString();
}

void FilterTickBoxes::onExit() {
  takeInput();
  if (model_.exit()) accept();
}

}  // namespace tallis
