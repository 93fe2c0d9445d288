/*
 * Builds the modal About box: a title, a version line with the running program's modification
 * date, a contact line, an OK button that accepts, and the help key.
 */
#include "ui/about_dialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>


namespace tallis {

AboutDialog::AboutDialog(HelpOpener openHelp, QWidget* parent) : QDialog(parent) {
  setObjectName("aboutDialog");
  setWindowTitle(kAboutCaption);
  setModal(true);
  QFont comic("Comic Sans MS");
  // The style hint lets a sans-serif face stand in where the named font is not installed.
  comic.setStyleHint(QFont::SansSerif);
  titleLabel = new QLabel("OVK Reports \nTallis Reports for Orvik Services", this);
  titleLabel->setObjectName("titleLabel");
  QFont title = comic;
  // The title is four points larger than the default size and bold; the other two labels keep the
  // base font.
  title.setPointSize(title.pointSize() + 4);
  title.setBold(true);
  titleLabel->setFont(title);
  // The running program's own file: its name and folder differ between systems.
  const QFileInfo program(QCoreApplication::applicationFilePath());
  // Empty when the program's file cannot be found, leaving only the version on the line.
  const QString date = program.exists() ? program.lastModified().toString("dd/MM/yyyy") : QString();
  // Uses only the first three dot-separated parts, with no dot between the second and third: a.b.c
  // shows as Va.bc.
  versionLabel = new QLabel("V" + QString(TALLIS_VERSION).section('.', 0, 0) + "." +
                                QString(TALLIS_VERSION).section('.', 1, 1) +
                                QString(TALLIS_VERSION).section('.', 2, 2) + "   " + date,
                            this);
  versionLabel->setObjectName("versionLabel");
  contactLabel = new QLabel("Tallis Reports support\nsupport@tallisreports.co.nz", this);
  contactLabel->setObjectName("contactLabel");
  for (auto* l : {versionLabel, contactLabel}) l->setFont(comic);
  okButton = new QPushButton("OK", this);
  okButton->setObjectName("okButton");
  okButton->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLabel);
  layout->addWidget(versionLabel);
  layout->addWidget(contactLabel);
  layout->addLayout(buttons);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  AddHelpKey(*this, std::move(openHelp));
}

}  // namespace tallis
