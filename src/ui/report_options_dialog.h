/*
 * Declares the Report Options window: its controls are public pointers so they can be reached
 * directly, while the copying between controls and the model stays private.
 */
#pragma once
// The Report Options window over ReportOptionsModel.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "ui/user_guide.h"

namespace tallis {

class ReportOptionsModel;

inline constexpr const char* kReportOptionsCaption = "Report Options";

class ReportOptionsDialog : public QDialog {
  Q_OBJECT
 public:
  // The window keeps a reference to the model, so the model must outlive it; the opener answers
  // F1.
  ReportOptionsDialog(ReportOptionsModel& model, HelpOpener openHelp, QWidget* parent = nullptr);

  QListWidget* jobList;
  QPushButton* allJobsButton;
  QPushButton* noJobsButton;
  QCheckBox* newPagesBox;
  QCheckBox* consolidateBox;
  QGroupBox* figuresFrame;
  QRadioButton* actualOnlyOption;
  QRadioButton* actualPlusBudgetOption;
  QRadioButton* singlePeriodOption;
  QRadioButton* yearToDateOption;
  QRadioButton* combinedOption;
  QListWidget* periodList;
  QPushButton* budgetFileButton;
  QPushButton* periodFileButton;
  QLabel* budgetFileLabel;
  QLabel* periodFileLabel;
  QLabel* foodAccountsLabel;
  QLabel* wagesAccountsLabel;
  QComboBox* yearBox;
  QPushButton* cancelButton;
  QPushButton* exitButton;

 private:
  // showModel writes the model into the controls, takeInput the controls into the model.
  void showModel();
  void takeInput();
  void onExit();
  ReportOptionsModel& model_;
};

}  // namespace tallis
