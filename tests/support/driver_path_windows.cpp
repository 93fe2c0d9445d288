/*
 * Asks kernel32 for Wine's name-conversion export, giving a Windows path unchanged when that
 * export is absent or the conversion fails.
 */
#include <windows.h>

#include "support/driver_path.h"

namespace tallis::test {

std::string PathForOdbcDriver(const std::filesystem::path& file) {
  using UnixName = char*(__cdecl*)(const wchar_t*);
  const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixName) return file.string();  // Windows itself: its own driver takes its own names
  char* name = unixName(file.c_str());
  // A failed conversion also falls back to the path as given.
  if (!name) return file.string();
  std::string text = name;
  // The name is copied into text before its buffer is freed on the process heap.
  HeapFree(GetProcessHeap(), 0, name);
  return text;
}

}  // namespace tallis::test
