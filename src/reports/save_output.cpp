/*
 * Writes a report's workbook at a target path, as an Excel file or a PDF, through SaveOutput.
 * SaveOutput checks for an existing file, takes consent to replace it from the user or from the
 * request, runs the writer for that kind, and reports a failure under the kind's title.
 * SaveWorkbook and SavePdf differ only in their texts and their writer lambda; the PDF writer
 * opens its surfaces through the Ui via SurfaceOpener.
 */
#include "reports/save_output.h"

#include "core/ui.h"
#include "data/query.h"
#include "layout/report_workbook.h"
#include "platform/files.h"
#include "print/pdf_output.h"

namespace tallis {

std::string FileExistsText(const std::filesystem::path& target) {
  return "A file named '" + Utf8OfPath(target.filename()) + "' already exists in " +
         Utf8OfPath(target.parent_path());
}

std::string ReplaceFileQuestion(const std::filesystem::path& target) {
  return FileExistsText(target) + ".\r\n\r\nDo you want to replace it?";
}

namespace {

// Whether an existing target may be replaced: the user's answer, or the request's.
bool MayReplace(Ui& ui, const std::filesystem::path& target, WhenFileExists existing,
                const std::string& title) {
  // The question is built in both branches, so a replace settled by the request reaches the Ui
  // with the same text as one that is asked.
  const Question question{QuestionKind::ReplaceFile, Utf8OfPath(target),
                          ReplaceFileQuestion(target), title, Icon::Exclamation};
  if (existing == WhenFileExists::Ask) return ui.ask(question);
  // Any value other than Replace counts as a refusal.
  const bool replace = existing == WhenFileExists::Replace;
  ui.answeredByRequest(question, replace);
  return replace;
}

}  // namespace

Status SaveOutput(const WorkbookWriter& workbook, Ui& ui, const std::filesystem::path& target,
                  WhenFileExists existing, const OutputSaveTexts& texts,
                  const OutputWriter& write) {
  std::error_code ec;
  // With the error_code overload, a failure to check existence reads as false, so the write goes
  // ahead as if no file were there.
  if (std::filesystem::exists(target, ec) && !MayReplace(ui, target, existing, texts.title)) {
    ui.message(texts.cancelled, texts.title);
    // A refusal returns Declined so that callers can tell it apart from a failed write.
    return Failure(texts.cancelled, FailureKind::Declined);
  }
  if (Status written = write(workbook, target); !written) {
    // The same text is shown and returned: the fixed prefix, the kind's failed text, the path, and
    // the writer's own message.
    const std::string told = std::string(kErrorOccurredText) + texts.failed + " " +
                             Utf8OfPath(target) + ": " + written.failure().message();
    ui.message(told, texts.title);
    return Failure(told);
  }
  // Only after a successful write; each note is shown only when it is non-empty.
  for (const std::string& note :
       {ChangedTextsNote(workbook.changedTexts()), RenamedSheetsNote(workbook.renamedSheets())})
    if (!note.empty()) ui.message(note, texts.title, Buttons::Ok, Icon::Exclamation);
  return Done{};
}

Status SaveWorkbook(const WorkbookWriter& workbook, Ui& ui, const std::filesystem::path& target,
                    WhenFileExists existing) {
  return SaveOutput(
      workbook, ui, target, existing,
      {kSavingExcelTitle, kSaveCancelledText, "the workbook could not be saved as"},
      [](const WorkbookWriter& w, const std::filesystem::path& path) { return w.save(path); });
}

Status SavePdf(const WorkbookWriter& workbook, Ui& ui, const std::filesystem::path& target,
               WhenFileExists existing, const std::string& printedDate) {
  return SaveOutput(workbook, ui, target, existing,
                    {kSavingPdfTitle, kPdfCancelledText, "the PDF file could not be written as"},
                    [&](const WorkbookWriter& w, const std::filesystem::path& path) {
                      return WritePdf(w, SurfaceOpener(ui), path, printedDate);
                    });
}

PdfSurfaceOpener SurfaceOpener(Ui& ui) {
  // The opener keeps a reference to ui, so ui must outlive it.
  return
      [&ui](const std::string& path, const PageFormat& format) { return ui.openPdf(path, format); };
}

}  // namespace tallis
