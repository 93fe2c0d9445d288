// Any bytes as an .xls workbook: the compound-file signature is put in front so every input
// reaches the .xls path (parsed in its guarded child), then every sheet is read. The formula
// search also runs here in the fuzzer's own process, where the sanitizers see its faults; in the
// child they would only end the child.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "workbook_input.h"
#include "xlsx/workbook_reader.h"
#include "xlsx/xls_formulas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string bytes;
  if (!input.starts_with(std::string_view(kSignature, 8))) bytes.assign(kSignature, 8);
  bytes.append(input);
  (void)tallis::XlsFormulaCells(bytes);
  tallis::fuzz::MemoryFile file(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  if (!file.ok()) return 0;
  // A refusal is the right answer to most inputs.
  auto reader = tallis::OpenWorkbook(file.path());
  if (!reader) return 0;
  for (int sheet = 1; sheet <= (*reader)->sheetCount(); ++sheet) {
    (void)(*reader)->sheetName(sheet);
    (void)(*reader)->readSheet(sheet, 20,
                               [](long long, const std::vector<std::string>&) { return true; });
  }
  return 0;
}
