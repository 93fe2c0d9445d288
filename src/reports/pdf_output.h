#pragma once
// A report's workbook written as a PDF of its printed pages instead of being saved, with the same
// care as the workbook's save: the user is asked before a file is replaced, and the new file is
// written beside the target and renamed over it only once complete.
#include <string>

#include "platform/date.h"
#include "workbook/spreadsheet.h"

namespace tallis {

class Ui;

inline constexpr const char* kSavingPdfTitle = "Saving PDF file";
inline constexpr const char* kPdfCancelledText = "PDF file Save has been cancelled";

// Writes the workbook's pages at `target`. A declined replace or a failed write is reported
// under "Saving PDF file". True when written. `printedDate` is the date the footers print.
bool SavePdf(const WorkbookWriter& workbook, Ui& ui, const std::filesystem::path& target,
             WhenFileExists existing, const std::string& printedDate);

// The workbook's pages into `target`; an empty string on success, else what went wrong.
std::string WritePdf(const WorkbookWriter& workbook, Ui& ui, const std::filesystem::path& target,
                     const std::string& printedDate);

}  // namespace tallis
