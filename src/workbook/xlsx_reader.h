#pragma once
#include <memory>
#include <string>

#include "workbook/workbook_reader.h"

namespace tallis {

// Both take the open descriptor of a regular file over; `file` names it in messages.
std::unique_ptr<WorkbookReader> OpenXlsx(int fd, const std::string& file,
                                         const WorkbookLimits& limits);
std::unique_ptr<WorkbookReader> OpenXls(int fd, const std::string& file);

}  // namespace tallis
