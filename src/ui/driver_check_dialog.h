#pragma once
// The driver check window ("MYOB ODBC Driver Name"): what the chosen company file reports.
#include <QDialog>
#include <QLineEdit>

#include "models/data_source.h"
#include "ui/user_guide.h"

namespace tallis {

inline constexpr const char* kDriverCheckCaption = "MYOB ODBC Driver Name";

class DriverCheckDialog : public QDialog {
  Q_OBJECT
 public:
  DriverCheckDialog(const DataSourceModel::FileCheck& check, HelpOpener openHelp,
                    QWidget* parent = nullptr);
  QLineEdit* driverNameBox;
  QLineEdit* countryBox;
  QLineEdit* versionBox;
};

}  // namespace tallis
