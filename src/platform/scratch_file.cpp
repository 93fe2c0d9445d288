/*
 * Makes a uniquely named working file in the temporary folder, registered for removal on an
 * interrupt, then appends bytes and reads them back at their offsets; writing_ tracks whether the
 * stream last wrote, so a read after writes flushes first and a write after reads seeks to the end
 * first.
 */
#include "platform/scratch_file.h"

#include <atomic>
#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "platform/temporary_files.h"

namespace tallis {
namespace {

std::string Named(const std::filesystem::path& path) {
  return Utf8OfPath(path);
}

}  // namespace

ScratchFile::ScratchFile() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec) throw std::runtime_error("no temporary folder for working data: " + ec.message());
  static std::atomic<unsigned> made{0};
  std::mt19937_64 random(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<std::uint64_t>(made.fetch_add(1)) << 48));
  std::string why;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto candidate =
        folder / ("tallis-work-" + std::to_string(random() % 1000000000000ULL) + ".tmp");
    const int result = CreateFileExclusively(candidate, &why);
    if (result == 0) {
      path_ = candidate;
      break;
    }
    if (!why.empty()) break;  // not a name taken: trying others will not help
  }
  if (path_.empty())
    throw std::runtime_error("a file for working data could not be made in " + Named(folder) +
                             (why.empty() ? std::string() : ": " + why));
  // Registered before the open, so an interrupt from here on removes the file; if the open fails,
  // the throw destroys this member too.
  removal_ = std::make_unique<RemovedOnInterrupt>(path_);
  file_.open(path_, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
  if (!file_) {
    std::filesystem::remove(path_, ec);
    throw std::runtime_error("the file for working data " + Named(path_) + " could not be opened");
  }
}

ScratchFile::~ScratchFile() {
  file_.close();
  std::error_code ec;
  // Members are destroyed after this body, so the interrupt registration outlasts the removal.
  std::filesystem::remove(path_, ec);
}

std::uint64_t ScratchFile::append(const void* data, std::size_t size) {
  if (!writing_) {
    file_.seekp(0, std::ios::end);
    writing_ = true;
  }
  const std::uint64_t at = size_;
  file_.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!file_)
    throw std::runtime_error("the file for working data " + Named(path_) +
                             " could not be written (is the disk full?)");
  size_ += size;
  // Appends of 8 and then 4 bytes return 0 and 8 and leave size_ at 12.
  return at;
}

void ScratchFile::read(std::uint64_t offset, void* data, std::size_t size) {
  if (offset + size > size_)
    throw std::runtime_error("the file for working data " + Named(path_) +
                             " is shorter than written");
  // Pending writes reach the file before any of it is read back.
  if (writing_) {
    file_.flush();
    writing_ = false;
  }
  file_.seekg(static_cast<std::streamoff>(offset));
  file_.read(static_cast<char*>(data), static_cast<std::streamsize>(size));
  if (!file_ || file_.gcount() != static_cast<std::streamsize>(size))
    throw std::runtime_error("the file for working data " + Named(path_) + " could not be read");
}

}  // namespace tallis
