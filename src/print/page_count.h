#pragma once
// Where each sheet starts among a workbook's printed pages, for a contents page.
#include <vector>

#include "xlsx/workbook_writer.h"

namespace tallis {

// The first printed page of each sheet, from 1, by sheet number less one; 0 for a sheet that is
// not printed.
std::vector<int> FirstPagesOfSheets(const WorkbookWriter& workbook);

}  // namespace tallis
