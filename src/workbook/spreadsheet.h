#pragma once
// The report's workbook: started with the report's page setup, saved with the user's consent
// before anything is replaced.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/report_request.h"
#include "workbook/workbook_writer.h"

namespace tallis {

class Ui;

inline constexpr const char* kSavingExcelTitle = "Saving Excel file";
inline constexpr const char* kOpeningExcelTitle = "Opening Excel file";
inline constexpr const char* kSaveCancelledText = "Excel file Save has been cancelled";
inline constexpr const char* kExcelAlreadyOpenText = "Excel file is already open";

// A new report workbook whose sheets print landscape at 80%, one page wide.
std::unique_ptr<WorkbookWriter> NewReportWorkbook();

// "A file named 'R.XLSX' already exists in /reports", and the question a window adds to it.
std::string FileExistsText(const std::filesystem::path& target);
std::string ReplaceFileQuestion(const std::filesystem::path& target);

// What the user is told while the output is written as one kind of file.
struct OutputSaveTexts {
  std::string title;      // the messages' title
  std::string cancelled;  // a replace declined
  std::string failed;     // "the workbook could not be saved as"
};
// The warning that names the texts written changed; empty when none was.
std::string ChangedTextsNote(const std::vector<ChangedText>& changed);
// The note that names the sheet names cut or changed, and what they became; empty when none.
std::string RenamedSheetsNote(const std::vector<RenamedSheet>& renamed);

// Writes `workbook` to `target` with `write` (empty on success, else why not), replacing an
// existing file only as `existing` says (asking the user for Ask) and telling what went wrong.
// True when written.
using OutputWriter =
    std::function<std::string(const WorkbookWriter&, const std::filesystem::path&)>;
bool SaveOutput(const WorkbookWriter& workbook, Ui& ui, const std::filesystem::path& target,
                WhenFileExists existing, const OutputSaveTexts& texts, const OutputWriter& write);

// Saves the workbook at `target`; a declined replace or a failed save is reported under "Saving
// Excel file". True when saved.
bool SaveWorkbook(const WorkbookWriter& workbook, Ui& ui, const std::filesystem::path& target,
                  WhenFileExists existing);

}  // namespace tallis
