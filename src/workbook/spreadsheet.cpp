#include "workbook/spreadsheet.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "data/open_connection.h"

namespace tallis {

void StartWorkbook(SpreadsheetOutput& output) {
  output.ExcelWorkbook = std::make_unique<WorkbookWriter>();
  PageSetup page;
  page.landscape = true;
  page.zoom = 80;
  page.fitPagesWide = 1;
  output.ExcelWorkbook->setDefaultPageSetup(page);
  output.ExcelWorkbook->setPageSetup(page);
}

std::string ReplaceFileQuestion(const std::filesystem::path& target) {
  return "A file named '" + target.filename().string() + "' already exists in " +
         target.parent_path().string() + ".\r\n\r\nDo you want to replace it?";
}

std::string ChangedTextsNote(const std::vector<ChangedText>& changed) {
  if (changed.empty()) return {};
  constexpr size_t kShown = 5;
  std::string note =
      "Some texts held characters that a workbook cannot hold, which were written as U+FFFD: ";
  for (size_t i = 0; i < changed.size() && i < kShown; ++i)
    note += (i ? "; \"" : "\"") + changed[i].original + "\" (" + changed[i].where + ")";
  if (changed.size() > kShown) note += "; and " + std::to_string(changed.size() - kShown) + " more";
  return note + ".";
}

bool SaveOutput(
    SpreadsheetOutput& output, Ui& ui, const std::filesystem::path& target,
    const OutputSaveTexts& texts,
    const std::function<std::string(const WorkbookWriter&, const std::filesystem::path&)>& write) {
  bool saved = false;
  std::error_code ec;
  if (!output.ExcelWorkbook) {
    ui.message(std::string(kErrorOccurredText) + texts.nothing, texts.title);
  } else if (std::filesystem::exists(target, ec) &&
             ui.message(ReplaceFileQuestion(target), texts.title, Buttons::YesNo,
                        Icon::Exclamation) != Answer::Yes) {
    ui.message(texts.cancelled, texts.title);
  } else if (std::string why = write(*output.ExcelWorkbook, target); !why.empty()) {
    ui.message(std::string(kErrorOccurredText) + texts.failed + " " + target.string() + ": " + why,
               texts.title);
  } else {
    saved = true;
    if (const std::string note = ChangedTextsNote(output.ExcelWorkbook->changedTexts());
        !note.empty())
      ui.message(note, texts.title, Buttons::Ok, Icon::Exclamation);
  }
  output.ExcelWorkbook.reset();
  return saved;
}

bool SaveWorkbook(SpreadsheetOutput& output, AppState& state, Ui& ui, const std::string& folder,
                  const std::string& name) {
  // The folder text is used as stored, directly followed by the name.
  const bool saved =
      SaveOutput(output, ui, folder + name,
                 {kSavingExcelTitle, kSaveCancelledText, "there is no workbook to save",
                  "the workbook could not be saved as"},
                 [](const WorkbookWriter& workbook, const std::filesystem::path& target) {
                   return workbook.save(target);
                 });
  if (!saved) state.settings.ExcelFile = 0;
  return saved;
}

}  // namespace tallis
