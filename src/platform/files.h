#pragma once
// File-system helpers shared by every layer.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/result.h"

namespace tallis {

// The folder that holds the running executable; the current folder when it cannot be told.
std::filesystem::path ExecutableFolder();
// The same, or nothing when it cannot be told.
std::optional<std::filesystem::path> KnownExecutableFolder();

// The per-user configuration folder of the program (XDG_CONFIG_HOME or ~/.config, then
// "tallis-reports"); created on demand.
std::filesystem::path UserConfigFolder();

// True when a new file can be created in the folder. Creates a uniquely named file exclusively
// and removes it again, so no existing file is ever touched.
bool FolderIsWritable(const std::filesystem::path& folder, int* errorNumber = nullptr);

// A small file read whole: only a regular file (a pipe or a device is refused at once, never
// waited on or read without end), of at most `limit` bytes.
enum class ReadFailure { None, CannotOpen, NotRegularFile, TooLarge, ReadError };
struct FileRead {
  std::string bytes;
  ReadFailure failure = ReadFailure::None;
  int errorNumber = 0;  // the system's, when it could not be opened or read
  std::string error;    // the same in words
};
FileRead ReadSmallFile(const std::filesystem::path& file, unsigned long long limit);

// Writes the bytes to a temporary file beside the target and renames it over the target, so the
// target is either the old file or the new one, never half written.
Status WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes);

// The start of a temporary's name for the target: ".NAME.tmp-", with a long name cut so that
// the temporary's name (eight letters or digits follow) is no longer than the target's: a name
// that fits the file system never fails for its temporary's.
std::string TemporaryNamePrefix(const std::filesystem::path& target);
inline constexpr size_t kTemporarySuffixLength = 8;

// A path in a folder not yet used: TemporaryNamePrefix and eight letters or digits, beside the
// target, created exclusively.
Result<std::filesystem::path> CreateTemporaryBeside(const std::filesystem::path& target);

// True for an existing file that nobody may write: it is never replaced.
bool IsReadOnlyFile(const std::filesystem::path& file);
inline constexpr const char* kReadOnlyFileText = "the file is read-only";

// Renames `from` over `to`. A target that another
// program holds open (a spreadsheet program on Windows) is tried again a few times, then named in
// the description with the advice to close it.
Status ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Creates the file exclusively (never opens an existing one). 0 on success, EEXIST when the name is
// taken, else another error number; `error` then says why.
int CreateFileExclusively(const std::filesystem::path& file, std::string* error);

// Writes the bytes into an existing file (truncating it) and flushes them to the disk.
Status WriteAndSync(const std::filesystem::path& file, const std::string& bytes);

// True when the file can be opened for reading. Never blocks: a pipe or a device is not waited on.
bool CanOpenForReading(const std::filesystem::path& file);

// std::fopen for a path, whatever letters it holds.
std::FILE* OpenStdioFile(const std::filesystem::path& file, const char* mode);

// Paths from and to the program's UTF-8 text, whatever the system's own code page is.
std::filesystem::path PathFromUtf8(const std::string& text);
std::string Utf8OfPath(const std::filesystem::path& path);

}  // namespace tallis
