// Windows has no mounts of this kind: the tests that need one skip themselves.
#include "support/mounts.h"

namespace tallis::test {

ScopedMount ScopedMount::Tmpfs(const std::filesystem::path&, size_t) {
  ScopedMount mount;
  mount.why_ = "no tmpfs on Windows";
  return mount;
}

ScopedMount ScopedMount::ReadOnlyView(const std::filesystem::path&, const std::filesystem::path&) {
  ScopedMount mount;
  mount.why_ = "no read-only views of a folder on Windows";
  return mount;
}

ScopedMount::~ScopedMount() = default;

ScopedMount::ScopedMount(ScopedMount&& other) noexcept
    : where_(std::move(other.where_)), active_(other.active_), why_(std::move(other.why_)) {
  other.active_ = false;
}

}  // namespace tallis::test
