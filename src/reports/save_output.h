#pragma once
// A report's output written at its target, workbook or PDF, with the user's consent before
// anything is replaced, and what went wrong told under the kind's title.
#include <filesystem>
#include <functional>
#include <string>

#include "core/report_request.h"
#include "platform/result.h"
#include "print/pdf_output.h"
#include "xlsx/workbook_writer.h"

namespace tallis {

class Ui;

inline constexpr const char* kSavingExcelTitle = "Saving Excel file";
inline constexpr const char* kSaveCancelledText = "Excel file Save has been cancelled";
inline constexpr const char* kSavingPdfTitle = "Saving PDF file";
inline constexpr const char* kPdfCancelledText = "PDF file Save has been cancelled";

// "A file named 'R.XLSX' already exists in /reports", and the question a window adds to it.
std::string FileExistsText(const std::filesystem::path& target);
std::string ReplaceFileQuestion(const std::filesystem::path& target);

// What the user is told while the output is written as one kind of file.
struct OutputSaveTexts {
  std::string title;      // the messages' title
  std::string cancelled;  // a replace declined
  std::string failed;     // "the workbook could not be saved as"
};

// Writes `workbook` to `target` with `write`, replacing an existing file only as `existing` says
// (asking the user for Ask) and telling the user what went wrong. Fails Declined when a replace
// is refused, else with the message shown.
using OutputWriter = std::function<Status(const WorkbookWriter&, const std::filesystem::path&)>;
Status SaveOutput(const WorkbookWriter& workbook, Ui& ui, const std::filesystem::path& target,
                  WhenFileExists existing, const OutputSaveTexts& texts, const OutputWriter& write);

// Saves the workbook at `target`; a declined replace or a failed save is reported under "Saving
// Excel file".
Status SaveWorkbook(const WorkbookWriter& workbook, Ui& ui, const std::filesystem::path& target,
                    WhenFileExists existing);

// Writes the workbook's pages at `target`. A declined replace or a failed write is reported
// under "Saving PDF file". `printedDate` is the date the footers print.
Status SavePdf(const WorkbookWriter& workbook, Ui& ui, const std::filesystem::path& target,
               WhenFileExists existing, const std::string& printedDate);

// The surfaces `ui` opens for PDFs.
PdfSurfaceOpener SurfaceOpener(Ui& ui);

}  // namespace tallis
