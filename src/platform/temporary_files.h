#pragma once
// The system's side of a save that survives being killed: a lock that marks a temporary file as in
// use, the test of whether an old one is stale, and flushing to the disk.
#include <filesystem>
#include <string>

#include "platform/result.h"

namespace tallis {

// Holds the lock on a save's temporary file, so that no other save takes it for stale.
class TemporaryLock {
 public:
  explicit TemporaryLock(const std::filesystem::path& temp);
  ~TemporaryLock();
  TemporaryLock(const TemporaryLock&) = delete;
  TemporaryLock& operator=(const TemporaryLock&) = delete;

  // Windows keeps a file held this way from being renamed, even by its holder, and writers there
  // may ask for the file to themselves: the lock is taken only between the write and the rename
  // (while the writer has the file open, nobody can delete it either).
#ifdef _WIN32
  static constexpr bool kHeldThroughWrites = false;
  static constexpr bool kHeldThroughRename = false;
#else
  static constexpr bool kHeldThroughWrites = true;
  static constexpr bool kHeldThroughRename = true;
#endif

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

// While it lives, the temporary file is removed if the program is ended by an interrupt or a
// termination request (Ctrl+C, SIGTERM, SIGHUP; Ctrl+C or closing the console on Windows), so that
// a stopped save leaves nothing behind. At most 16 at once; more are left to the next save's
// clean-up.
class RemovedOnInterrupt {
 public:
  explicit RemovedOnInterrupt(const std::filesystem::path& temp);
  ~RemovedOnInterrupt();
  RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
  RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;

 private:
  int slot_ = -1;
};

// Removes the temporary file when no save holds it any more (and it is a plain file of this
// user's).
void RemoveIfStale(const std::filesystem::path& temp);

// Flushes the file, or the folder's entries, to the disk.
Status SyncFile(const std::filesystem::path& file);
Status SyncFolderOf(const std::filesystem::path& file);

}  // namespace tallis
