/*
 * Builds the Report Options window and keeps it in step with its model through two copies:
 * takeInput() moves every control's state into the model, and showModel() writes the model's state
 * back into every control. Each button or option handler runs takeInput, then one model action,
 * then showModel, so the model acts on what is on screen and the window shows what the action
 * changed. Exit closes the window only when the model's exit() accepts the choices; Cancel, Escape
 * and closing the window all reach the model's cancel().
 */
#include "ui/report_options_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "models/report_options.h"

namespace tallis {

namespace {
// Sets a widget's object name and returns it, so each control is created, named and stored in one
// expression and can later be found by that name.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}
}  // namespace

ReportOptionsDialog::ReportOptionsDialog(ReportOptionsModel& model, HelpOpener openHelp,
                                         QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("reportOptionsDialog");
  setWindowTitle(kReportOptionsCaption);
  setModal(true);

  auto* jobs = new QGroupBox("Job Selection", this);
  jobList = Named(new QListWidget(jobs), "jobList");
  // Multi-selection lets several jobs be ticked by plain clicks, without modifier keys.
  jobList->setSelectionMode(QAbstractItemView::MultiSelection);
  allJobsButton = Named(new QPushButton("All", jobs), "allJobsButton");
  noJobsButton = Named(new QPushButton("None", jobs), "noJobsButton");
  newPagesBox = Named(new QCheckBox("New pages", jobs), "newPagesBox");
  consolidateBox = Named(new QCheckBox("Consolidate Jobs", jobs), "consolidateBox");
  auto* jobButtons = new QHBoxLayout;
  jobButtons->addWidget(allJobsButton);
  jobButtons->addWidget(noJobsButton);
  jobButtons->addStretch();
  auto* jobLayout = new QVBoxLayout(jobs);
  jobLayout->addWidget(jobList);
  jobLayout->addLayout(jobButtons);
  jobLayout->addWidget(newPagesBox);
  jobLayout->addWidget(consolidateBox);

  auto* periods = new QGroupBox("Select Periods", this);
  figuresFrame = Named(new QGroupBox(periods), "figuresFrame");
  actualOnlyOption = Named(new QRadioButton("Actual only", figuresFrame), "actualOnlyOption");
  actualPlusBudgetOption =
      Named(new QRadioButton("Actual plus Budget", figuresFrame), "actualPlusBudgetOption");
  auto* actBgt = new QVBoxLayout(figuresFrame);
  actBgt->addWidget(actualOnlyOption);
  actBgt->addWidget(actualPlusBudgetOption);
  singlePeriodOption = Named(new QRadioButton("Single Period", periods), "singlePeriodOption");
  yearToDateOption = Named(new QRadioButton("Year to Date", periods), "yearToDateOption");
  combinedOption = Named(new QRadioButton("Combined Report", periods), "combinedOption");
  // Makes the three period options one exclusive group, separate from the two figure options
  // inside figuresFrame.
  auto* rangeGroup = new QButtonGroup(this);
  for (auto* b : {singlePeriodOption, yearToDateOption, combinedOption}) rangeGroup->addButton(b);
  periodList = Named(new QListWidget(periods), "periodList");
  periodList->setSelectionMode(QAbstractItemView::MultiSelection);
  // The list always holds exactly twelve items; showModel and takeInput index them 0 to 11 against
  // the model's twelve periods.
  for (int n = 1; n <= 12; ++n) periodList->addItem("Period " + QString::number(n));
  auto* periodLayout = new QGridLayout(periods);
  periodLayout->addWidget(figuresFrame, 0, 0);
  periodLayout->addWidget(singlePeriodOption, 1, 0);
  periodLayout->addWidget(yearToDateOption, 2, 0);
  periodLayout->addWidget(combinedOption, 3, 0);
  periodLayout->setRowStretch(4, 1);
  // The period list spans all five rows of the second column; the stretch in row 4 keeps the
  // option buttons together at the top.
  periodLayout->addWidget(periodList, 0, 1, 5, 1);

  auto* background = new QGroupBox("Background Details", this);
  budgetFileButton = Named(new QPushButton("Budget file", background), "budgetFileButton");
  periodFileButton = Named(new QPushButton("Period file", background), "periodFileButton");
  budgetFileLabel = Named(new QLabel(background), "budgetFileLabel");
  periodFileLabel = Named(new QLabel(background), "periodFileLabel");
  foodAccountsLabel = Named(new QLabel(background), "foodAccountsLabel");
  wagesAccountsLabel = Named(new QLabel(background), "wagesAccountsLabel");
  auto* bg = new QGridLayout(background);
  bg->addWidget(budgetFileButton, 0, 0);
  bg->addWidget(budgetFileLabel, 0, 1);
  bg->addWidget(periodFileButton, 1, 0);
  bg->addWidget(periodFileLabel, 1, 1);
  bg->addWidget(new QLabel("Food Accounts", background), 2, 0);
  bg->addWidget(foodAccountsLabel, 2, 1);
  bg->addWidget(new QLabel("Wages Accounts", background), 3, 0);
  bg->addWidget(wagesAccountsLabel, 3, 1);

  auto* year = new QGroupBox("Financial Year", this);
  yearBox = Named(new QComboBox(year), "yearBox");
  // Editable, so a year other than the offered items can be typed; takeInput copies whatever text
  // is there.
  yearBox->setEditable(true);
  auto* yearLayout = new QVBoxLayout(year);
  yearLayout->addWidget(yearBox);

  cancelButton = Named(new QPushButton("Cancel", this), "cancelButton");
  exitButton = Named(new QPushButton("Exit", this), "exitButton");
  exitButton->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancelButton);
  buttons->addWidget(exitButton);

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

  // takeInput must come first: showModel rewrites every control from the model, so clicks in the
  // lists or boxes not yet taken would otherwise be lost.
  connect(allJobsButton, &QPushButton::clicked, this, [this] {
    takeInput();
    model_.all();
    showModel();
  });
  connect(noJobsButton, &QPushButton::clicked, this, [this] {
    takeInput();
    model_.none();
    showModel();
  });
  connect(singlePeriodOption, &QRadioButton::clicked, this, [this] {
    takeInput();
    model_.choosePeriodOption(PeriodRange::Month);
    showModel();
  });
  connect(yearToDateOption, &QRadioButton::clicked, this, [this] {
    takeInput();
    model_.choosePeriodOption(PeriodRange::YearToDate);
    showModel();
  });
  connect(combinedOption, &QRadioButton::clicked, this, [this] {
    takeInput();
    model_.choosePeriodOption(PeriodRange::Combined);
    showModel();
  });
  connect(budgetFileButton, &QPushButton::clicked, this, [this] {
    takeInput();
    model_.budgetFileClick();
    showModel();
  });
  connect(periodFileButton, &QPushButton::clicked, this, [this] {
    takeInput();
    model_.periodFileClick();
    showModel();
  });
  connect(exitButton, &QPushButton::clicked, this, &ReportOptionsDialog::onExit);
  connect(cancelButton, &QPushButton::clicked, this, [this] {
    model_.cancel();
    reject();
  });
  // Escape and the window's close button reject without passing through the Cancel button, so this
  // brings them to the model's cancel() as well.
  connect(this, &QDialog::rejected, this, [this] { model_.cancel(); });
  // The report's own topic.
  AddHelpKey(*this, std::move(openHelp),
             [this] { return model_.helpContext > 0 ? model_.helpContext : kContentsHelpContext; });

  // The job list is filled once here; each item keeps its job number under Qt::UserRole, and items
  // pair with the model's jobs by position.
  jobList->clear();
  for (const auto& e : model_.jobs) {
    auto* item = new QListWidgetItem(QString::fromStdString(e.text), jobList);
    item->setData(Qt::UserRole, QString::fromStdString(e.number));
  }
  showModel();
}

void ReportOptionsDialog::showModel() {
  // Both loops stop at the shorter of the list and the model's jobs, so a count mismatch leaves
  // the extra items untouched.
  for (int i = 0; i < jobList->count() && static_cast<size_t>(i) < model_.jobs.size(); ++i)
    jobList->item(i)->setSelected(model_.jobs[static_cast<size_t>(i)].selected);
  newPagesBox->setChecked(model_.choices.newPages);
  consolidateBox->setChecked(model_.choices.consolidate);
  figuresFrame->setEnabled(model_.formatEnabled);
  actualOnlyOption->setEnabled(model_.formatEnabled);
  actualPlusBudgetOption->setEnabled(model_.formatEnabled);
  actualPlusBudgetOption->setChecked(model_.choices.actualPlusBudget);
  actualOnlyOption->setChecked(!model_.choices.actualPlusBudget);
  singlePeriodOption->setChecked(model_.choices.option == PeriodRange::Month);
  yearToDateOption->setChecked(model_.choices.option == PeriodRange::YearToDate);
  combinedOption->setChecked(model_.choices.option == PeriodRange::Combined);
  combinedOption->setVisible(model_.combinedVisible);
  for (int n = 0; n < 12; ++n)
    periodList->item(n)->setSelected(model_.choices.periods[static_cast<size_t>(n)]);
  budgetFileLabel->setText(QString::fromStdString(model_.budgetFileLabel));
  periodFileLabel->setText(QString::fromStdString(model_.periodFileLabel));
  foodAccountsLabel->setText(QString::fromStdString(model_.foodRangeLabel));
  wagesAccountsLabel->setText(QString::fromStdString(model_.wagesRangeLabel));
  // Items are added only while the box is empty, so repeated calls do not duplicate the years; the
  // current text is set on every call.
  if (yearBox->count() == 0)
    for (const auto& y : model_.choices.yearItems) yearBox->addItem(QString::fromStdString(y));
  yearBox->setCurrentText(QString::fromStdString(model_.choices.yearText));
}

void ReportOptionsDialog::takeInput() {
  for (int i = 0; i < jobList->count() && static_cast<size_t>(i) < model_.jobs.size(); ++i)
    model_.jobs[static_cast<size_t>(i)].selected = jobList->item(i)->isSelected();
  model_.choices.newPages = newPagesBox->isChecked();
  model_.choices.consolidate = consolidateBox->isChecked();
  model_.choices.actualPlusBudget = actualPlusBudgetOption->isChecked();
  for (int n = 0; n < 12; ++n)
    model_.choices.periods[static_cast<size_t>(n)] = periodList->item(n)->isSelected();
  // The editable box's current text, typed or picked, becomes the model's year text.
  model_.choices.yearText = yearBox->currentText().toStdString();
}

void ReportOptionsDialog::onExit() {
  // On refusal the window stays open with the entered choices kept in the model.
  takeInput();
  if (model_.exit()) accept();
}

}  // namespace tallis
