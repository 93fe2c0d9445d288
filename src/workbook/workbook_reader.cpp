#include "workbook/workbook_reader.h"

#include <fstream>

#include "workbook/xlsx_reader.h"

namespace tallis {

std::unique_ptr<WorkbookReader> OpenWorkbook(const std::filesystem::path& path,
                                             unsigned long long maxPartBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw WorkbookError("the file " + path.string() + " cannot be opened");
  unsigned char magic[8] = {};
  in.read(reinterpret_cast<char*>(magic), sizeof magic);
  if (in.gcount() >= 4 && magic[0] == 'P' && magic[1] == 'K' && magic[2] == 3 && magic[3] == 4)
    return OpenXlsx(path, maxPartBytes);
  if (in.gcount() == 8 && magic[0] == 0xD0 && magic[1] == 0xCF && magic[2] == 0x11 &&
      magic[3] == 0xE0)
    return OpenXls(path);
  throw WorkbookError("the file " + path.filename().string() + " is not a workbook");
}

}  // namespace tallis
