#pragma once
#include <filesystem>
#include <memory>

#include "workbook/workbook_reader.h"

namespace tallis {

std::unique_ptr<WorkbookReader> OpenXlsx(const std::filesystem::path& path,
                                         unsigned long long maxPartBytes);
std::unique_ptr<WorkbookReader> OpenXls(const std::filesystem::path& path);

}  // namespace tallis
