#pragma once
// DataSource ("MYOB Data File") and DataCheckODBC over DataSourceModel.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/data_source.h"

namespace tallis {

class DataSource : public QDialog {
  Q_OBJECT
 public:
  DataSource(DataSourceModel& model, QWidget* parent = nullptr);
  QComboBox* cboDrivers;
  QLineEdit* txtProduct;
  QPushButton* CmdBrsProduct;
  QLineEdit* txtDatabase;
  QPushButton* CmdBrsData;
  QLineEdit* txtUID;
  QLineEdit* txtPWD;
  QPushButton* CmdCheck;
  QLabel* LblName;
  QLabel* LblVersion;
  QPushButton* CmdTest;
  QPushButton* Exit;

 private:
  void takeInput();
  void showModel();
  DataSourceModel& model_;
};

class DataCheckODBC : public QDialog {
  Q_OBJECT
 public:
  DataCheckODBC(const DataSourceModel::FileCheck& check, QWidget* parent = nullptr);
  QLineEdit* txtDriverName;
  QLineEdit* txtCountry;
  QLineEdit* txtVersion;
};

}  // namespace tallis
