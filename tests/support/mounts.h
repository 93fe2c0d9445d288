#pragma once
// Fault fixtures that need root: a small tmpfs (a disk that fills up) and a read-only view of a
// folder. When mounting is not permitted the mount is not `active()` and the test skips.
#include <filesystem>
#include <string>

namespace tallis::test {

class ScopedMount {
 public:
  // A tmpfs of `bytes` at `where` (an existing, empty folder).
  static ScopedMount Tmpfs(const std::filesystem::path& where, size_t bytes);
  // `folder` seen read-only at `where` (an existing, empty folder).
  static ScopedMount ReadOnlyView(const std::filesystem::path& folder,
                                  const std::filesystem::path& where);
  ~ScopedMount();
  ScopedMount(ScopedMount&& other) noexcept;
  ScopedMount(const ScopedMount&) = delete;
  ScopedMount& operator=(const ScopedMount&) = delete;
  ScopedMount& operator=(ScopedMount&&) = delete;

  bool active() const { return active_; }
  // Why mounting failed, for the skip message.
  const std::string& why() const { return why_; }

 private:
  ScopedMount() = default;
  std::filesystem::path where_;
  bool active_ = false;
  std::string why_;
};

}  // namespace tallis::test
