/*
 * Mounts Linux test fixtures and undoes them. Tmpfs mounts a size-limited tmpfs, and ReadOnlyView
 * bind-mounts a folder, then remounts that bind read-only. Only a mount that succeeded sets
 * active_, and the destructor lazily detaches only active mounts; the move constructor clears the
 * source's flag, so each mount is undone once.
 */
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include "support/mounts.h"

namespace tallis::test {

ScopedMount ScopedMount::Tmpfs(const std::filesystem::path& where, size_t bytes) {
  ScopedMount m;
  m.where_ = where;
  // For bytes = 1048576 the options read size=1048576,mode=0700.
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
  if (mount("tmpfs", where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
    m.active_ = true;
  else
    m.why_ = std::string("mounting a tmpfs is not permitted here: ") + std::strerror(errno);
  return m;
}

ScopedMount ScopedMount::ReadOnlyView(const std::filesystem::path& folder,
                                      const std::filesystem::path& where) {
  ScopedMount m;
  m.where_ = where;
  if (mount(folder.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    m.why_ = std::string("bind mounts are not permitted here: ") + std::strerror(errno);
    return m;
  }
  m.active_ = true;  // unmounted by the destructor even if the next step fails
  // The read-only flag is applied by remounting the existing bind, because the first bind call
  // does not apply it.
  if (mount(nullptr, where.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    m.why_ = std::string("a read-only remount is not permitted here: ") + std::strerror(errno);
    umount2(where.c_str(), MNT_DETACH);
    m.active_ = false;
  }
  return m;
}

ScopedMount::ScopedMount(ScopedMount&& other) noexcept
    : where_(std::move(other.where_)), active_(other.active_), why_(std::move(other.why_)) {
  other.active_ = false;
}

ScopedMount::~ScopedMount() {
  if (active_) umount2(where_.c_str(), MNT_DETACH);
}

}  // namespace tallis::test
