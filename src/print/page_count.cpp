#include "print/page_count.h"

#include "print/printed_pages.h"

namespace tallis {

std::vector<int> FirstPagesOfSheets(const WorkbookWriter& workbook) {
  const PageFormat format = PageFormatOf(workbook);
  std::vector<int> first;
  int next = 1;
  for (int s = 1; s <= workbook.sheetCount(); ++s) {
    if (!workbook.sheet(s).printed) {
      first.push_back(0);
      continue;
    }
    first.push_back(next);
    next += static_cast<int>(PaginateSheet(workbook, s, format).rows.size());
  }
  return first;
}

}  // namespace tallis
