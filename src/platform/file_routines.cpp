/*
 * Wraps the file helpers for UTF-8 strings: tests for readability and writability, and splitting a
 * path at its last separator.
 */
#include "platform/file_routines.h"

#include "platform/files.h"

namespace tallis {

bool FileReadable(const std::string& path) {
  std::error_code ec;
  // An empty path or a folder is never readable. Otherwise the non-blocking open test decides, and
  // ec keeps is_directory from throwing.
  return !path.empty() && !std::filesystem::is_directory(PathFromUtf8(path), ec) &&
         CanOpenForReading(PathFromUtf8(path));
}

bool FolderWritable(const std::string& folder) {
  // An empty folder means the current one.
  return FolderIsWritable(folder.empty() ? std::filesystem::path(".") : PathFromUtf8(folder));
}

std::optional<FolderAndName> SplitPath(const std::string& full) {
  const auto last = full.find_last_of(kSeparators);
  if (last == std::string::npos) return std::nullopt;
  // /home/r/a.xls gives /home/r/ and a.xls; a trailing separator gives an empty name.
  return FolderAndName{full.substr(0, last + 1), full.substr(last + 1)};
}

}  // namespace tallis
