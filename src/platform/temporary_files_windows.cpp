// On Windows a save's temporary is held open without sharing the right to delete it: a stale one
// is simply one that can be deleted.
#include <windows.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/temporary_files.h"
#include "platform/wide_text_windows.h"

namespace tallis {
namespace fs = std::filesystem;

TemporaryLock::TemporaryLock(const fs::path& temp) {
  HANDLE h = CreateFileW(temp.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) handle_ = h;
}

TemporaryLock::~TemporaryLock() {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

namespace {

constexpr int kSlots = 16;
wchar_t interruptPaths[kSlots][32768];
std::atomic<bool> interruptPathUsed[kSlots];

BOOL WINAPI RemoveOnControl(DWORD) {
  for (int i = 0; i < kSlots; ++i)
    if (interruptPathUsed[i].load(std::memory_order_acquire)) DeleteFileW(interruptPaths[i]);
  return FALSE;  // and let the program end as it would have
}

}  // namespace

RemovedOnInterrupt::RemovedOnInterrupt(const fs::path& temp) {
  const std::wstring& name = temp.native();
  if (name.size() >= 32768) return;
  static std::once_flag once;
  std::call_once(once, [] { SetConsoleCtrlHandler(RemoveOnControl, TRUE); });
  static std::mutex claiming;
  std::lock_guard<std::mutex> guard(claiming);
  for (int i = 0; i < kSlots; ++i) {
    if (interruptPathUsed[i].load(std::memory_order_relaxed)) continue;
    std::memcpy(interruptPaths[i], name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    interruptPathUsed[i].store(true, std::memory_order_release);
    slot_ = i;
    return;
  }
}

RemovedOnInterrupt::~RemovedOnInterrupt() {
  if (slot_ >= 0) interruptPathUsed[slot_].store(false, std::memory_order_release);
}

void RemoveIfStale(const fs::path& temp) {
  const DWORD attributes = GetFileAttributesW(temp.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
    return;
  DeleteFileW(temp.c_str());  // refused while a save holds it
}

Status SyncFile(const fs::path& file) {
  HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Failure(WindowsErrorText(GetLastError()));
  const bool flushed = FlushFileBuffers(h);
  const DWORD code = GetLastError();
  CloseHandle(h);
  if (!flushed) return Failure(WindowsErrorText(code));
  return Done{};
}

Status SyncFolderOf(const fs::path&) {
  return Done{};  // the rename is written through (MOVEFILE_WRITE_THROUGH)
}

}  // namespace tallis
