#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/files.h"
#include "platform/read_only_file.h"
#include "platform/wide_text_windows.h"

namespace tallis {

OpenedFile OpenRegularFileForReading(const std::filesystem::path& file) {
  OpenedFile opened;
  // Others may go on reading and writing it (a spreadsheet program that has it open).
  HANDLE h = CreateFileW(file.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    opened.failure = OpenFailure::CannotOpen;
    opened.error = WindowsErrorText(GetLastError());
    return opened;
  }
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    opened.failure = OpenFailure::NotRegularFile;
    return opened;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(h);
    opened.failure = OpenFailure::CannotOpen;
    opened.error = "no file descriptor is free";
    return opened;
  }
  opened.descriptor = fd;
  return opened;
}

long long ReadAt(int descriptor, unsigned long long offset, void* buffer, unsigned long size) {
  HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  if (h == INVALID_HANDLE_VALUE) return -1;
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset & 0xffffffffu);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD n = 0;
  if (!ReadFile(h, buffer, size, &n, &at)) return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
  return n;
}

void CloseDescriptor(int descriptor) {
  if (descriptor >= 0) _close(descriptor);
}

std::string NameOfOpenFile(int, const std::filesystem::path& file) {
  // FreeXL opens by a narrow name in the system code page: the short name of a folder or file
  // with other letters keeps it reachable.
  const std::wstring wide = file.native();
  const DWORD n = GetShortPathNameW(wide.c_str(), nullptr, 0);
  if (n > 0) {
    std::wstring shortName(n, L'\0');
    const DWORD got = GetShortPathNameW(wide.c_str(), shortName.data(), n);
    if (got > 0 && got < n) {
      shortName.resize(got);
      return Utf8OfWide(shortName);
    }
  }
  return Utf8OfPath(file);
}

}  // namespace tallis
