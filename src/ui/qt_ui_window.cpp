/*
 * Puts the Ui calls on screen with Qt. Each dialog and message box takes owner_ as its parent, and
 * the report option, name and printer dialogs are shown modally over their models. One progress
 * window is made on first use and kept for all later calls. The file dialogs turn a filter written
 * as label|patterns pairs into Qt's entries and give back the chosen file, and PDFs go to
 * OpenPdfSurface.
 */
#include "ui/qt_ui_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QUrl>

#include "models/printer_model.h"
#include "models/report_options.h"
#include "ui/pdf_surface.h"
#include "ui/printer_dialog.h"
#include "ui/report_name_dialog.h"
#include "ui/report_options_dialog.h"

namespace tallis {

QtUi::QtUi()
    : openHelp_([this](int context) {
        // owner_ is read when help is asked for, so the title follows whichever window owns the Ui
        // at that moment.
        ShowHelp(*this, context,
                 (owner_ ? owner_->windowTitle() : QApplication::applicationName()).toStdString());
      }) {}
QtUi::~QtUi() = default;

Answer QtUi::message(const std::string& text, const std::string& title, Buttons buttons,
                     Icon icon) {
  QMessageBox box(owner_);
  // A message box without its own title shows the program's.
  box.setWindowTitle(title.empty() ? QApplication::applicationName()
                                   : QString::fromStdString(title));
  QString body = QString::fromStdString(text);
  // Windows line ends are replaced before lone carriage returns, so "a\r\nb" gets one line break,
  // not two.
  body.replace("\r\n", "\n").replace('\r', '\n');
  box.setText(body);
  switch (icon) {
    case Icon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case Icon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case Icon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case Icon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case Icon::None:
      break;
  }
  switch (buttons) {
    case Buttons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case Buttons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case Buttons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      // Any other result, such as Ok, counts as No in a Yes/No box and as Ok otherwise.
      return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
  }
}

ProgressWindow& QtUi::progress() {
  // No parent: the window belongs to this object alone, whatever happens to the main window.
  if (!progress_) progress_ = std::make_unique<ProgressWindow>(nullptr);
  return *progress_;
}

void QtUi::progressShow() {
  progress().show();
  progress().raise();
}
void QtUi::progressCaption(const std::string& caption) {
  progress().setCaption(QString::fromStdString(caption));
}
void QtUi::progressRange(long long minimum, long long maximum) {
  progress().setRange(minimum, maximum);
}
void QtUi::progressValue(long long value) {
  progress().setValue(value);
}
void QtUi::progressHide() {
  // Hiding never creates the window.
  if (progress_) progress_->hide();
}

void QtUi::reportOptions(ReportOptionsModel& model) {
  ReportOptionsDialog dialog(model, openHelp_, owner_);
  // Closing the dialog without accepting cancels the model.
  if (dialog.exec() != QDialog::Accepted) model.cancel();
}

void QtUi::reportName(ReportNameModel& model) {
  ReportNameDialog dialog(model, openHelp_, owner_);
  dialog.exec();
}

void QtUi::selectPrinter(PrinterModel& model) {
  std::optional<std::vector<std::string>> printers;
  const QStringList names = QPrinterInfo::availablePrinterNames();
  // With no printers, the list is passed as absent rather than as an empty list.
  if (!names.isEmpty()) {
    printers.emplace();
    for (const auto& n : names) printers->push_back(n.toStdString());
  }
  model.open(*this, printers, QPrinterInfo::defaultPrinterName().toStdString());
  PrinterDialog dialog(model, openHelp_, owner_);
  dialog.exec();
}

namespace {
// "Excel files (*.XLSX)|*.XLSX|All files (*.*)|*.*" as Qt's filter entries.
QStringList FilterEntries(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList entries;
  // Labels and patterns alternate, and an unpaired label at the end is dropped: "Text|*.txt;*.csv"
  // becomes "Text (*.txt *.csv)", while a label that already has its brackets stays as written.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    QString label = parts[i];
    if (!label.contains('(')) label += " (" + patterns + ")";
    entries << label;
  }
  return entries;
}

QString StartPath(const FileDialogRequest& r) {
  QString folder = QString::fromStdString(r.initialFolder);
  QString name = QString::fromStdString(r.initialName);
  // Either part may be missing; when both are empty the path is empty.
  if (folder.isEmpty()) return name;
  if (name.isEmpty()) return folder;
  return folder + "/" + name;
}
QString SelectedFilter(const FileDialogRequest& r, QStringList& entries) {
  entries = FilterEntries(r.filter);
  // filterIndex counts from 1; outside the entries it selects no filter.
  int i = r.filterIndex - 1;
  return i >= 0 && i < entries.size() ? entries[i] : QString();
}
}  // namespace

std::optional<ChosenFile> QtUi::saveFileName(const FileDialogRequest& r) {
  QStringList entries;
  QString selected = SelectedFilter(r, entries);
  QString path = QFileDialog::getSaveFileName(owner_, QString::fromStdString(r.title), StartPath(r),
                                              entries.join(";;"), &selected,
                                              QFileDialog::DontConfirmOverwrite);
  if (path.isEmpty()) return std::nullopt;
  return ChosenFile{WithChosenSuffix(path, selected).toStdString(),
                    static_cast<int>(entries.indexOf(selected)) + 1};
}

QString WithChosenSuffix(const QString& path, const QString& selectedFilter) {
  // From "Excel files (*.XLSX)" the suffix is ".XLSX", which is added to "report" but not to
  // "report.old"; "All files (*.*)" adds nothing.
  const QString suffix = selectedFilter.section("(*", 1).section(')', 0, 0);
  if (!QFileInfo(path).fileName().contains('.') && suffix.startsWith('.') && suffix != ".*")
    return path + suffix;
  return path;
}

std::optional<std::string> QtUi::openFileName(const FileDialogRequest& r) {
  QStringList entries;
  QString selected = SelectedFilter(r, entries);
  QString path = QFileDialog::getOpenFileName(owner_, QString::fromStdString(r.title), StartPath(r),
                                              entries.join(";;"), &selected);
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::unique_ptr<PageSurface> QtUi::openPdf(const std::string& path, const PageFormat& format) {
  return OpenPdfSurface(path, format);
}

void QtUi::openDocument(const std::string& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace tallis
