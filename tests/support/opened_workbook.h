#pragma once
// A workbook a test expects to open and read: a failure is the test's failure, with the reader's
// words (gtest reports the exception and ends the test).
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "xlsx/workbook_reader.h"

namespace tallis::test {

inline std::unique_ptr<WorkbookReader> OpenedWorkbook(const std::filesystem::path& path,
                                                      const WorkbookLimits& limits = {}) {
  auto reader = OpenWorkbook(path, limits);
  if (!reader)
    throw std::runtime_error("cannot open " + path.string() + ": " + reader.failure().text);
  return std::move(*reader);
}

// Reads the sheet, or ends the test with the reader's words.
inline SheetExtent ReadSheetOrFail(WorkbookReader& reader, int sheet, int columns,
                                   const RowVisitor& visit) {
  auto read = reader.readSheet(sheet, columns, visit);
  if (!read)
    throw std::runtime_error("cannot read sheet " + std::to_string(sheet) + ": " +
                             read.failure().text);
  return *read;
}

}  // namespace tallis::test
