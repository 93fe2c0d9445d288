/*
 * Implements ScriptedUi by taking answers from the front of its queues and recording each request.
 * Message boxes and save dialogs fall back to a default when their queue is empty, and the three
 * model dialogs then return with the model untouched. PDF output goes to RecordingSurface objects
 * that count what is drawn into the pdfs vector.
 */
#include "support/scripted_ui.h"

#include <fstream>

namespace tallis {

Answer ScriptedUi::message(const std::string& text, const std::string& title, Buttons buttons,
                           Icon icon) {
  // Without a queued answer, a Yes/No box answers No and every other box answers Ok.
  Answer answer = buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  // The answer is recorded with the message, whether it came from the queue or from the default.
  messages.push_back({text, title, buttons, icon, answer});
  return answer;
}

void ScriptedUi::reportOptions(ReportOptionsModel& model) {
  if (optionsScript.empty()) return;  // closed without an answer
  // The step is moved out and popped before it runs, so a step that opens the same dialog again
  // gets the next step.
  auto step = std::move(optionsScript.front());
  optionsScript.pop_front();
  step(model);
}

void ScriptedUi::reportName(ReportNameModel& model) {
  if (nameScript.empty()) return;
  auto step = std::move(nameScript.front());
  nameScript.pop_front();
  step(model);
}

void ScriptedUi::selectPrinter(PrinterModel& model) {
  if (printerScript.empty()) return;
  auto step = std::move(printerScript.front());
  printerScript.pop_front();
  step(model);
}

std::optional<ChosenFile> ScriptedUi::saveFileName(const FileDialogRequest& request) {
  saveRequests.push_back(request);
  int filterIndex = request.filterIndex;
  // A queued filter index is taken even when no file name is queued, so the two queues move
  // together, one entry per dialog.
  if (!saveFilterIndexes.empty()) {
    filterIndex = saveFilterIndexes.front();
    saveFilterIndexes.pop_front();
  }
  if (saveFiles.empty()) return std::nullopt;
  auto answer = saveFiles.front();
  saveFiles.pop_front();
  // A queued empty optional answers the same way as an empty queue: no file is chosen.
  if (!answer) return std::nullopt;
  return ChosenFile{*answer, filterIndex};
}

std::optional<std::string> ScriptedUi::openFileName(const FileDialogRequest& request) {
  openRequests.push_back(request);
  if (openFiles.empty()) return std::nullopt;
  auto answer = openFiles.front();
  openFiles.pop_front();
  return answer;
}

std::vector<std::string> ScriptedUi::texts() const {
  std::vector<std::string> out;
  for (const auto& m : messages) out.push_back(m.text);
  return out;
}

namespace {

class RecordingSurface : public PageSurface {
 public:
  // The surface holds the vector and an index rather than a reference to the element, because
  // later pushes onto pdfs can reallocate the vector.
  RecordingSurface(std::vector<RecordedPdf>& pdfs, size_t index) : pdfs_(pdfs), index_(index) {}
  // Text goes on the last page, and pages starts with one empty page, so text drawn before any
  // newPage lands on page 1.
  void text(const PageText& text) override { pdf().pages.back().push_back(text); }
  void rule(double, double, double, RuleKind) override { ++pdf().rules; }
  void box(double, double, double, double, std::uint32_t) override { ++pdf().boxes; }
  void line(double, double, double, double, std::uint32_t, double) override { ++pdf().lines; }
  void newPage() override { pdf().pages.emplace_back(); }
  Status finish() override {
    pdf().finished = true;
    // Finishing writes a short marker text at the path, so a file exists there, though it is no
    // real PDF.
    std::ofstream(pdf().path, std::ios::binary) << "%PDF-1.4 recorded\n";
    return Done{};
  }

 private:
  RecordedPdf& pdf() { return pdfs_[index_]; }
  std::vector<RecordedPdf>& pdfs_;
  size_t index_;
};

}  // namespace

std::unique_ptr<PageSurface> ScriptedUi::openPdf(const std::string& path,
                                                 const PageFormat& format) {
  // With pdfCannotOpen set, no record is made and a null surface is returned.
  if (pdfCannotOpen) return nullptr;
  // Each record starts with one empty page, zero counts and finished false.
  pdfs.push_back({path, format, {{}}, 0, 0, false});
  return std::make_unique<RecordingSurface>(pdfs, pdfs.size() - 1);
}

}  // namespace tallis
