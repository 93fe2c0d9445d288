#pragma once
// Small file routines of the report side: existence tests, folders, path splitting.
#include <optional>
#include <string>

namespace tallis {

// The platform's folder separator, which stands where the original wrote "\". Windows also takes
// "/" in a path.
#ifdef _WIN32
inline constexpr char kSeparator = '\\';
inline constexpr const char* kSeparators = "\\/";
#else
inline constexpr char kSeparator = '/';
inline constexpr const char* kSeparators = "/";
#endif

// True when the path names a file that can be opened for reading.
bool FileReadable(const std::string& path);

// True when a new file can be made in the folder. Never touches an existing file.
bool FolderWritable(const std::string& folder);

struct FolderAndName {
  std::string folder;  // up to and with the last separator
  std::string name;
};
// Splits at the last separator; nothing when there is none.
std::optional<FolderAndName> SplitPath(const std::string& full);

}  // namespace tallis
