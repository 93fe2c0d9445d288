#pragma once
// The Printer Selection dialog's rules.
#include <optional>
#include <string>
#include <vector>

namespace tallis {

struct AppState;
class Ui;

inline constexpr const char* kNoPrintersText =
    "Sorry, no printers available.  Please install a printer and try again.";

class PrinterModel {
 public:
  explicit PrinterModel(AppState& state) : state_(state) {}

  // Fills the list from the installed printers (nothing when listing failed) and picks the entry
  // to select: the last answer, else the default printer, else the first.
  void open(Ui& ui, const std::optional<std::vector<std::string>>& installed,
            const std::string& defaultPrinter);
  void ok();
  void cancel();

  std::vector<std::string> printers;
  int selected = 0;

 private:
  AppState& state_;
};

// The first printer whose device name equals `name`, as an index into `printers`; -1 for none.
int FirstPrinterNamed(const std::vector<std::string>& printers, const std::string& name);

class ReportNameModel {
 public:
  explicit ReportNameModel(AppState& state);
  std::string name;
  bool agreed = false;
  // OK, or Enter in the text box: the text as typed becomes the name.
  void ok();
  void cancel() { agreed = false; }

 private:
  AppState& state_;
};

}  // namespace tallis
