#include "workbook/durable_save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/files.h"

namespace tallis {
namespace fs = std::filesystem;

TemporaryLock::TemporaryLock(const fs::path& temp)
    : fd_(::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)) {
  if (fd_ >= 0) ::flock(fd_, LOCK_EX | LOCK_NB);
}

TemporaryLock::~TemporaryLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool IsTemporaryNameOf(const std::string& name, const fs::path& target) {
  // Appended, not joined to a temporary: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
  std::string prefix(1, '.');
  prefix.append(target.filename().string()).append(".tmp-");
  if (name.size() != prefix.size() + 8 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

void RemoveStaleTemporaries(const fs::path& target) {
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path candidate = it->path();
    if (!IsTemporaryNameOf(candidate.filename().string(), target)) continue;
    const int fd = ::open(candidate.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    struct stat status {};
    // A save in progress holds its lock; a killed one held it only while it ran.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(candidate.c_str());
    ::close(fd);
  }
}

namespace {

std::string Sync(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  std::string error;
  if (::fsync(fd) != 0 && errno != EINVAL) error = std::strerror(errno);
  ::close(fd);
  return error;
}

}  // namespace

std::string SyncFile(const fs::path& file) {
  return Sync(file, O_RDONLY);
}

std::string SyncFolderOf(const fs::path& file) {
  return Sync(file.parent_path().empty() ? fs::path(".") : file.parent_path(),
              O_RDONLY | O_DIRECTORY);
}

std::string WriteReplacing(const fs::path& target, const std::string& what,
                           const std::function<std::string(const fs::path&)>& write) {
  if (IsReadOnlyFile(target)) return kReadOnlyFileText;
  RemoveStaleTemporaries(target);
  std::string error;
  auto temp = CreateTemporaryBeside(target, &error);
  if (!temp) return error;
  std::optional<TemporaryLock> lock(std::in_place, *temp);
  auto discard = [&](const std::string& why) {
    std::error_code ec;
    fs::remove(*temp, ec);
    return why;
  };
  error = write(*temp);
  if (!error.empty()) return discard(error);
  lock.emplace(*temp);  // a writer may have put a new file in the temporary's place
  // The new file's bytes reach the disk before its name replaces the old file.
  error = SyncFile(*temp);
  if (!error.empty()) return discard(what + " could not be written to the disk: " + error);
  error = ReplaceFile(*temp, target);
  if (!error.empty()) return discard(error);
  SyncFolderOf(target);  // the rename itself; the file is in place either way
  return {};
}

}  // namespace tallis
