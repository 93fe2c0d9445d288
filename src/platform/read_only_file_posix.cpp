/*
 * Opens a workbook read-only, refusing anything but a regular file, reads it at offsets, and gives
 * libraries a name for the open descriptor.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/read_only_file.h"

namespace tallis {

OpenedFile OpenRegularFileForReading(const std::filesystem::path& file) {
  OpenedFile opened;
  // Non-blocking, so that a pipe given as a workbook cannot hold the open for ever.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    opened.failure = OpenFailure::CannotOpen;
    opened.errorNumber = errno;
    opened.error = std::strerror(errno);
    return opened;
  }
  struct stat status {};
  // A pipe or a device is refused here without system text: errorNumber stays 0 and error stays
  // empty.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    opened.failure = OpenFailure::NotRegularFile;
    return opened;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // Reads block again once the file is known to be regular.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  opened.descriptor = fd;
  return opened;
}

long long ReadAt(int descriptor, unsigned long long offset, void* buffer, unsigned long size) {
  while (true) {
    const ssize_t n = ::pread(descriptor, buffer, size, static_cast<off_t>(offset));
    // A read cut short by a signal is tried again.
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

void CloseDescriptor(int descriptor) {
  if (descriptor >= 0) ::close(descriptor);
}

std::string NameOfOpenFile(int descriptor, const std::filesystem::path&) {
  // The name reaches the open descriptor itself, so the path goes unused.
  return "/proc/self/fd/" + std::to_string(descriptor);
}

}  // namespace tallis
