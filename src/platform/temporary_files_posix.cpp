/*
 * Keeps a save's temporary file from being taken for stale and removes it if the program is
 * interrupted. TemporaryLock holds an exclusive flock on the temporary while it is open.
 * RemoveIfStale deletes a temporary only when it can take that lock itself. RemovedOnInterrupt
 * records the path in one of 16 fixed slots, which a SIGTERM, SIGINT or SIGHUP handler unlinks
 * before the signal ends the process. SyncFile and SyncFolderOf fsync a file and its folder.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>

#include "platform/temporary_files.h"

namespace tallis {
namespace fs = std::filesystem;

TemporaryLock::TemporaryLock(const fs::path& temp)
    : fd_(::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)) {
  // The lock lasts as long as fd_ stays open, and the destructor's close releases it, which is
  // what lets RemoveIfStale tell a live save from a dead one.
  if (fd_ >= 0) ::flock(fd_, LOCK_EX | LOCK_NB);
}

TemporaryLock::~TemporaryLock() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

// What a signal handler may read: fixed buffers, published by a flag.
constexpr int kSlots = 16;
// Fixed arrays let the handler read paths without allocating; the release store of a slot's flag
// follows the copy of its bytes and pairs with the handler's acquire load.
char interruptPaths[kSlots][4096];
std::atomic<bool> interruptPathUsed[kSlots];
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Unlinks every published path, then restores the default action and raises the signal again so
// the process ends as the signal would have ended it.
void RemoveAndEnd(int signal) {
  for (int i = 0; i < kSlots; ++i)
    if (interruptPathUsed[i].load(std::memory_order_acquire)) ::unlink(interruptPaths[i]);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void InstallHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int signal : kSignals) {
      struct sigaction current {};
      // Only where nobody else handles the signal: a window program may have its own use for it.
      if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
      struct sigaction action {};
      action.sa_handler = RemoveAndEnd;
      // Nothing extra is blocked while the handler runs.
      sigemptyset(&action.sa_mask);
      ::sigaction(signal, &action, nullptr);
    }
  });
}

}  // namespace

RemovedOnInterrupt::RemovedOnInterrupt(const fs::path& temp) {
  const std::string& name = temp.native();
  // A path of 4096 bytes or more leaves no room for its terminating zero, so it is not registered
  // at all.
  if (name.size() >= sizeof interruptPaths[0]) return;
  InstallHandlers();
  // Serialises claiming so two threads cannot take the same free slot; the handler never takes
  // this mutex.
  static std::mutex claiming;
  std::lock_guard<std::mutex> guard(claiming);
  // When all 16 slots are taken, the temporary is simply not registered.
  for (int i = 0; i < kSlots; ++i) {
    if (interruptPathUsed[i].load(std::memory_order_relaxed)) continue;
    std::memcpy(interruptPaths[i], name.c_str(), name.size() + 1);
    interruptPathUsed[i].store(true, std::memory_order_release);
    slot_ = i;
    return;
  }
}

RemovedOnInterrupt::~RemovedOnInterrupt() {
  // Only the flag is cleared; the stale bytes stay in the slot but the handler skips them.
  if (slot_ >= 0) interruptPathUsed[slot_].store(false, std::memory_order_release);
}

void RemoveIfStale(const fs::path& temp) {
  // O_NONBLOCK keeps opening a FIFO from blocking, and O_NOFOLLOW refuses a symbolic link.
  const int fd = ::open(temp.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  struct stat status {};
  // A save in progress holds its lock; a killed one held it only while it ran.
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0)
    ::unlink(temp.c_str());
  ::close(fd);
}

namespace {

Status Sync(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return Failure(std::strerror(errno));
  // EINVAL counts as synced, for objects that do not support fsync; errno is saved before close
  // can overwrite it.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  const int number = errno;
  ::close(fd);
  if (!synced) return Failure(std::strerror(number));
  return Done{};
}

}  // namespace

Status SyncFile(const fs::path& file) {
  return Sync(file, O_RDONLY);
}

Status SyncFolderOf(const fs::path& file) {
  // A bare file name has an empty parent, so "." syncs the current folder instead.
  return Sync(file.parent_path().empty() ? fs::path(".") : file.parent_path(),
              O_RDONLY | O_DIRECTORY);
}

}  // namespace tallis
