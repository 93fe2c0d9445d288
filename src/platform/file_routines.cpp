#include "platform/file_routines.h"

#include <cstring>

#include "platform/files.h"

namespace tallis {

bool FileExistsVar(const std::string& path, bool& failed) {
  std::error_code ec;
  failed = path.empty() || std::filesystem::is_directory(PathFromUtf8(path), ec) ||
           !CanOpenForReading(PathFromUtf8(path));
  return !failed;
}

bool FolderWritable(const std::string& folder, int& errorNumber) {
  return FolderIsWritable(folder.empty() ? std::filesystem::path(".") : PathFromUtf8(folder),
                          &errorNumber);
}

std::string EnsureTrailingBackslash(std::string& path) {
  if (path.empty()) return {};
  while (!path.empty() && std::strchr(kSeparators, path.back())) path.pop_back();
  return path + kSeparator;
}

void SplitPath(const std::string& full, std::string& folder, std::string& name) {
  const auto last = full.find_last_of(kSeparators);
  if (last == std::string::npos) return;
  folder = full.substr(0, last + 1);
  name = full.substr(last + 1);
}

}  // namespace tallis
