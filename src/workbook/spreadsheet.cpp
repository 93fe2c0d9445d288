/*
 * Builds the report's workbook and saves it, letting the user decide about any file already at the
 * target. SaveOutput is the common save path. It checks for an existing file and gets permission
 * through MayReplace. It then runs the given writer and turns a failure, a declined replace or the
 * workbook's records of changed texts and renamed sheets into messages on the Ui. SaveWorkbook is
 * that path with WorkbookWriter::save as the writer and the Excel save texts.
 */
#include "workbook/spreadsheet.h"

#include "core/ui.h"
#include "data/open_connection.h"
#include "platform/files.h"
#include "platform/text_codec.h"

namespace tallis {

std::unique_ptr<WorkbookWriter> NewReportWorkbook() {
  auto workbook = std::make_unique<WorkbookWriter>();
  PageSetup page;
  page.landscape = true;
  page.zoom = 80;
  page.fitPagesWide = 1;
  // Both calls are needed: the default reaches sheets that addSheet adds later, while the first
  // sheet, made by the constructor, gets the setup only from setPageSetup.
  workbook->setDefaultPageSetup(page);
  workbook->setPageSetup(page);
  return workbook;
}

std::string FileExistsText(const std::filesystem::path& target) {
  return "A file named '" + Utf8OfPath(target.filename()) + "' already exists in " +
         Utf8OfPath(target.parent_path());
}

std::string ReplaceFileQuestion(const std::filesystem::path& target) {
  return FileExistsText(target) + ".\r\n\r\nDo you want to replace it?";
}

std::string ChangedTextsNote(const std::vector<ChangedText>& changed) {
  if (changed.empty()) return {};
  constexpr size_t kShown = 5;
  std::string note =
      "Some texts held characters that a workbook cannot hold, which were written as U+FFFD: ";
  // At most kShown entries are listed, so with 7 changed texts the note quotes the first 5 and
  // ends "; and 2 more."
  for (size_t i = 0; i < changed.size() && i < kShown; ++i)
    note += (i ? "; \"" : "\"") + changed[i].original + "\" (" + changed[i].where + ")";
  if (changed.size() > kShown) note += "; and " + std::to_string(changed.size() - kShown) + " more";
  return note + ".";
}

std::string RenamedSheetsNote(const std::vector<RenamedSheet>& renamed) {
  if (renamed.empty()) return {};
  constexpr size_t kShown = 5;
  std::string note = "Some sheet names were cut or changed to fit a workbook's rules: ";
  for (size_t i = 0; i < renamed.size() && i < kShown; ++i)
    note += (i ? "; \"" : "\"") + renamed[i].original + "\" is named \"" +
            VisibleText(renamed[i].written) + "\"";
  if (renamed.size() > kShown) note += "; and " + std::to_string(renamed.size() - kShown) + " more";
  return note + ".";
}

namespace {

// Whether an existing target may be replaced: the user's answer, or the request's.
bool MayReplace(Ui& ui, const std::filesystem::path& target, WhenFileExists existing,
                const std::string& title) {
  // The question is built even when no one is asked, so the Ui can record it together with the
  // answer the request gave.
  const Question question{QuestionKind::ReplaceFile, Utf8OfPath(target),
                          ReplaceFileQuestion(target), title, Icon::Exclamation};
  if (existing == WhenFileExists::Ask) return ui.ask(question);
  const bool replace = existing == WhenFileExists::Replace;
  ui.answeredByRequest(question, replace);
  return replace;
}

}  // namespace

bool SaveOutput(const WorkbookWriter& workbook, Ui& ui, const std::filesystem::path& target,
                WhenFileExists existing, const OutputSaveTexts& texts, const OutputWriter& write) {
  std::error_code ec;
  // An error while checking counts as no file, since exists returns false with ec set; the writer
  // then meets any real problem and reports it.
  if (std::filesystem::exists(target, ec) && !MayReplace(ui, target, existing, texts.title)) {
    ui.message(texts.cancelled, texts.title);
    return false;
  }
  if (std::string why = write(workbook, target); !why.empty()) {
    ui.message(
        std::string(kErrorOccurredText) + texts.failed + " " + Utf8OfPath(target) + ": " + why,
        texts.title);
    return false;
  }
  // Notes are shown only after a successful write, each as a warning of its own.
  for (const std::string& note :
       {ChangedTextsNote(workbook.changedTexts()), RenamedSheetsNote(workbook.renamedSheets())})
    if (!note.empty()) ui.message(note, texts.title, Buttons::Ok, Icon::Exclamation);
  return true;
}

bool SaveWorkbook(const WorkbookWriter& workbook, Ui& ui, const std::filesystem::path& target,
                  WhenFileExists existing) {
  return SaveOutput(
      workbook, ui, target, existing,
      {kSavingExcelTitle, kSaveCancelledText, "the workbook could not be saved as"},
      [](const WorkbookWriter& w, const std::filesystem::path& path) { return w.save(path); });
}

}  // namespace tallis
