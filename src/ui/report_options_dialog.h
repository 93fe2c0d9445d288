#pragma once
// FilterTickBoxes: the Report Options window over ReportOptionsModel.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace tallis {

class ReportOptionsModel;

class FilterTickBoxes : public QDialog {
  Q_OBJECT
 public:
  FilterTickBoxes(ReportOptionsModel& model, QWidget* parent = nullptr);

  QListWidget* LstGroup;
  QPushButton* CmdAll;
  QPushButton* CmdNone;
  QCheckBox* ChkNewPage;
  QCheckBox* ChkCons;
  QGroupBox* FrmActBgt;
  QRadioButton* OptAct;
  QRadioButton* OptBgt;
  QRadioButton* OptSingle;
  QRadioButton* OptYTD;
  QRadioButton* OptCombined;
  QListWidget* LstPeriods;
  QPushButton* CmdBgtFile;
  QPushButton* CmdOVKPDFile;
  QLabel* LblBgtFile;
  QLabel* LblPDFile;
  QLabel* LblFood;
  QLabel* LblWages;
  QComboBox* CmbYear;
  QPushButton* CmdCancel;
  QPushButton* CmdExit;

 private:
  void showModel();
  void takeInput();
  void onExit();
  ReportOptionsModel& model_;
};

}  // namespace tallis
