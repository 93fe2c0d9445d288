#pragma once
// Small file routines of the report side: existence tests, folders, path splitting.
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

// True when the file can be opened for reading; `failed` says the opposite.
bool FileExistsVar(const std::string& path, bool& failed);

// True when a new file can be made in the folder. Never touches an existing file.
bool FolderWritable(const std::string& folder, int& errorNumber);

// The path with exactly one trailing separator; "" stays "".
std::string EnsureTrailingBackslash(std::string& path);

// Splits at the last separator: folder with it, name after it. Without one nothing changes.
void SplitPath(const std::string& full, std::string& folder, std::string& name);

}  // namespace tallis
