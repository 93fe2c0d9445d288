#pragma once
// The program's Ui: Qt message boxes, dialogs and the Progress window.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/ui.h"
#include "ui/progress_window.h"
#include "ui/user_guide.h"

namespace tallis {

// A name typed in the save dialog without an extension takes the one of the file type chosen
// there ("PDF files (*.PDF)" gives ".PDF"); a name with one, or the type "All files", keeps it.
QString WithChosenSuffix(const QString& path, const QString& selectedFilter);

class QtUi : public Ui {
 public:
  QtUi();
  ~QtUi() override;
  void setOwner(QWidget* owner) { owner_ = owner; }
  // Where F1 in the report dialogs goes; by default the guide beside the program.
  void setHelpOpener(HelpOpener openHelp) { openHelp_ = std::move(openHelp); }

  Answer message(const std::string& text, const std::string& title, Buttons buttons,
                 Icon icon) override;
  void progressShow() override;
  void progressCaption(const std::string& caption) override;
  void progressRange(long long minimum, long long maximum) override;
  void progressValue(long long value) override;
  void progressHide() override;
  void reportOptions(ReportOptionsModel& model) override;
  void reportName(ReportNameModel& model) override;
  void selectPrinter(PrinterModel& model) override;
  std::optional<ChosenFile> saveFileName(const FileDialogRequest& request) override;
  std::optional<std::string> openFileName(const FileDialogRequest& request) override;
  std::unique_ptr<PageSurface> openPdf(const std::string& path, const PageFormat& format) override;
  void openDocument(const std::string& path) override;

 private:
  ProgressWindow& progress();
  QPointer<QWidget> owner_;
  std::unique_ptr<ProgressWindow> progress_;
  HelpOpener openHelp_;
};

}  // namespace tallis
