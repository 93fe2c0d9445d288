// The file-system calls of POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"

namespace tallis {
namespace fs = std::filesystem;

std::optional<fs::path> KnownExecutableFolder() {
  std::error_code ec;
  // /proc/self/exe is the Linux link to the running executable; where it cannot be read, the
  // folder is unknown.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return exe.parent_path();
}

fs::path UserConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  fs::path base;
  // An empty XDG_CONFIG_HOME counts as unset, as does an empty HOME. With neither set, the
  // system's temporary folder is the base.
  if (xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".config";
  } else {
    base = fs::temp_directory_path();
  }
  fs::path folder = base / "tallis-reports";
  std::error_code ec;
  // Creation errors go into ec: the path is returned whether or not the folder now exists.
  fs::create_directories(folder, ec);
  return folder;
}

fs::path PathFromUtf8(const std::string& text) {
  // The text's bytes become the path as they stand, with no conversion.
  return fs::path(text);
}

std::string Utf8OfPath(const fs::path& path) {
  return path.string();
}

std::FILE* OpenStdioFile(const fs::path& file, const char* mode) {
  return std::fopen(file.c_str(), mode);
}

int CreateFileExclusively(const fs::path& file, std::string* error) {
  // O_CREAT with O_EXCL fails with EEXIST when the name exists, so an existing file is never
  // opened. The descriptor is closed at once; only the name is claimed.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ::close(fd);
    return 0;
  }
  const int number = errno;
  // EEXIST leaves error untouched, since the caller simply tries another name.
  if (error && number != EEXIST) *error = std::strerror(number);
  return number;
}

Status WriteAndSync(const fs::path& file, const std::string& bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return Failure(std::strerror(errno));
  bool ok = true;
  size_t written = 0;
  // write may take fewer bytes than asked, so the loop goes on from where it stopped; EINTR is
  // retried.
  while (ok && written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    written += static_cast<size_t>(n);
  }
  // fsync puts the bytes on the disk before the caller renames the file.
  if (ok && ::fsync(fd) != 0) ok = false;
  std::string error = ok ? std::string() : std::strerror(errno);
  // A close error is reported only when nothing failed before it.
  if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
  if (!error.empty()) return Failure(error);
  return Done{};
}

Status ReplaceFile(const fs::path& from, const fs::path& to) {
  // The new file takes the old one's permissions: a workbook kept private stays private.
  struct stat old {};
  if (::stat(to.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::chmod(from.c_str(), old.st_mode & 07777);
  if (std::rename(from.c_str(), to.c_str()) != 0) return Failure(std::strerror(errno));
  return Done{};
}

bool CanOpenForReading(const fs::path& file) {
  // O_NONBLOCK keeps a FIFO from waiting for a writer, and O_NOCTTY keeps a terminal from becoming
  // the controlling one.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace tallis
