// Any bytes as an .xlsx budget workbook: opened, every sheet read, every cell read as an amount.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "sources/budget_amount.h"
#include "workbook_input.h"
#include "xlsx/workbook_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tallis::fuzz::MemoryFile file(data, size);
  if (!file.ok()) return 0;
  // Parts of 1 MB keep each run short; the cost per byte is what the limits bound. A refusal is
  // the right answer to most inputs.
  auto opened = tallis::OpenWorkbook(file.path(), {.partBytes = 1u << 20});
  if (!opened) return 0;
  tallis::WorkbookReader& reader = **opened;
  for (int sheet = 1; sheet <= reader.sheetCount(); ++sheet) {
    (void)reader.sheetName(sheet);
    (void)reader.readSheet(sheet, 20, [&](long long, const std::vector<std::string>& cells) {
      for (int column = 1; column <= 20; ++column) {
        (void)tallis::ReadBudgetAmount(cells[static_cast<size_t>(column - 1)]);
        (void)reader.valueUnknown(column);
      }
      return true;
    });
  }
  return 0;
}
