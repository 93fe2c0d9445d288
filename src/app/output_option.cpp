/*
 * Turns a report's --output, --pdf, --replace and --transactions options into an OutputTarget, and
 * checks --output first. OutputUsageProblem rejects a folder as the output before any work is
 * done. OutputOfOptions picks the path and copies the flags into the target. MakeOutputFolder
 * makes the target's folder when the report is written. DefaultOutputName gives the file name used
 * when --output is absent.
 */
#include "app/output_option.h"

#include <filesystem>

#include "models/output_file.h"
#include "platform/file_routines.h"
#include "platform/files.h"

namespace tallis {

std::string OutputUsageProblem(const ReportOptions& o) {
  if (o.output.empty()) return {};
  const std::string& given = o.output;
  // last is what follows the final separator. "out/" gives an empty last, and "out" gives "out".
  const auto cut = given.find_last_of(kSeparators);
  const std::string last = cut == std::string::npos ? given : given.substr(cut + 1);
  std::error_code ec;
  if (last.empty() || last == "." || last == ".." ||
      std::filesystem::is_directory(PathFromUtf8(given), ec)) {
    std::string folder = given;
    // A separator is added only when the given path does not already end in one. An existing
    // folder "out" suggests "out/Report", while "out/" suggests "out/Report" too.
    if (!last.empty()) folder += kSeparator;
    return "--output names a folder (" + given + "), not the report's file: add its name, e.g. " +
           folder + "Report";
  }
  return {};
}

OutputTarget OutputOfOptions(const ReportOptions& o, const std::string& settingsFolder,
                             const std::string& defaultName, int excelVersion) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path path;
  if (!o.output.empty()) {
    path = fs::absolute(PathFromUtf8(o.output), ec);
  } else {
    // The settings' folder is used only when it is named and can be written; otherwise the current
    // folder is used.
    const bool settingsFolderUsable = !settingsFolder.empty() && FolderWritable(settingsFolder);
    const fs::path folder =
        settingsFolderUsable ? PathFromUtf8(settingsFolder) : fs::current_path(ec);
    path = folder / PathFromUtf8(defaultName);
  }
  OutputTarget target =
      OutputTargetOfPath(Utf8OfPath(path.make_preferred()),
                         o.pdf ? OutputKind::Pdf : OutputKind::Workbook, excelVersion);
  // Without --replace an existing file is kept.
  target.existing = o.replace ? WhenFileExists::Replace : WhenFileExists::Keep;
  target.withTransactions = o.transactions;
  return target;
}

std::optional<std::string> MakeOutputFolder(const OutputTarget& target) {
  namespace fs = std::filesystem;
  const fs::path folder = PathFromUtf8(target.folder);
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return std::nullopt;
  fs::create_directories(folder, ec);
  // Made by another run meanwhile is as good as made.
  std::error_code there;
  // A folder that now exists counts as made, even when create_directories reported an error
  // because another run made it first.
  if (!ec || fs::is_directory(folder, there)) return std::nullopt;
  return "the folder " + target.folder + " for the report cannot be made (" + ec.message() + ")";
}

std::string DefaultOutputName(ReportKind kind, const std::string& year) {
  // Any kind other than Trading or Budget takes "Consolidated-". Trading and year "2027" give
  // "Trading-2027".
  const char* prefix = kind == ReportKind::Trading  ? "Trading-"
                       : kind == ReportKind::Budget ? "Budget-"
                                                    : "Consolidated-";
  return prefix + year;
}

}  // namespace tallis
