#pragma once
// Choosing the output file of a report, and the open-file routine of the Report Options dialog.
#include <string>

namespace tallis {

struct AppState;
class Ui;

// What a report writes, and what kind of file the open-file routine offers.
enum class FileKind { Workbook, Text, CompanyFile, Pdf };

inline constexpr const char* kOutputFileTitle = "Output File";
inline constexpr const char* kFileNameTitle = "File name";
inline constexpr const char* kNoSpacesText = "Please use a file name with no spaces";
inline constexpr const char* kPdfFilter = "PDF files (*.PDF)|*.PDF";
inline constexpr const char* kNameNotValidText = "Sorry - File name is not valid";

std::string OutputFileWarningText();

// The name without a known extension at its end (.XLSX, .XLS, .PDF, .TXT, .CSV in any case);
// other dots are part of the name.
std::string WithoutKnownExtension(const std::string& name);

// Asks for the output file of `format`; true when a usable file was chosen,
// which is then in OutputFilePath and OutputFileName. A workbook may be chosen as a PDF of its
// printed pages instead (a name ending in .PDF); `chosen` then says Pdf.
bool ChooseOutputFile(AppState& state, Ui& ui, FileKind format, FileKind* chosen = nullptr);

// The dialog and the shaping of its answer; `done` says whether a file was picked.
void PickOutputFile(AppState& state, Ui& ui, std::string& folder, std::string& name,
                    FileKind format, bool& done, FileKind* kind = nullptr);

// Upper-cases `name` and checks it, telling the user when it does not pass.
void ValidateFileName(AppState& state, Ui& ui, std::string& name, bool& valid);

// The open-file routine: starts from folder/file and puts the chosen file back into them.
// False when cancelled, leaving both as they were.
bool ChooseExistingFile(AppState& state, Ui& ui, std::string& folder, std::string& file,
                        FileKind kind);

}  // namespace tallis
