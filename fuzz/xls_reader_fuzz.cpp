// Any bytes as an .xls workbook: the compound-file signature is put in front so every input
// reaches the .xls path (parsed in its guarded child), then every sheet is read.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>

#include "workbook/workbook_reader.h"
#include "workbook_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::vector<std::uint8_t> bytes(kSignature, kSignature + 8);
  if (size >= 8 && std::memcmp(data, kSignature, 8) == 0)
    bytes.assign(data, data + size);
  else
    bytes.insert(bytes.end(), data, data + size);
  tallis::fuzz::MemoryFile file(bytes.data(), bytes.size());
  if (!file.ok()) return 0;
  try {
    auto reader = tallis::OpenWorkbook(file.path());
    for (int sheet = 1; sheet <= reader->sheetCount(); ++sheet) {
      (void)reader->sheetName(sheet);
      reader->readSheet(sheet, 20, [](long long, const std::vector<std::string>&) { return true; });
    }
  } catch (const std::exception&) {
  }
  return 0;
}
