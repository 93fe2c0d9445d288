#pragma once
// The report's workbook: started with the report's page setup, saved with the user's consent
// before anything is replaced.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "workbook/workbook_writer.h"

namespace tallis {

struct AppState;
class Ui;

inline constexpr const char* kSavingExcelTitle = "Saving Excel file";
inline constexpr const char* kOpeningExcelTitle = "Opening Excel file";
inline constexpr const char* kSaveCancelledText = "Excel file Save has been cancelled";
inline constexpr const char* kExcelAlreadyOpenText = "Excel file is already open";

struct SpreadsheetOutput {
  std::unique_ptr<WorkbookWriter> ExcelWorkbook;
};

// A new workbook whose sheets print landscape at 80%, one page wide.
void StartWorkbook(SpreadsheetOutput& output);

std::string ReplaceFileQuestion(const std::filesystem::path& target);

// What the user is told while the output is written as one kind of file.
struct OutputSaveTexts {
  std::string title;      // the messages' title
  std::string cancelled;  // a replace declined
  std::string nothing;    // no output to write
  std::string failed;     // "the workbook could not be saved as"
};
// The warning that names the texts written changed; empty when none was.
std::string ChangedTextsNote(const std::vector<ChangedText>& changed);

// Writes the output to `target` with `write` (empty on success, else why not), asking before
// replacing an existing file and telling what went wrong; the output is dropped either way. True
// when written.
bool SaveOutput(
    SpreadsheetOutput& output, Ui& ui, const std::filesystem::path& target,
    const OutputSaveTexts& texts,
    const std::function<std::string(const WorkbookWriter&, const std::filesystem::path&)>& write);

// Saves as folder + name. Asks before replacing an existing file; a declined replace or a failed
// save is reported under "Saving Excel file" and clears the ExcelFile setting. True when saved.
bool SaveWorkbook(SpreadsheetOutput& output, AppState& state, Ui& ui, const std::string& folder,
                  const std::string& name);

}  // namespace tallis
