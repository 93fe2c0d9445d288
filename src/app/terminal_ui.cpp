#include "app/terminal_ui.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "data/company_info.h"
#include "models/printer_model.h"
#include "models/report_options.h"
#include "platform/text_codec.h"
#include "reports/output_file.h"
#include "reports/pdf_output.h"
#include "reports/report_writer.h"
#include "workbook/spreadsheet.h"

namespace tallis {

TerminalUi::TerminalUi(RunnerAnswers answers, std::ostream& err, std::ostream& out, bool terminal,
                       PdfOpener openPdf)
    : answers_(std::move(answers)),
      openPdf_(std::move(openPdf)),
      err_(err),
      out_(out),
      terminal_(terminal) {}

std::string PlainStatement(const std::string& text) {
  std::string out;
  std::string line;
  auto endLine = [&] {
    // Runs of blanks are layout for a dialog; one is enough on a terminal.
    std::string plain;
    for (char c : line) {
      if (c == ' ' || c == '\t') {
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

Answer TerminalUi::message(const std::string& text, const std::string& title, Buttons buttons,
                           Icon icon) {
  // The reminder before the file dialog and the note after it speak to a window's user; a run
  // prints the written file's path on standard output instead.
  if (title == kOutputFileTitle || title == kDataFileCreatedTitle) return Answer::Ok;
  if (buttons == Buttons::YesNo) return question(text, title);
  state(icon == Icon::Critical      ? "error: "
        : icon == Icon::Exclamation ? "warning: "
                                    : "",
        PlainStatement(text));
  ++statements_;
  return Answer::Ok;
}

Answer TerminalUi::question(const std::string& text, const std::string& title) {
  // Only the two questions the runner has options for are answered Yes.
  if (title == kSavingExcelTitle || title == kSavingPdfTitle) {
    const std::string asked = PlainStatement(text);
    const std::string fact = asked.substr(0, asked.find(". Do you want"));
    if (answers_.replace) {
      state("note: ", fact + "; it is replaced (--replace).");
      return Answer::Yes;
    }
    state("error: ", fact + "; pass --replace to replace it.");
    return Answer::No;
  }
  if (title == kDateFormatErrorTitle) {
    const std::string marker = "Currently set to ";
    std::string format = text.substr(std::min(text.size(), text.find(marker) + marker.size()));
    format = format.substr(0, format.find(' '));
    const std::string fact =
        "the locale's short date format (" + format + ") is neither dd/mm/yyyy nor mm/dd/yyyy";
    if (answers_.changeDateFormat) {
      state("note: ", fact + "; the program uses its own for this run (--change-date-format).");
      return Answer::Yes;
    }
    state("error: ", fact + "; pass --change-date-format to let the program use its own.");
    return Answer::No;
  }
  state("", PlainStatement(text) + " -> No");
  ++statements_;
  return Answer::No;
}

void TerminalUi::endProgressLine() {
  if (progressDrawn_) {
    err_ << "\n";
    progressDrawn_ = false;
  }
}

void TerminalUi::state(const std::string& prefix, const std::string& text) {
  if (!told_.insert(text).second) return;
  endProgressLine();
  // Names from the company file may hold control characters: shown, never sent to the terminal.
  err_ << prefix << VisibleText(text) << "\n";
}

int TerminalUi::finish() {
  endProgressLine();
  if (written_.empty()) {
    err_ << "error: no workbook was written\n";
    return 1;
  }
  if (statements_ > 0)
    err_ << "warning: the workbook was written with " << statements_
         << (statements_ == 1 ? " message" : " messages") << " above; check it\n";
  return 0;
}

void TerminalUi::progressCaption(const std::string& caption) {
  caption_ = caption;
  drawProgress(true);
}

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
    drawProgress(true);
    err_ << "\n";
  }
  progressDrawn_ = false;
}

void TerminalUi::drawProgress(bool force) {
  if (!terminal_) return;
  const auto now = std::chrono::steady_clock::now();
  if (!force && now - lastDraw_ < std::chrono::milliseconds(100)) return;
  lastDraw_ = now;
  err_ << "\r" << VisibleText(caption_);
  if (maximum_ > 0) err_ << " " << value_ << "/" << maximum_;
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

std::optional<std::string> TerminalUi::saveFileName(const FileDialogRequest& request) {
  // The name's extension is the choice of file type that a dialog's user would make.
  auto typed = [&](std::filesystem::path path) {
    if (answers_.pdf)
      path.replace_filename(WithoutKnownExtension(path.filename().string()) + ".pdf");
    return path.string();
  };
  if (!answers_.output.empty()) {
    // A scheduled run may name a folder of its own (one a month, say): it is made when missing.
    const auto output = std::filesystem::absolute(answers_.output);
    std::error_code ec;
    std::filesystem::create_directories(output.parent_path(), ec);
    return typed(output);
  }
  std::filesystem::path folder = request.initialFolder.empty()
                                     ? std::filesystem::current_path()
                                     : std::filesystem::path(request.initialFolder);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return typed(folder / defaultOutputName);
}

std::optional<std::string> TerminalUi::openFileName(const FileDialogRequest&) {
  return std::nullopt;
}

std::unique_ptr<PageSurface> TerminalUi::openPdf(const std::string& path,
                                                 const PageFormat& format) {
  return openPdf_ ? openPdf_(path, format) : nullptr;
}

void TerminalUi::openDocument(const std::string& path) {
  written_.push_back(path);
  out_ << path << "\n";
}

}  // namespace tallis
