#include "platform/files.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace tallis {
namespace fs = std::filesystem;

fs::path ExecutableFolder() {
  return KnownExecutableFolder().value_or(fs::current_path());
}

std::optional<fs::path> CreateTemporaryBeside(const fs::path& target, std::string* error) {
  static std::mt19937_64 rng{std::random_device{}()};
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  for (int attempt = 0; attempt < 50; ++attempt) {
    std::string suffix;
    for (int k = 0; k < 8; ++k) suffix += kAlphabet[rng() % (sizeof kAlphabet - 1)];
    std::string name = ".";
    name.append(Utf8OfPath(target.filename())).append(".tmp-").append(suffix);
    fs::path candidate = folder / PathFromUtf8(name);
    const int result = CreateFileExclusively(candidate, error);
    if (result == 0) return candidate;
    if (result != EEXIST) return std::nullopt;
  }
  if (error) *error = "no free temporary file name";
  return std::nullopt;
}

bool FolderIsWritable(const fs::path& folder, int* errorNumber) {
  if (errorNumber) *errorNumber = 0;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    if (errorNumber) *errorNumber = 76;  // path not found
    return false;
  }
  std::string error;
  auto probe = CreateTemporaryBeside(folder / "probe", &error);
  if (!probe) {
    if (errorNumber) *errorNumber = 75;  // path/file access error
    return false;
  }
  fs::remove(*probe, ec);
  return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

bool IsReadOnlyFile(const fs::path& file) {
  std::error_code ec;
  auto status = fs::status(file, ec);
  return !ec && fs::exists(status) &&
         (status.permissions() & (fs::perms::owner_write | fs::perms::group_write |
                                  fs::perms::others_write)) == fs::perms::none;
}

std::string WriteFileAtomically(const fs::path& target, const std::string& bytes) {
  if (IsReadOnlyFile(target)) return kReadOnlyFileText;
  std::string error;
  auto temp = CreateTemporaryBeside(target, &error);
  if (!temp) return error;
  error = WriteAndSync(*temp, bytes);
  if (error.empty()) error = ReplaceFile(*temp, target);
  if (!error.empty()) {
    std::error_code ec;
    fs::remove(*temp, ec);
  }
  return error;
}

}  // namespace tallis
