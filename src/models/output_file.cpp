/*
 * Turns the user's save-file choice into a report's output target, records what a finished report
 * leaves in the settings, and runs the open-file dialog used by the Report Options dialog.
 * AskOutputTarget shows the close-the-file reminder and builds the save dialog from the last
 * folder and name. It then passes the chosen path through OutputTargetOfPath, which splits the
 * folder from the name and sets the extension, and through OutputNameAccepted, which may reject
 * the name. RememberReport stores the target's folder and name so the next dialog starts there.
 * ChooseExistingFile shares state.NewPath with later calls as its starting folder.
 */
#include "models/output_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/app_state.h"
#include "core/settings.h"
#include "core/ui.h"
#include "platform/file_routines.h"
#include "platform/text_codec.h"

namespace tallis {

// Forty spaces indent the closing prompt, which sits on its own line after a blank one.
std::string OutputFileWarningText() {
  return "Please ensure that the file you select is not open at present (eg in Excel)\r\n\r\n" +
         std::string(40, ' ') + "Click OK to continue";
}

// The test is made on an upper-cased copy but the cut is made on the original, so "Sales.xlsx"
// becomes "Sales". Only one extension is removed, so "a.pdf.xlsx" gives "a.pdf".
std::string WithoutKnownExtension(const std::string& name) {
  const std::string upper = UpperText(name);
  for (const char* extension : {".XLSX", ".XLS", ".PDF", ".TXT", ".CSV"})
    if (upper.ends_with(extension)) return name.substr(0, name.size() - std::strlen(extension));
  return name;
}

OutputTarget OutputTargetOfPath(const std::string& path, OutputKind kind, int excelVersion) {
  OutputTarget target;
  target.kind = kind;
  target.name = path;
  // Without a separator the whole path is the name and the folder stays empty. Otherwise the
  // separator is kept at the end of the folder, so folder plus name rebuilds the path.
  if (const auto last = path.find_last_of(kSeparators); last != std::string::npos) {
    target.folder = path.substr(0, last + 1);
    target.name = path.substr(last + 1);
  }
  target.name = WithoutKnownExtension(target.name);
  // A PDF always ends in .PDF. A workbook gets .XLS or .XLSX only for versions 2003 and 2007; for
  // any other version it ends up with no extension, so "Sales.xlsx" with version 2010 becomes
  // "Sales".
  if (kind == OutputKind::Pdf)
    target.name += ".PDF";
  else if (excelVersion == 2003)
    target.name += ".XLS";
  else if (excelVersion == 2007)
    target.name += ".XLSX";
  return target;
}

bool OutputNameAccepted(Ui& ui, const std::string& name, int excelVersion) {
  // Dots may part the name ("Budget.2027-08.XLSX"); the extension is what follows the last.
  const std::string upper = UpperText(name);
  bool valid = true;
  for (char c : upper)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-')) valid = false;
  // The part after the last dot may have 3 characters, or 4 for .XLSX under version 2007:
  // "Budget.XLSX" passes with 2007 but fails with 2003. A name with no dot passes this check.
  const size_t allowed = excelVersion == 2007 && upper.ends_with(".XLSX") ? 4 : 3;
  if (auto dot = upper.rfind('.'); dot != std::string::npos && upper.size() - dot - 1 > allowed)
    valid = false;
  // A space is tested after the other checks but takes precedence: its own message is shown
  // instead of the general one.
  if (upper.find(' ') != std::string::npos) {
    ui.message(kNoSpacesText, kFileNameTitle);
    return false;
  }
  if (!valid) ui.message(kNameNotValidText, kFileNameTitle);
  return valid;
}

std::optional<OutputTarget> AskOutputTarget(Ui& ui, const std::string& lastFolder,
                                            const std::string& lastName, int excelVersion,
                                            bool offerTransactions) {
  if (ui.message(OutputFileWarningText(), kOutputFileTitle, Buttons::OkCancel) != Answer::Ok)
    return std::nullopt;
  FileDialogRequest request;
  request.title = "Save report as";
  const bool folderAccepted = !lastFolder.empty() && FolderWritable(lastFolder);
  if (folderAccepted) request.initialFolder = lastFolder;
  // A remembered name is offered only when the remembered folder is still usable; otherwise the
  // dialog starts with an empty name.
  if (!lastName.empty()) request.initialName = folderAccepted ? lastName : "";
  // A workbook can also be written as the PDF of its printed pages.
  request.filter = std::string(excelVersion == 2007 ? "Excel files (*.XLSX)|*.XLSX"
                                                    : "Excel files (*.XLS)|*.XLS") +
                   "|" + kPdfFilter + "|All files (*.*)|*.*";
  const bool transactionsOffered = offerTransactions && excelVersion == 2007;
  // The filter lists Excel (1), PDF (2) and All files (3), so the appended transactions type is
  // index 4.
  constexpr int kTransactionsFilterIndex = 4;
  if (transactionsOffered) request.filter += std::string("|") + kTransactionsFilter;
  const std::string upper = UpperText(lastName);
  // A last name containing CSV starts the dialog on All files, a .PDF name starts it on PDF, and
  // any other name starts it on the Excel type.
  request.filterIndex = upper.find("CSV") != std::string::npos ? 3
                        : upper.ends_with(".PDF")              ? 2
                                                               : 1;
  const auto chosen = ui.saveFileName(request);
  if (!chosen) return std::nullopt;
  // When the path has no separator, npos + 1 wraps to 0 and the whole path becomes the name.
  const std::string chosenName = chosen->path.substr(chosen->path.find_last_of(kSeparators) + 1);
  const bool pdf = UpperText(chosenName).ends_with(".PDF");
  OutputTarget target =
      OutputTargetOfPath(chosen->path, pdf ? OutputKind::Pdf : OutputKind::Workbook, excelVersion);
  // Choosing the transactions type but typing a .PDF name gives a PDF without transactions.
  target.withTransactions =
      transactionsOffered && !pdf && chosen->filterIndex == kTransactionsFilterIndex;
  if (!OutputNameAccepted(ui, target.name, excelVersion)) return std::nullopt;
  return target;
}

void RememberReport(Settings& settings, const ReportRequest& request, const ReportResult& result) {
  // A trading report run with no body font set stores 9, the same default that PageLengthsFor
  // uses.
  if (request.kind == ReportKind::Trading && settings.BodyFont == 0) settings.BodyFont = 9;
  const OutputTarget& target = request.output;
  settings.OutputFilePath = target.folder;
  settings.OutputFileName = target.name;
  settings.PrintToPrinter = 0;
  // The setting says the output is a workbook; a workbook that could not be saved clears it.
  const bool workbookFailed =
      target.kind == OutputKind::Workbook && result.stop == ReportStop::SaveFailed;
  // This stays -1 for every output, PDF included, except a workbook whose save failed, which
  // stores 0.
  settings.ExcelFile = workbookFailed ? 0 : -1;
}

bool ChooseExistingFile(AppState& state, Ui& ui, std::string& folderSetting,
                        std::string& fileSetting, FileKind kind) {
  FileDialogRequest request;
  request.title = "Open";
  // The folder last chosen in this run (state.NewPath) wins over the folder setting. The file name
  // is offered only when folder plus name is a readable file.
  const std::string start = state.NewPath.empty() ? folderSetting : state.NewPath;
  if (!start.empty() && FolderWritable(start)) request.initialFolder = start;
  if (FileReadable(folderSetting + fileSetting)) request.initialName = fileSetting;
  if (kind == FileKind::CompanyFile) {
    request.filter = "MYOB files(*.DAT)|*.DAT|MYOB PLus(*.PLS)|*.PLS";
    // A remembered name containing PLS opens the dialog on the second file type.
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
  // When SplitPath gives nothing, the settings keep their old values, the result is still true,
  // and NewPath takes the old folder.
  if (const auto parts = SplitPath(*chosen)) {
    folderSetting = parts->folder;
    fileSetting = parts->name;
  }
  state.NewPath = folderSetting;
  return true;
}

}  // namespace tallis
