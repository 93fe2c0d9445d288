#pragma once
// A named pipe in the file system, where the system has them (not Windows): false otherwise, and
// the test skips.
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tallis::test {

inline bool MakeFifo(const std::filesystem::path& path) {
#ifdef _WIN32
  (void)path;
  return false;
#else
  return ::mkfifo(path.c_str(), 0600) == 0;
#endif
}

}  // namespace tallis::test
