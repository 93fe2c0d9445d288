/*
 * Asks the user where a report goes and stores the answer in the settings, and runs the open
 * dialog of the Report Options dialog. ChooseOutputFile calls PickOutputFile, which shows a
 * warning, then the save dialog, and returns a folder and a name with the extension of the format.
 * ChooseOutputFile then checks a copy of that name with ValidateFileName. OutputFilePath and
 * OutputFileName change only when both steps pass, so a cancelled or rejected choice leaves them
 * as they were.
 */
#include "reports/output_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/app_state.h"
#include "core/ui.h"
#include "platform/file_routines.h"
#include "platform/text_codec.h"

namespace tallis {

std::string OutputFileWarningText() {
  return "Please ensure that the file you select is not open at present (eg in Excel)\r\n\r\n" +
         std::string(40, ' ') + "Click OK to continue";
}

std::string WithoutKnownExtension(const std::string& name) {
  const std::string upper = UpperText(name);
  for (const char* extension : {".XLSX", ".XLS", ".PDF", ".TXT", ".CSV"})
    if (upper.ends_with(extension)) return name.substr(0, name.size() - std::strlen(extension));
  return name;
}

bool ChooseOutputFile(AppState& state, Ui& ui, FileKind format, FileKind* chosen) {
  std::string folder = state.settings.OutputFilePath;
  std::string name = state.settings.OutputFileName;
  bool answer = false;
  PickOutputFile(state, ui, folder, name, format, answer, chosen);
  if (!answer) return false;
  // The check runs on a copy because ValidateFileName upper-cases its argument; the stored name
  // keeps the user's case.
  std::string copy = name;
  ValidateFileName(state, ui, copy, state.FileNameOK);
  if (!state.FileNameOK) return false;
  state.settings.OutputFilePath = folder;
  state.settings.OutputFileName = name;
  // Choosing a file also turns printing off.
  state.settings.PrintToPrinter = 0;
  state.OutputToFile = true;
  return true;
}

void PickOutputFile(AppState& state, Ui& ui, std::string& folder, std::string& name,
                    FileKind format, bool& done, FileKind* kind) {
  done = false;
  if (kind) *kind = format;
  // Any answer but OK returns with `done` false and with `kind` already set to `format`.
  if (ui.message(OutputFileWarningText(), kOutputFileTitle, Buttons::OkCancel) != Answer::Ok)
    return;
  FileDialogRequest request;
  request.title = "Save report as";
  // An empty or unwritable folder lets the dialog open at its own default, and the remembered name
  // is then not offered either.
  const bool folderAccepted = !folder.empty() && FolderWritable(folder);
  if (folderAccepted) request.initialFolder = folder;
  if (!name.empty()) request.initialName = folderAccepted ? name : "";
  if (format == FileKind::Workbook) {
    // ExcelFile and FieldSeparator are set before the dialog opens, so they keep these values even
    // when the dialog is cancelled.
    state.settings.ExcelFile = -1;
    state.FieldSeparator.clear();
    request.filter = std::string(state.ExcelVersion == 2007 ? "Excel files (*.XLSX)|*.XLSX"
                                                            : "Excel files (*.XLS)|*.XLS");
  } else {
    state.FieldSeparator.assign(1, '\t');
    state.settings.ExcelFile = 0;
    request.filter = "Text files (*.TXT)|*.TXT";
  }
  // A workbook can also be written as the PDF of its printed pages.
  const bool pdfOffered = format == FileKind::Workbook;
  if (pdfOffered) request.filter += std::string("|") + kPdfFilter;
  request.filter += "|All files (*.*)|*.*";
  // The filter index counts from 1. A workbook offers Excel, PDF and All files, so a name
  // containing "CSV" picks 3 (All files) and a name ending ".PDF" picks 2. A text report offers
  // Text and All files, so "CSV" picks 2.
  request.filterIndex = UpperText(name).find("CSV") != std::string::npos  ? (pdfOffered ? 3 : 2)
                        : pdfOffered && UpperText(name).ends_with(".PDF") ? 2
                                                                          : 1;

  auto chosen = ui.saveFileName(request);
  if (!chosen) return;
  std::string newName = *chosen;
  // When the path has no separator, `folder` keeps its old value and the whole answer is the name.
  const auto last = chosen->rfind(kSeparator);
  if (last != std::string::npos) {
    folder = chosen->substr(0, last + 1);
    newName = chosen->substr(last + 1);
  }
  // PDF is honoured only for a workbook. For a text report, "Report.pdf" loses its ".pdf" and
  // becomes "REPORT.TXT"-style "Report.TXT".
  const bool pdf = pdfOffered && UpperText(newName).ends_with(".PDF");
  newName = WithoutKnownExtension(newName);
  if (pdf) {
    newName += ".PDF";
    if (kind) *kind = FileKind::Pdf;
  } else if (format == FileKind::Workbook) {
    if (state.ExcelVersion == 2003) newName += ".XLS";
    if (state.ExcelVersion == 2007) newName += ".XLSX";
  } else {
    newName += ".TXT";
  }
  name = newName;
  done = true;
}

void ValidateFileName(AppState& state, Ui& ui, std::string& name, bool& valid) {
  // Dots may part the name ("Budget.2027-08.XLSX"); the extension is what follows the last.
  valid = true;
  // The name is upper-cased in place, and only A-Z, 0-9, '.' and '-' pass the loop, so a space
  // already fails here.
  name = UpperText(name);
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-')) valid = false;
  const bool longExtension =
      state.ExcelVersion == 2007 && name.size() >= 5 && name.substr(name.size() - 5) == ".XLSX";
  // Under ExcelVersion 2007, "REPORT.XLSX" may have a 4-character extension. Under any other
  // version the same name fails, since 4 > 3.
  const size_t allowed = longExtension ? 4 : 3;
  if (auto dot = name.rfind('.'); dot != std::string::npos && name.size() - dot - 1 > allowed)
    valid = false;
  // For workbook output, a space shows the no-spaces message in place of the general one, and the
  // function returns.
  if (state.OutputIsWorkbook && name.find(' ') != std::string::npos) {
    ui.message(kNoSpacesText, kFileNameTitle);
    valid = false;
    return;
  }
  if (!valid) ui.message(kNameNotValidText, kFileNameTitle);
}

bool ChooseExistingFile(AppState& state, Ui& ui, std::string& folderSetting,
                        std::string& fileSetting, FileKind kind) {
  FileDialogRequest request;
  request.title = "Open";
  // A folder remembered from the last open (NewPath) is preferred to the setting.
  const std::string start = state.NewPath.empty() ? folderSetting : state.NewPath;
  if (!start.empty() && FolderWritable(start)) request.initialFolder = start;
  // The remembered file name is offered only when that file can be read.
  if (FileReadable(folderSetting + fileSetting)) request.initialName = fileSetting;
  if (kind == FileKind::CompanyFile) {
    request.filter = "MYOB files(*.DAT)|*.DAT|MYOB PLus(*.PLS)|*.PLS";
    // A setting that names a .PLS file preselects the second filter.
    if (fileSetting.find("PLS") != std::string::npos) request.filterIndex = 2;
  } else if (kind == FileKind::Text) {
    request.filter = "Report files(*.TXT)|*.TXT";
  } else {
    request.filter =
        state.ExcelVersion == 2007 ? "Excel files (*.XLSX)|*.XLSX" : "Report files(*.XLS)|*.XLS";
  }
  request.filter += "|All files (*.*)|*.*";
  auto chosen = ui.openFileName(request);
  if (!chosen) return false;
  // If the path cannot be split, the settings are left unchanged, but NewPath is still updated and
  // the call still answers true.
  if (const auto parts = SplitPath(*chosen)) {
    folderSetting = parts->folder;
    fileSetting = parts->name;
  }
  state.NewPath = folderSetting;
  return true;
}

}  // namespace tallis
