#include "app/terminal_ui.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/text_codec.h"
#include "ui/printer_model.h"
#include "ui/report_options.h"
#include "workbook/spreadsheet.h"

namespace tallis {

TerminalUi::TerminalUi(RunnerAnswers answers, std::ostream& err, std::ostream& out, bool terminal)
    : answers_(std::move(answers)), err_(err), out_(out), terminal_(terminal) {}

namespace {
std::string Plain(std::string text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}
}  // namespace

Answer TerminalUi::message(const std::string& text, const std::string& title, Buttons buttons,
                           Icon) {
  if (progressDrawn_) {
    err_ << "\n";
    progressDrawn_ = false;
  }
  err_ << (title.empty() ? "" : title + ": ") << Plain(text) << "\n";
  if (buttons == Buttons::Ok) return Answer::Ok;
  if (buttons == Buttons::OkCancel) return Answer::Ok;
  // Yes/No: only the two questions the runner has options for are answered Yes.
  const bool replace = title == kSavingExcelTitle;
  const bool dateFormat = text.find("date format") != std::string::npos;
  if ((replace && answers_.replace) || (dateFormat && answers_.changeDateFormat)) {
    err_ << "  -> Yes\n";
    return Answer::Yes;
  }
  err_ << "  -> No"
       << (replace      ? " (pass --replace to replace the file)"
           : dateFormat ? " (pass --change-date-format to let the program use its own date format)"
                        : "")
       << "\n";
  return Answer::No;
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
  err_ << "\r" << caption_;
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
  if (!answers_.output.empty()) return std::filesystem::absolute(answers_.output).string();
  std::filesystem::path folder = request.initialFolder.empty()
                                     ? std::filesystem::current_path()
                                     : std::filesystem::path(request.initialFolder);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return (folder / defaultOutputName).string();
}

std::optional<std::string> TerminalUi::openFileName(const FileDialogRequest&) {
  return std::nullopt;
}

void TerminalUi::openDocument(const std::string& path) {
  written_.push_back(path);
  out_ << path << "\n";
}

}  // namespace tallis
