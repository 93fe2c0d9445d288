#pragma once
// The pieces of a save that survives being killed: temporary files beside the target that are
// locked while in use, synced before they replace the target, and cleared away when a save
// before was killed.
#include <filesystem>
#include <functional>
#include <string>

namespace tallis {

// Holds the lock on a save's temporary file, so that no other save takes it for stale.
class TemporaryLock {
 public:
  explicit TemporaryLock(const std::filesystem::path& temp);
  ~TemporaryLock();
  TemporaryLock(const TemporaryLock&) = delete;
  TemporaryLock& operator=(const TemporaryLock&) = delete;

 private:
  int fd_ = -1;
};

// True when the name is one of ours for the target: ".NAME.tmp-" and eight letters or digits.
bool IsTemporaryNameOf(const std::string& name, const std::filesystem::path& target);

// Removes the temporary files of earlier saves of the target that nobody holds any more.
void RemoveStaleTemporaries(const std::filesystem::path& target);

// Writes a new `target` whole before it replaces any file there: `write` fills a locked temporary
// beside it, which is then synced and renamed over the target, and removed when anything fails.
// `what` names the file in messages ("the workbook"). Empty on success, else why not.
std::string WriteReplacing(
    const std::filesystem::path& target, const std::string& what,
    const std::function<std::string(const std::filesystem::path& temporary)>& write);

// Flushes the file, or the folder's entries, to the disk; empty on success, else why not.
std::string SyncFile(const std::filesystem::path& file);
std::string SyncFolderOf(const std::filesystem::path& file);

}  // namespace tallis
