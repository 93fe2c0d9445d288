#pragma once
// The one way the program talks to its user. The program implements it with Qt windows, the
// tests with a script, the headless runner with the terminal.
#include <memory>
#include <optional>
#include <string>

namespace tallis {

class ReportOptionsModel;
class ReportNameModel;
class PrinterModel;
class PageSurface;
struct PageFormat;

enum class Buttons { Ok, OkCancel, YesNo };
enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No };

// A question the program puts to its user. A window shows its text and title; the command line
// answers it by kind from its options.
enum class QuestionKind { ReplaceFile, UseOwnDateFormat };
struct Question {
  QuestionKind kind;
  std::string subject;  // the file's full path, or the locale's short date format
  std::string text, title;
  Icon icon = Icon::None;
};

struct FileDialogRequest {
  std::string title;
  std::string initialFolder;  // empty: the dialog's own choice
  std::string initialName;
  std::string filter;  // "Excel files (*.XLSX)|*.XLSX|All files (*.*)|*.*"
  int filterIndex = 1;
};
// A file chosen in a save dialog, and the type it was chosen as (from 1, as filterIndex).
struct ChosenFile {
  std::string path;
  int filterIndex = 1;
};

class Ui {
 public:
  virtual ~Ui() = default;

  virtual Answer message(const std::string& text, const std::string& title = {},
                         Buttons buttons = Buttons::Ok, Icon icon = Icon::None) = 0;

  // Yes or No to a question; the windows ask it in a message box.
  virtual bool ask(const Question& question) {
    return message(question.text, question.title, Buttons::YesNo, question.icon) == Answer::Yes;
  }
  // A question the request answered before it could be asked (the command line's --replace).
  virtual void answeredByRequest(const Question&, bool) {}

  // The Progress window: shown with a caption, driven by range and value, then hidden.
  virtual void progressShow() = 0;
  virtual void progressCaption(const std::string& caption) = 0;
  virtual void progressRange(long long minimum, long long maximum) = 0;
  virtual void progressValue(long long value) = 0;
  virtual void progressHide() = 0;

  // Modal dialogs of the reports. Each works on its model and leaves the answer there.
  virtual void reportOptions(ReportOptionsModel& model) = 0;
  virtual void reportName(ReportNameModel& model) = 0;
  virtual void selectPrinter(PrinterModel& model) = 0;

  // File dialogs: a full path (and the type chosen), or nothing when cancelled.
  virtual std::optional<ChosenFile> saveFileName(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> openFileName(const FileDialogRequest& request) = 0;

  // A PDF file being written at `path`, page by page; nothing when it cannot be opened.
  virtual std::unique_ptr<PageSurface> openPdf(const std::string& path,
                                               const PageFormat& format) = 0;

  // Opens a finished file in the program that the platform associates with it.
  virtual void openDocument(const std::string& path) = 0;
};

}  // namespace tallis
