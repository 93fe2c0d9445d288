#pragma once
// Choosing the output file of a report, and the open-file routine of the Report Options dialog.
#include <optional>
#include <string>

#include "core/report_request.h"
#include "core/report_result.h"

namespace tallis {

struct AppState;
struct Settings;
class Ui;

// What kind of file the open-file routine offers.
enum class FileKind { Workbook, Text, CompanyFile };

inline constexpr const char* kOutputFileTitle = "Output File";
inline constexpr const char* kFileNameTitle = "File name";
inline constexpr const char* kNoSpacesText = "Please use a file name with no spaces";
inline constexpr const char* kPdfFilter = "PDF files (*.PDF)|*.PDF";
// Offered after the others, so the specified types keep their places.
inline constexpr const char* kTransactionsFilter = "Excel files with transactions (*.XLSX)|*.XLSX";
inline constexpr const char* kNameNotValidText = "Sorry - File name is not valid";

std::string OutputFileWarningText();

// The name without a known extension at its end (.XLSX, .XLS, .PDF, .TXT, .CSV in any case);
// other dots are part of the name.
std::string WithoutKnownExtension(const std::string& name);

// A chosen path as a report's target: the folder (with its separator) and the name, whose
// extension becomes the kind's (.PDF, or .XLSX or .XLS as the spreadsheet version writes).
OutputTarget OutputTargetOfPath(const std::string& path, OutputKind kind, int excelVersion);

// Whether a report may be written under `name`; tells the user when it may not.
bool OutputNameAccepted(Ui& ui, const std::string& name, int excelVersion);

// The program's question for a report's output: the reminder to close the file, then the file
// dialog, starting from the last folder and name. A name ending in .PDF chooses a PDF of the
// printed pages. With `offerTransactions` and .xlsx workbooks, a last type "Excel files with
// transactions" asks for the drill-down sheets. Nothing when cancelled or the name does not pass.
std::optional<OutputTarget> AskOutputTarget(Ui& ui, const std::string& lastFolder,
                                            const std::string& lastName, int excelVersion,
                                            bool offerTransactions = false);

// What the settings remember of a report once it has run: its output, and the trading report's
// body font.
void RememberReport(Settings& settings, const ReportRequest& request, const ReportResult& result);

// The open-file routine: starts from folder/file and puts the chosen file back into them.
// False when cancelled, leaving both as they were.
bool ChooseExistingFile(AppState& state, Ui& ui, std::string& folder, std::string& file,
                        FileKind kind);

}  // namespace tallis
