/*
 * Declares a dialog showing a read-only company name and a last-month choice; it calls the model's
 * exit or cancel before closing.
 */
#pragma once
// The Company Information window over CompanyInfoModel.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "models/company_info.h"
#include "ui/user_guide.h"

namespace tallis {

inline constexpr const char* kCompanyInfoCaption = "Company Information for Franchisee";

class CompanyInfoDialog : public QDialog {
  Q_OBJECT
 public:
  CompanyInfoDialog(CompanyInfoModel& model, HelpOpener openHelp, QWidget* parent = nullptr);
  // Public widgets, each given an object name by the constructor.
  QLineEdit* companyNameBox;
  QComboBox* lastMonthBox;
  QPushButton* exitButton;
  QPushButton* cancelButton;
};

}  // namespace tallis
