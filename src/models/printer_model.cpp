#include "models/printer_model.h"

#include "core/app_state.h"
#include "core/ui.h"

namespace tallis {

void PrinterModel::open(Ui& ui, const std::optional<std::vector<std::string>>& printers,
                        const std::string& defaultPrinter) {
  lstPrinters.clear();
  selected = 0;
  if (!printers || printers->empty()) {
    ui.message(kNoPrintersText, {}, Buttons::Ok, Icon::Critical);
    return;
  }
  lstPrinters = *printers;
  const std::string wanted =
      state_.SelectedPrinterName.empty() ? defaultPrinter : state_.SelectedPrinterName;
  const int found = FirstPrinterNamed(lstPrinters, wanted);
  selected = found < 0 ? 0 : found;
}

void PrinterModel::ok() {
  state_.SelectedPrinterName = selected >= 0 && static_cast<size_t>(selected) < lstPrinters.size()
                                   ? lstPrinters[static_cast<size_t>(selected)]
                                   : "";
  Copies = 1;
  Cancelled = false;
}

void PrinterModel::cancel() {
  state_.SelectedPrinterName.clear();
  Cancelled = true;
}

int FirstPrinterNamed(const std::vector<std::string>& printers, const std::string& name) {
  for (size_t i = 0; i < printers.size(); ++i)
    if (printers[i] == name) return static_cast<int>(i);
  return -1;
}

ReportNameModel::ReportNameModel(AppState& state) : Text1(state.ConsolidatedName), state_(state) {}

void ReportNameModel::ok() {
  state_.ConsolidatedName = Text1;
  Agreed = true;
}

}  // namespace tallis
