#include "workbook/spreadsheet.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "data/open_connection.h"

namespace tallis {

void StartWorkbook(SpreadsheetOutput& output) {
  output.ExcelStarted = false;
  output.ExcelWorkbook = std::make_unique<WorkbookWriter>();
  PageSetup page;
  page.landscape = true;
  page.zoom = 80;
  page.fitPagesWide = 1;
  output.ExcelWorkbook->setDefaultPageSetup(page);
  output.ExcelWorkbook->setPageSetup(page);
  output.ExcelStarted = true;
}

std::string ReplaceFileQuestion(const std::filesystem::path& target) {
  return "A file named '" + target.filename().string() + "' already exists in " +
         target.parent_path().string() + ".\r\n\r\nDo you want to replace it?";
}

bool SaveWorkbook(SpreadsheetOutput& output, AppState& state, Ui& ui, const std::string& folder,
                  const std::string& name) {
  bool saved = false;
  // The folder text is used as stored, directly followed by the name.
  const std::filesystem::path target = folder + name;
  std::error_code ec;
  if (!output.ExcelWorkbook) {
    ui.message(std::string(kErrorOccurredText) + "there is no workbook to save", kSavingExcelTitle);
  } else if (std::filesystem::exists(target, ec) &&
             ui.message(ReplaceFileQuestion(target), kSavingExcelTitle, Buttons::YesNo,
                        Icon::Exclamation) != Answer::Yes) {
    ui.message(kSaveCancelledText, kSavingExcelTitle);
  } else if (std::string why = output.ExcelWorkbook->save(target); !why.empty()) {
    ui.message(std::string(kErrorOccurredText) + "the workbook could not be saved as " +
                   target.string() + ": " + why,
               kSavingExcelTitle);
  } else {
    saved = true;
  }
  if (!saved) state.settings.ExcelFile = 0;
  output.ExcelWorkbook.reset();
  output.ExcelStarted = false;
  return saved;
}

}  // namespace tallis
