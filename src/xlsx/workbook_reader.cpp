/*
 * Opens a workbook by its first bytes: a zip signature sends the file to the .xlsx reader, a
 * compound-file signature to the .xls reader, and anything else is refused. A scoped holder closes
 * the descriptor on every early return, and the chosen reader takes it over through release().
 */
#include "xlsx/workbook_reader.h"

#include <utility>

#include "platform/files.h"
#include "platform/read_only_file.h"
#include "xlsx/xlsx_reader.h"

namespace tallis {
namespace {

struct Descriptor {
  int fd = -1;
  ~Descriptor() { CloseDescriptor(fd); }
  int release() { return std::exchange(fd, -1); }
};

}  // namespace

Result<std::unique_ptr<WorkbookReader>> OpenWorkbook(const std::filesystem::path& path,
                                                     const WorkbookLimits& limits) {
  const std::string file = Utf8OfPath(path.filename());
  OpenedFile opened = OpenRegularFileForReading(path);
  if (opened.failure == OpenFailure::CannotOpen)
    return Failure("the file " + Utf8OfPath(path) + " cannot be opened (" + opened.error + ")");
  if (opened.failure == OpenFailure::NotRegularFile)
    return Failure("the file " + file + " is not a regular file, so it is not a workbook");
  Descriptor d{opened.descriptor};
  unsigned char magic[8] = {};
  // An .xlsx needs only its four signature bytes read, while the .xls test also requires that all
  // eight were read.
  const long long got = ReadAt(d.fd, 0, magic, sizeof magic);
  if (got >= 4 && magic[0] == 'P' && magic[1] == 'K' && magic[2] == 3 && magic[3] == 4)
    return OpenXlsx(d.release(), file, limits);
  if (got == 8 && magic[0] == 0xD0 && magic[1] == 0xCF && magic[2] == 0x11 && magic[3] == 0xE0)
    return OpenXls(d.release(), path);
  return Failure("the file " + file + " is not a workbook");
}

}  // namespace tallis
