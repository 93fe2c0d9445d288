/*
 * Models for the Printer Selection dialog and the consolidated report-name dialog, both reading
 * and writing AppState. The printer model stores its selection in SelectedPrinterName on OK and
 * clears it on Cancel. The name model writes ConsolidatedName on OK. open must run before ok,
 * because ok reads the list that open fills.
 */
#include "models/printer_model.h"

#include "core/app_state.h"
#include "core/ui.h"

namespace tallis {

void PrinterModel::open(Ui& ui, const std::optional<std::vector<std::string>>& installed,
                        const std::string& defaultPrinter) {
  printers.clear();
  selected = 0;
  if (!installed || installed->empty()) {
    ui.message(kNoPrintersText, {}, Buttons::Ok, Icon::Critical);
    return;
  }
  printers = *installed;
  const std::string wanted =
      state_.SelectedPrinterName.empty() ? defaultPrinter : state_.SelectedPrinterName;
  const int found = FirstPrinterNamed(printers, wanted);
  // A wanted name that is not in the list, including an empty one, selects the first entry.
  selected = found < 0 ? 0 : found;
}

void PrinterModel::ok() {
  // An index out of range, which includes -1 and an empty list after a failed listing, stores an
  // empty name.
  state_.SelectedPrinterName = selected >= 0 && static_cast<size_t>(selected) < printers.size()
                                   ? printers[static_cast<size_t>(selected)]
                                   : "";
}

void PrinterModel::cancel() {
  state_.SelectedPrinterName.clear();
}

int FirstPrinterNamed(const std::vector<std::string>& printers, const std::string& name) {
  for (size_t i = 0; i < printers.size(); ++i)
    if (printers[i] == name) return static_cast<int>(i);
  return -1;
}

ReportNameModel::ReportNameModel(AppState& state) : name(state.ConsolidatedName), state_(state) {}

void ReportNameModel::ok() {
  state_.ConsolidatedName = name;
  agreed = true;
}

}  // namespace tallis
