// The file-system calls of Windows: wide paths, share modes, write-through replacement.
#include <windows.h>
// Ours, not the Win32 call that <windows.h> names so.
#undef ReplaceFile

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "platform/files.h"
#include "platform/wide_text_windows.h"

namespace tallis {
namespace fs = std::filesystem;
namespace {

struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  bool ok() const { return h != INVALID_HANDLE_VALUE; }
};

// How long a target that another program holds open is waited for before the user is told.
constexpr int kReplaceTries = 5;
constexpr auto kReplacePause = std::chrono::milliseconds(200);

}  // namespace

std::optional<fs::path> KnownExecutableFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  while (true) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::nullopt;
    if (n < buffer.size()) {
      buffer.resize(n);
      return fs::path(buffer).parent_path();
    }
    if (buffer.size() > 32768) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
}

fs::path UserConfigFolder() {
  fs::path base;
  // XDG_CONFIG_HOME where it is set (MSYS2 and Cygwin users, the tests), as on Linux.
  if (const wchar_t* xdg = _wgetenv(L"XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const wchar_t* appData = _wgetenv(L"APPDATA"); appData && *appData) {
    base = appData;
  } else if (const wchar_t* profile = _wgetenv(L"USERPROFILE"); profile && *profile) {
    base = fs::path(profile) / L"AppData" / L"Roaming";
  } else {
    base = fs::temp_directory_path();
  }
  fs::path folder = base / L"tallis-reports";
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder;
}

fs::path PathFromUtf8(const std::string& text) {
  return fs::path(WideOfUtf8(text));
}

std::string Utf8OfPath(const fs::path& path) {
  return Utf8OfWide(path.native());
}

std::FILE* OpenStdioFile(const fs::path& file, const char* mode) {
  return _wfopen(file.c_str(), WideOfUtf8(mode).c_str());
}

int CreateFileExclusively(const fs::path& file, std::string* error) {
  Handle f{CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (f.ok()) return 0;
  const DWORD code = GetLastError();
  if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) return EEXIST;
  if (error) *error = WindowsErrorText(code);
  return code == ERROR_ACCESS_DENIED ? EACCES : EIO;
}

Status WriteAndSync(const fs::path& file, const std::string& bytes) {
  Handle f{CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                       TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (!f.ok()) return Failure(WindowsErrorText(GetLastError()));
  size_t written = 0;
  while (written < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - written, 1u << 30));
    DWORD n = 0;
    if (!WriteFile(f.h, bytes.data() + written, chunk, &n, nullptr) || n == 0)
      return Failure(WindowsErrorText(GetLastError()));
    written += n;
  }
  if (!FlushFileBuffers(f.h)) return Failure(WindowsErrorText(GetLastError()));
  return Done{};
}

Status ReplaceFile(const fs::path& from, const fs::path& to) {
  DWORD code = 0;
  for (int attempt = 0; attempt < kReplaceTries; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kReplacePause);
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return Done{};
    code = GetLastError();
    // Another program has the target open (a spreadsheet program showing last month's report):
    // it may be about to let go.
    if (code != ERROR_SHARING_VIOLATION && code != ERROR_ACCESS_DENIED &&
        code != ERROR_LOCK_VIOLATION)
      break;
  }
  if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION ||
      (code == ERROR_ACCESS_DENIED && fs::exists(to)))
    return Failure("the file " + Utf8OfPath(to) +
                   " is open in another program (perhaps a spreadsheet program); close it there "
                   "and try again");
  return Failure(WindowsErrorText(code));
}

bool CanOpenForReading(const fs::path& file) {
  // A regular file only: a pipe or a device name (CON, a named pipe) is never opened.
  Handle f{CreateFileW(file.c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  return f.ok() && GetFileType(f.h) == FILE_TYPE_DISK;
}

}  // namespace tallis
