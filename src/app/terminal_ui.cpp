/*
 * Serves the headless runner as its Ui. Message boxes become one plain line each on standard
 * error, and a line already told is not written again. The progress caption and count are redrawn
 * in place on a terminal, and any later line first closes them. The dialogs are cancelled or
 * answered from RunnerAnswers, and finish turns the outcome into the exit status.
 */
#include "app/terminal_ui.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "layout/report_workbook.h"
#include "models/printer_model.h"
#include "models/report_options.h"
#include "platform/files.h"
#include "platform/text_codec.h"
#include "reports/save_output.h"

namespace tallis {

TerminalUi::TerminalUi(RunnerAnswers answers, std::ostream& err, std::ostream& out, bool terminal,
                       PdfOpener openPdf)
    : answers_(std::move(answers)),
      openPdf_(std::move(openPdf)),
      err_(err),
      out_(out),
      terminal_(terminal) {}

// For example, "There is a problem.\r\nPlease check\r\n \r\nError      70" becomes "There is a
// problem. Please check; Error 70". A line after one ending in . : - ? or ! is joined with a
// space, any other with "; ", and blank lines are dropped.
std::string PlainStatement(const std::string& text) {
  std::string out;
  std::string line;
  auto endLine = [&] {
    // Runs of blanks are layout for a dialog; one is enough on a terminal.
    std::string plain;
    for (char c : line) {
      if (c == ' ' || c == '\t') {
        // Leading blanks are dropped, and each run of spaces or tabs becomes a single space.
        if (!plain.empty() && plain.back() != ' ') plain += ' ';
      } else {
        plain += c;
      }
    }
    while (!plain.empty() && plain.back() == ' ') plain.pop_back();
    line.clear();
    if (plain.empty() || plain == "Click OK to continue") return;
    if (!out.empty()) {
      const char last = out.back();
      out += last == '.' || last == ':' || last == '-' || last == '?' || last == '!' ? " " : "; ";
    }
    out += plain;
  };
  for (char c : text) {
    if (c == '\r' || c == '\n')
      endLine();
    else
      line += c;
  }
  endLine();
  return out;
}

Answer TerminalUi::message(const std::string& text, const std::string&, Buttons buttons,
                           Icon icon) {
  if (buttons == Buttons::YesNo) {
    // A question the runner has no option for gets the safe answer.
    state("", PlainStatement(text) + " -> No");
    // Counted like any other statement, so finish warns about it. The count rises even when state
    // leaves out a repeated text.
    ++statements_;
    return Answer::No;
  }
  state(icon == Icon::Critical      ? "error: "
        : icon == Icon::Exclamation ? "warning: "
                                    : "",
        PlainStatement(text));
  ++statements_;
  return Answer::Ok;
}

bool TerminalUi::ask(const Question& question) {
  switch (question.kind) {
    case QuestionKind::ReplaceFile:
      // A replace that reaches the Ui is always declined; the user is told to pass --replace, and
      // ReplaceFile comes back false.
      answeredByRequest(question, false);
      return false;
    case QuestionKind::UseOwnDateFormat: {
      const std::string fact = "the locale's short date format (" + question.subject +
                               ") is neither dd/mm/yyyy nor mm/dd/yyyy";
      if (answers_.changeDateFormat) {
        state("note: ", fact + "; the program uses its own for this run (--change-date-format).");
        return true;
      }
      state("error: ", fact + "; pass --change-date-format to let the program use its own.");
      return false;
    }
  }
  return false;
}

void TerminalUi::answeredByRequest(const Question& question, bool answer) {
  if (question.kind != QuestionKind::ReplaceFile) return;
  const std::string fact = FileExistsText(PathFromUtf8(question.subject));
  if (answer)
    state("note: ", fact + "; it is replaced (--replace).");
  else
    state("error: ", fact + "; pass --replace to replace it.");
}

void TerminalUi::endProgressLine() {
  if (progressDrawn_) {
    err_ << "\n";
    progressDrawn_ = false;
  }
}

void TerminalUi::state(const std::string& prefix, const std::string& text) {
  // insert fails for a text already in told_, so the same line from two layers is written once;
  // toldAbout searches this same set.
  if (!told_.insert(text).second) return;
  endProgressLine();
  // Names from the company file may hold control characters: shown, never sent to the terminal.
  err_ << prefix << VisibleText(text) << "\n";
}

int TerminalUi::finish(bool written) {
  endProgressLine();
  if (!written) {
    err_ << "error: no workbook was written\n";
    return 1;
  }
  // Reached only when the workbook was written; the count tells the user how many messages came
  // with it.
  if (statements_ > 0)
    err_ << "warning: the workbook was written with " << statements_
         << (statements_ == 1 ? " message" : " messages") << " above; check it\n";
  return 0;
}

void TerminalUi::progressCaption(const std::string& caption) {
  caption_ = caption;
  drawProgress(true);
}

// The minimum is ignored; the count restarts at 0 and is drawn at once.
void TerminalUi::progressRange(long long, long long maximum) {
  maximum_ = maximum;
  value_ = 0;
  drawProgress(true);
}

void TerminalUi::progressValue(long long value) {
  value_ = value;
  drawProgress(false);
}

void TerminalUi::progressHide() {
  if (progressDrawn_) {
    // The forced redraw shows the last value before the newline closes the line.
    drawProgress(true);
    err_ << "\n";
  }
  progressDrawn_ = false;
}

void TerminalUi::drawProgress(bool force) {
  // Off a terminal nothing is drawn, so progressDrawn_ stays false and neither endProgressLine nor
  // progressHide adds a newline.
  if (!terminal_) return;
  const auto now = std::chrono::steady_clock::now();
  // Value updates redraw at most once every 100 ms; caption, range and hide pass force to draw
  // straight away.
  if (!force && now - lastDraw_ < std::chrono::milliseconds(100)) return;
  lastDraw_ = now;
  err_ << "\r" << VisibleText(caption_);
  if (maximum_ > 0) err_ << " " << value_ << "/" << maximum_;
  // "\r" goes back to the line's start, and the ANSI erase-to-end sequence clears what is left of
  // a longer earlier line.
  err_ << "\x1b[K" << std::flush;
  progressDrawn_ = true;
}

// The runner builds its report request from its options; it never opens these dialogs.
void TerminalUi::reportOptions(ReportOptionsModel& model) {
  model.cancel();
}

void TerminalUi::reportName(ReportNameModel& model) {
  model.cancel();
}

void TerminalUi::selectPrinter(PrinterModel& model) {
  model.cancel();
}

// The runner's output is settled in its request; it never opens a file dialog.
std::optional<ChosenFile> TerminalUi::saveFileName(const FileDialogRequest&) {
  return std::nullopt;
}

std::optional<std::string> TerminalUi::openFileName(const FileDialogRequest&) {
  return std::nullopt;
}

std::unique_ptr<PageSurface> TerminalUi::openPdf(const std::string& path,
                                                 const PageFormat& format) {
  return openPdf_ ? openPdf_(path, format) : nullptr;
}

// A run prints the written file's path instead (from the report's result).
void TerminalUi::openDocument(const std::string&) {}

void TerminalUi::tellWritten(const std::string& path) {
  out_ << path << "\n";
}

}  // namespace tallis
