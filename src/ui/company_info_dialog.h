#pragma once
// The Company Information window over CompanyInfoModel.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "data/company_info.h"

namespace tallis {

class CompanyInfo : public QDialog {
  Q_OBJECT
 public:
  CompanyInfo(CompanyInfoModel& model, QWidget* parent = nullptr);
  QLineEdit* txtCompanyName;
  QComboBox* cboLastMonth;
  QPushButton* CmdExit;
  QPushButton* CmdCancel;
};

}  // namespace tallis
