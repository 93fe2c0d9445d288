/*
 * Makes a private temporary folder for each test and removes it afterwards, and reads, writes and
 * lists files. The constructor tries random names under the system temporary directory until one
 * can be created. The destructor gives the owner full permissions again before removing
 * everything, so a folder a test made read-only can still be removed.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace tallis::test {

TempFolder::TempFolder() {
  // A new folder of a random name, made by this test alone (create_directory refuses one that is
  // there already), on every system.
  static std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() /
                     ("tallis-test-" + std::to_string(random() % 1'000'000'000'000ull));
    std::error_code ec;
    if (std::filesystem::create_directory(candidate, ec)) {
      // Permissions become owner-only; a failure here is ignored and the folder is still used.
      std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, ec);
      path_ = candidate;
      return;
    }
  }
  // After 100 names that existed already or could not be made, construction throws.
  throw std::runtime_error("no temporary folder could be made");
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  // Errors go to ec, so the destructor never throws, even if removal fails.
  std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // Names are sorted, so lists compare the same whatever order the directory gives.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

}  // namespace tallis::test
