/*
 * Writes a file through a temporary created exclusively beside the target: the bytes are written
 * and synced, then the temporary is renamed over the target. The writes go through
 * CreateFileExclusively, WriteAndSync and ReplaceFile. Small files are read whole, through a
 * descriptor opened only for a regular file, with a cap on the size. The writability probe reuses
 * the same temporary naming, so it never opens an existing file.
 */
#include "platform/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>

#include "platform/read_only_file.h"

namespace tallis {
namespace fs = std::filesystem;

fs::path ExecutableFolder() {
  // When the executable's folder cannot be told, the current folder stands in.
  return KnownExecutableFolder().value_or(fs::current_path());
}

std::string TemporaryNamePrefix(const fs::path& target) {
  constexpr std::string_view kTmp = ".tmp-";
  // What the temporary adds to the name: the leading dot, ".tmp-" and the suffix.
  constexpr size_t kAdded = 1 + kTmp.size() + kTemporarySuffixLength;
  // Names this short keep their whole name: their temporaries are far from any limit.
  constexpr size_t kKeptWhole = 100;
  std::string name = Utf8OfPath(target.filename());
  if (name.size() > kKeptWhole) {
    // A 120-byte name keeps 106 bytes, so '.', the 106 bytes, '.tmp-' and 8 letters again make
    // 120. Names over 100 bytes are always longer than kAdded, so this cannot underflow.
    size_t keep = name.size() - kAdded;
    // Cut between letters, never inside one.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    name.resize(keep);
  }
  std::string prefix(1, '.');
  prefix.append(name).append(kTmp);
  return prefix;
}

Result<fs::path> CreateTemporaryBeside(const fs::path& target) {
  // One generator for the whole process, seeded once; being static, its state carries over between
  // calls.
  static std::mt19937_64 rng{std::random_device{}()};
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string prefix = TemporaryNamePrefix(target);
  // Only a name clash (EEXIST) is tried again, up to 50 times; any other error returns at once.
  for (int attempt = 0; attempt < 50; ++attempt) {
    std::string suffix;
    for (size_t k = 0; k < kTemporarySuffixLength; ++k)
      suffix += kAlphabet[rng() % (sizeof kAlphabet - 1)];
    std::string name = prefix;
    name.append(suffix);
    fs::path candidate = folder / PathFromUtf8(name);
    std::string error;
    const int result = CreateFileExclusively(candidate, &error);
    if (result == 0) return candidate;
    if (result != EEXIST) return Failure(error);
  }
  return Failure("no free temporary file name");
}

bool FolderIsWritable(const fs::path& folder, int* errorNumber) {
  if (errorNumber) *errorNumber = 0;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    if (errorNumber) *errorNumber = 76;  // path not found
    return false;
  }
  // The probe is named as a temporary of 'probe' in that folder, so no existing file is touched.
  auto probe = CreateTemporaryBeside(folder / "probe");
  if (!probe) {
    if (errorNumber) *errorNumber = 75;  // path/file access error
    return false;
  }
  fs::remove(*probe, ec);
  return true;
}

FileRead ReadSmallFile(const fs::path& file, unsigned long long limit) {
  FileRead read;
  const OpenedFile opened = OpenRegularFileForReading(file);
  if (opened.failure != OpenFailure::None) {
    read.failure = opened.failure == OpenFailure::NotRegularFile ? ReadFailure::NotRegularFile
                                                                 : ReadFailure::CannotOpen;
    read.errorNumber = opened.errorNumber;
    read.error = opened.error;
    return read;
  }
  char buffer[16 * 1024];
  for (unsigned long long at = 0;;) {
    // Reads by offset in 16 KiB chunks until a read returns zero bytes.
    const long long n = ReadAt(opened.descriptor, at, buffer, sizeof buffer);
    if (n < 0) {
      read.failure = ReadFailure::ReadError;
      read.errorNumber = errno;
      read.error = std::strerror(errno);
      break;
    }
    if (n == 0) break;
    at += static_cast<unsigned long long>(n);
    // The limit is checked before appending: a file of exactly limit bytes passes, and one byte
    // more fails.
    if (at > limit) {
      read.failure = ReadFailure::TooLarge;
      break;
    }
    read.bytes.append(buffer, static_cast<size_t>(n));
  }
  CloseDescriptor(opened.descriptor);
  // On any failure the caller gets no partial bytes.
  if (read.failure != ReadFailure::None) read.bytes.clear();
  return read;
}

bool IsReadOnlyFile(const fs::path& file) {
  std::error_code ec;
  auto status = fs::status(file, ec);
  // True only when no write bit is set for owner, group or others. A missing file, or one whose
  // status cannot be read, is not read-only.
  return !ec && fs::exists(status) &&
         (status.permissions() & (fs::perms::owner_write | fs::perms::group_write |
                                  fs::perms::others_write)) == fs::perms::none;
}

Status WriteFileAtomically(const fs::path& target, const std::string& bytes) {
  // A read-only target is refused before any temporary is made.
  if (IsReadOnlyFile(target)) return Failure(kReadOnlyFileText);
  auto temp = CreateTemporaryBeside(target);
  if (!temp) return temp.failure();
  Status written = WriteAndSync(*temp, bytes);
  // The rename runs only when the write and sync succeeded.
  if (written) written = ReplaceFile(*temp, target);
  // On either failure the temporary is removed and the target is left as it was.
  if (!written) {
    std::error_code ec;
    fs::remove(*temp, ec);
  }
  return written;
}

}  // namespace tallis
