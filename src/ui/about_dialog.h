/*
 * Declares the About box; its widgets are public members, each given an object name by the
 * constructor.
 */
#pragma once
// The About box.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "ui/user_guide.h"

namespace tallis {

inline constexpr const char* kAboutCaption = "About OVK Reports";

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(HelpOpener openHelp, QWidget* parent = nullptr);
  QLabel* titleLabel;
  QLabel* versionLabel;
  QLabel* contactLabel;
  QPushButton* okButton;
};

}  // namespace tallis
