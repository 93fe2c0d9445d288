#include "platform/file_routines.h"

#include <fstream>

#include "platform/files.h"

namespace tallis {

bool FileExistsVar(const std::string& path, bool& failed) {
  std::error_code ec;
  failed = path.empty() || std::filesystem::is_directory(path, ec);
  if (!failed) {
    std::ifstream in(path, std::ios::binary);
    failed = !in;
  }
  return !failed;
}

bool FolderWritable(const std::string& folder, int& errorNumber) {
  return FolderIsWritable(
      folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder), &errorNumber);
}

std::string EnsureTrailingBackslash(std::string& path) {
  if (path.empty()) return {};
  while (!path.empty() && path.back() == kSeparator) path.pop_back();
  return path + kSeparator;
}

void SplitPath(const std::string& full, std::string& folder, std::string& name) {
  const auto last = full.rfind(kSeparator);
  if (last == std::string::npos) return;
  folder = full.substr(0, last + 1);
  name = full.substr(last + 1);
}

}  // namespace tallis
