#include "platform/file_routines.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "platform/files.h"

namespace tallis {

bool FileExistsVar(const std::string& path, bool& failed) {
  std::error_code ec;
  failed = path.empty() || std::filesystem::is_directory(path, ec);
  if (!failed) {
    // Non-blocking: opening a pipe for reading would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    failed = fd < 0;
    if (fd >= 0) ::close(fd);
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
