#pragma once
// A Ui that answers from a script and records what it was asked: for tests.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/page_surface.h"
#include "core/ui.h"

namespace tallis {

struct RecordedMessage {
  std::string text;
  std::string title;
  Buttons buttons;
  Icon icon;
  Answer answer;
};

// What was drawn into one PDF file: the texts of each page, in drawing order.
struct RecordedPdf {
  std::string path;
  PageFormat format;
  std::vector<std::vector<PageText>> pages;
  int rules = 0;
  int boxes = 0;
  int lines = 0;
  bool finished = false;
};

class ScriptedUi : public Ui {
 public:
  // Answers for the next message boxes, in order. Without one, OK boxes answer Ok, OK/Cancel
  // boxes Ok and Yes/No boxes No.
  std::deque<Answer> answers;
  std::deque<std::function<void(ReportOptionsModel&)>> optionsScript;
  std::deque<std::function<void(ReportNameModel&)>> nameScript;
  std::deque<std::function<void(PrinterModel&)>> printerScript;
  std::deque<std::optional<std::string>> saveFiles;
  // The type each save dialog is left on; the one offered when none is given.
  std::deque<int> saveFilterIndexes;
  std::deque<std::optional<std::string>> openFiles;

  std::vector<RecordedMessage> messages;
  std::vector<FileDialogRequest> saveRequests;
  std::vector<FileDialogRequest> openRequests;
  std::vector<std::string> captions;
  std::vector<std::string> openedDocuments;
  // PDF files drawn; their surfaces write a stand-in file when finished.
  std::vector<RecordedPdf> pdfs;
  bool pdfCannotOpen = false;
  long long progressMaximum = 0;
  long long progressLast = 0;
  bool progressVisible = false;

  Answer message(const std::string& text, const std::string& title, Buttons buttons,
                 Icon icon) override;
  void progressShow() override { progressVisible = true; }
  void progressCaption(const std::string& caption) override { captions.push_back(caption); }
  void progressRange(long long, long long maximum) override { progressMaximum = maximum; }
  void progressValue(long long value) override { progressLast = value; }
  void progressHide() override { progressVisible = false; }
  void reportOptions(ReportOptionsModel& model) override;
  void reportName(ReportNameModel& model) override;
  void selectPrinter(PrinterModel& model) override;
  std::optional<ChosenFile> saveFileName(const FileDialogRequest& request) override;
  std::optional<std::string> openFileName(const FileDialogRequest& request) override;
  std::unique_ptr<PageSurface> openPdf(const std::string& path, const PageFormat& format) override;
  void openDocument(const std::string& path) override { openedDocuments.push_back(path); }

  // Texts of every message shown, in order.
  std::vector<std::string> texts() const;
};

}  // namespace tallis
