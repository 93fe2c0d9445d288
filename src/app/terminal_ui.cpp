#include "app/terminal_ui.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "workbook/spreadsheet.h"
#include "ui/printer_model.h"
#include "ui/report_options.h"
#include "platform/text_codec.h"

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

void TerminalUi::reportOptions(ReportOptionsModel& model) {
  const bool all =
      answers_.jobs.empty() || (answers_.jobs.size() == 1 && UpperText(answers_.jobs[0]) == "ALL");
  std::set<std::string> unmatched;
  for (const auto& wanted : answers_.jobs) unmatched.insert(UpperText(wanted));
  for (auto& entry : model.LstGroup) {
    entry.selected = all || unmatched.erase(UpperText(entry.number)) > 0;
  }
  if (!all)
    for (const auto& wanted : unmatched)
      err_ << "No job numbered " << wanted << " is offered; it is left out.\n";
  if (!answers_.year.empty()) model.CmbYear = answers_.year;
  model.LstPeriods.fill(false);
  for (int p = answers_.firstPeriod; p <= answers_.lastPeriod; ++p)
    if (p >= 1 && p <= 12) model.LstPeriods[static_cast<size_t>(p - 1)] = true;
  if (answers_.range == "YTD") model.choosePeriodOption(PeriodOption::YearToDate);
  if (answers_.range == "MTH") model.choosePeriodOption(PeriodOption::Single);
  if (answers_.range == "CMB") model.choosePeriodOption(PeriodOption::Combined);
  if (answers_.format == "AB") model.actualPlusBudget = true;
  if (answers_.format == "AO") model.actualPlusBudget = false;
  if (answers_.consolidate) model.ChkCons = *answers_.consolidate;
  if (answers_.newPages) model.ChkNewPage = *answers_.newPages;
  // A dialog that would stay open cannot be answered again here: it counts as cancelled.
  if (!model.exit()) model.cancel();
}

void TerminalUi::reportName(ReportNameModel& model) {
  if (answers_.name) {
    model.Text1 = *answers_.name;
  } else if (model.Text1.empty()) {
    model.Text1 = "Consolidated Report";
    err_ << "Report name: \"" << model.Text1 << "\" (pass --name to choose one)\n";
  }
  model.ok();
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
