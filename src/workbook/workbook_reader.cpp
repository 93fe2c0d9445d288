/*
 * Opens a workbook file and hands its descriptor to the .xlsx or .xls reader, chosen by the file's
 * first bytes. It throws WorkbookError for a file that cannot be opened, is not a regular file or
 * matches neither signature.
 */
#include "workbook/workbook_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "workbook/xlsx_reader.h"

namespace tallis {
namespace {

// Closes the descriptor on every throw below; release passes it on to a reader and leaves nothing
// to close.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

}  // namespace

std::unique_ptr<WorkbookReader> OpenWorkbook(const std::filesystem::path& path,
                                             const WorkbookLimits& limits) {
  const std::string file = path.filename().string();
  // Non-blocking, so that a pipe given as a workbook cannot hold the open for ever.
  Descriptor d{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (d.fd < 0)
    throw WorkbookError("the file " + path.string() + " cannot be opened (" + std::strerror(errno) +
                        ")");
  struct stat status {};
  if (::fstat(d.fd, &status) != 0 || !S_ISREG(status.st_mode))
    throw WorkbookError("the file " + file + " is not a regular file, so it is not a workbook");
  const int flags = ::fcntl(d.fd, F_GETFL);
  // Once the file is known to be regular, blocking reads are restored for the reader that takes
  // the descriptor over.
  if (flags >= 0) ::fcntl(d.fd, F_SETFL, flags & ~O_NONBLOCK);
  unsigned char magic[8] = {};
  // pread leaves the file offset at 0 for the reader; the .xls test needs all eight bytes read
  // although it compares four.
  const ssize_t got = ::pread(d.fd, magic, sizeof magic, 0);
  if (got >= 4 && magic[0] == 'P' && magic[1] == 'K' && magic[2] == 3 && magic[3] == 4)
    return OpenXlsx(d.release(), file, limits);
  if (got == 8 && magic[0] == 0xD0 && magic[1] == 0xCF && magic[2] == 0x11 && magic[3] == 0xE0)
    return OpenXls(d.release(), file);
  throw WorkbookError("the file " + file + " is not a workbook");
}

}  // namespace tallis
