#pragma once
// The report's workbook: started with the report's page setup, saved with the user's consent
// before anything is replaced.
#include <filesystem>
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
  bool ExcelStarted = false;
};

// A new workbook whose sheets print landscape at 80%, one page wide.
void StartWorkbook(SpreadsheetOutput& output);

std::string ReplaceFileQuestion(const std::filesystem::path& target);

// Saves as folder + name. Asks before replacing an existing file; a declined replace or a failed
// save is reported under "Saving Excel file" and clears the ExcelFile setting. True when saved.
bool SaveWorkbook(SpreadsheetOutput& output, AppState& state, Ui& ui, const std::string& folder,
                  const std::string& name);

}  // namespace tallis
