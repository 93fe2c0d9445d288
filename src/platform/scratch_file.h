#pragma once
// A file of the program's own working data in the system's temporary folder, for what would not
// fit in memory: removed when closed, or when the program is interrupted.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

namespace tallis {

class RemovedOnInterrupt;

class ScratchFile {
 public:
  // Throws std::runtime_error, naming the folder, when no such file can be made.
  ScratchFile();
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Appends the bytes and returns where they begin. Throws std::runtime_error (naming the file)
  // when they cannot be written, a full disk among the reasons.
  std::uint64_t append(const void* data, std::size_t size);
  // Reads bytes written before. Throws std::runtime_error when they cannot be read.
  void read(std::uint64_t offset, void* data, std::size_t size);
  std::uint64_t size() const { return size_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::fstream file_;
  std::unique_ptr<RemovedOnInterrupt> removal_;
  std::uint64_t size_ = 0;
  bool writing_ = true;  // where the stream stands: at the end, after a write
};

}  // namespace tallis
