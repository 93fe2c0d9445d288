#pragma once
#include <memory>
#include <string>

#include "xlsx/workbook_reader.h"

namespace tallis {

// Both take the open descriptor of a regular file over; `file` names it in messages (and is
// where the .xls child reads it where a descriptor cannot be handed on).
Result<std::unique_ptr<WorkbookReader>> OpenXlsx(int fd, const std::string& file,
                                                 const WorkbookLimits& limits);
Result<std::unique_ptr<WorkbookReader>> OpenXls(int fd, const std::filesystem::path& file);

}  // namespace tallis
