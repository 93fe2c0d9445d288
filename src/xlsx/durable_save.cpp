#include "xlsx/durable_save.h"

#include <optional>

#include "platform/files.h"

namespace tallis {
namespace fs = std::filesystem;

bool IsTemporaryNameOf(const std::string& name, const fs::path& target) {
  const std::string prefix = TemporaryNamePrefix(target);
  if (name.size() != prefix.size() + kTemporarySuffixLength ||
      name.compare(0, prefix.size(), prefix) != 0)
    return false;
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
    if (IsTemporaryNameOf(Utf8OfPath(candidate.filename()), target)) RemoveIfStale(candidate);
  }
}

Status WriteReplacing(const fs::path& target, const std::string& what,
                      const std::function<Status(const fs::path&)>& write) {
  if (IsReadOnlyFile(target)) return Failure(kReadOnlyFileText);
  RemoveStaleTemporaries(target);
  auto temp = CreateTemporaryBeside(target);
  if (!temp) return temp.failure();
  const RemovedOnInterrupt removedOnInterrupt(*temp);
  std::optional<TemporaryLock> lock;
  if (TemporaryLock::kHeldThroughWrites) lock.emplace(*temp);
  auto discard = [&](Failure why) {
    lock.reset();  // on Windows a held temporary cannot be removed
    std::error_code ec;
    fs::remove(*temp, ec);
    return why;
  };
  if (Status written = write(*temp); !written) return discard(written.failure());
  lock.emplace(*temp);  // a writer may have put a new file in the temporary's place
  // The new file's bytes reach the disk before its name replaces the old file.
  if (Status synced = SyncFile(*temp); !synced)
    return discard(Failure(what + " could not be written to the disk: " + synced.failure().text));
  if (!TemporaryLock::kHeldThroughRename) lock.reset();
  if (Status replaced = ReplaceFile(*temp, target); !replaced) return discard(replaced.failure());
  // The rename itself; the file is in place either way.
  [[maybe_unused]] const Status folderSynced = SyncFolderOf(target);
  return Done{};
}

}  // namespace tallis
