#pragma once
// The Ui of the headless runner: messages on standard error, a progress line on a terminal, and
// the dialogs answered from the command line.
#include <chrono>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/pdf_support.h"
#include "core/ui.h"

namespace tallis {

// The questions the runner's options answer (the output is settled in the request).
struct RunnerAnswers {
  bool changeDateFormat = false;
};

// A message box's text as one plain line: line breaks and padding joined, runs of blanks made one,
// the dialog's "Click OK to continue" left out.
std::string PlainStatement(const std::string& text);

class TerminalUi : public Ui {
 public:
  // Without `openPdf` no PDF can be written.
  TerminalUi(RunnerAnswers answers, std::ostream& err, std::ostream& out, bool terminal,
             PdfOpener openPdf = {});

  Answer message(const std::string& text, const std::string& title, Buttons buttons,
                 Icon icon) override;
  bool ask(const Question& question) override;
  void answeredByRequest(const Question& question, bool answer) override;
  void progressShow() override {}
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

  // Messages the run showed that did not stop it: warnings of a written workbook.
  int statementCount() const { return statements_; }
  // Whether a line told so far holds `words`, for a hint that fits what went wrong.
  bool toldAbout(const std::string& words) const {
    for (const auto& line : told_)
      if (line.find(words) != std::string::npos) return true;
    return false;
  }
  // The run's last line and exit status: 0 with the workbook written (saying so when messages
  // came with it), 1 without.
  int finish(bool written);
  // The written file's path, on standard output where a script reads it.
  void tellWritten(const std::string& path);

 private:
  void drawProgress(bool force);
  void endProgressLine();
  // Writes one line once: the same text again (a failure told by two layers) is left out.
  void state(const std::string& prefix, const std::string& text);
  RunnerAnswers answers_;
  PdfOpener openPdf_;
  std::ostream& err_;
  std::ostream& out_;
  bool terminal_;
  std::string caption_;
  long long maximum_ = 0, value_ = 0;
  bool progressDrawn_ = false;
  std::chrono::steady_clock::time_point lastDraw_{};
  std::set<std::string> told_;
  int statements_ = 0;
};

}  // namespace tallis
