#include "app/output_option.h"

#include <filesystem>

#include "platform/file_routines.h"
#include "platform/files.h"
#include "reports/output_file.h"

namespace tallis {

OutputTarget OutputOfOptions(const ReportOptions& o, const std::string& settingsFolder,
                             const std::string& defaultName, int excelVersion) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path path;
  if (!o.output.empty()) {
    path = fs::absolute(PathFromUtf8(o.output), ec);
    fs::create_directories(path.parent_path(), ec);
  } else {
    const bool settingsFolderUsable = !settingsFolder.empty() && FolderWritable(settingsFolder);
    const fs::path folder =
        settingsFolderUsable ? PathFromUtf8(settingsFolder) : fs::current_path(ec);
    fs::create_directories(folder, ec);
    path = folder / PathFromUtf8(defaultName);
  }
  OutputTarget target =
      OutputTargetOfPath(Utf8OfPath(path.make_preferred()),
                         o.pdf ? OutputKind::Pdf : OutputKind::Workbook, excelVersion);
  target.existing = o.replace ? WhenFileExists::Replace : WhenFileExists::Keep;
  target.withTransactions = o.transactions;
  return target;
}

std::string DefaultOutputName(ReportKind kind, const std::string& year) {
  const char* prefix = kind == ReportKind::Trading  ? "Trading-"
                       : kind == ReportKind::Budget ? "Budget-"
                                                    : "Consolidated-";
  return prefix + year;
}

}  // namespace tallis
