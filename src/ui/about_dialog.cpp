#include "ui/about_dialog.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

#include "core/ui.h"
#include "platform/files.h"
#include "ui/help_location.h"

namespace tallis {

About::About(QWidget* parent) : QDialog(parent) {
  setObjectName("About");
  setWindowTitle("About OVK Reports");
  setModal(true);
  QFont comic("Comic Sans MS");
  comic.setStyleHint(QFont::SansSerif);
  lblTitle = new QLabel("OVK Reports \nTallis Reports for Orvik Services", this);
  lblTitle->setObjectName("lblTitle");
  QFont title = comic;
  title.setPointSize(title.pointSize() + 4);
  title.setBold(true);
  lblTitle->setFont(title);
  const QFileInfo program(QString::fromStdString((ExecutableFolder() / "tallis-reports").string()));
  const QString date = program.exists() ? program.lastModified().toString("dd/MM/yyyy") : QString();
  LblDate = new QLabel("V" + QString(TALLIS_VERSION).section('.', 0, 0) + "." +
                           QString(TALLIS_VERSION).section('.', 1, 1) +
                           QString(TALLIS_VERSION).section('.', 2, 2) + "   " + date,
                       this);
  LblDate->setObjectName("LblDate");
  LblContact = new QLabel("Tallis Reports support\nsupport@tallisreports.co.nz", this);
  LblContact->setObjectName("LblContact");
  for (auto* l : {LblDate, LblContact}) l->setFont(comic);
  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblTitle);
  layout->addWidget(LblDate);
  layout->addWidget(LblContact);
  layout->addLayout(buttons);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

std::string HelpFilePath() {
  return FindUserGuide(ExecutableFolder()).string();
}

void ShowHelp(Ui& ui, int context, const std::string& ownerTitle) {
  const std::string file = HelpFilePath();
  if (file.empty()) {
    ui.message("Unable to display Help Contents. There is no Help associated with this project.",
               ownerTitle, Buttons::Ok, Icon::Information);
    return;
  }
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(file));
  url.setFragment("context-" + QString::number(context));
  if (!QDesktopServices::openUrl(url))
    ui.message("The user guide could not be opened: " + file, ownerTitle, Buttons::Ok,
               Icon::Information);
}

}  // namespace tallis
