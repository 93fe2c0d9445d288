#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace tallis {
namespace fs = std::filesystem;

std::optional<fs::path> KnownExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return exe.parent_path();
}

fs::path ExecutableFolder() {
  return KnownExecutableFolder().value_or(fs::current_path());
}

fs::path UserConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  fs::path base;
  if (xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".config";
  } else {
    base = fs::temp_directory_path();
  }
  fs::path folder = base / "tallis-reports";
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder;
}

std::optional<fs::path> CreateTemporaryBeside(const fs::path& target, std::string* error) {
  static std::mt19937_64 rng{std::random_device{}()};
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  for (int attempt = 0; attempt < 50; ++attempt) {
    std::string suffix;
    for (int k = 0; k < 8; ++k) suffix += kAlphabet[rng() % (sizeof kAlphabet - 1)];
    std::string name = ".";
    name.append(target.filename().string()).append(".tmp-").append(suffix);
    fs::path candidate = folder / name;
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return candidate;
    }
    if (errno != EEXIST) {
      if (error) *error = std::strerror(errno);
      return std::nullopt;
    }
  }
  if (error) *error = "no free temporary file name";
  return std::nullopt;
}

bool FolderIsWritable(const fs::path& folder, int* errorNumber) {
  if (errorNumber) *errorNumber = 0;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    if (errorNumber) *errorNumber = 76;  // path not found
    return false;
  }
  std::string error;
  auto probe = CreateTemporaryBeside(folder / "probe", &error);
  if (!probe) {
    if (errorNumber) *errorNumber = 75;  // path/file access error
    return false;
  }
  fs::remove(*probe, ec);
  return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

std::string ReplaceFile(const fs::path& from, const fs::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return std::strerror(errno);
  return {};
}

bool IsReadOnlyFile(const fs::path& file) {
  std::error_code ec;
  auto status = fs::status(file, ec);
  return !ec && fs::exists(status) &&
         (status.permissions() & (fs::perms::owner_write | fs::perms::group_write |
                                  fs::perms::others_write)) == fs::perms::none;
}

std::string WriteFileAtomically(const fs::path& target, const std::string& bytes) {
  if (IsReadOnlyFile(target)) return kReadOnlyFileText;
  std::string error;
  auto temp = CreateTemporaryBeside(target, &error);
  if (!temp) return error;
  int fd = ::open(temp->c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  bool ok = fd >= 0;
  size_t written = 0;
  while (ok && written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    written += static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (!ok) error = std::strerror(errno);
  if (fd >= 0 && ::close(fd) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  if (ok) {
    error = ReplaceFile(*temp, target);
    ok = error.empty();
  }
  if (!ok) {
    std::error_code ec;
    fs::remove(*temp, ec);
  }
  return error;
}

}  // namespace tallis
