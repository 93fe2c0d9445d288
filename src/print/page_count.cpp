/*
 * Numbers printed pages across sheets in sheet order, recording where each sheet starts.
 */
#include "print/page_count.h"

#include "print/printed_pages.h"

namespace tallis {

std::vector<int> FirstPagesOfSheets(const WorkbookWriter& workbook) {
  const PageFormat format = PageFormatOf(workbook);
  std::vector<int> first;
  int next = 1;
  for (int s = 1; s <= workbook.sheetCount(); ++s) {
    const auto pages = static_cast<int>(PrintedPageCount(workbook, s, format));
    // Pages of 3, 0 and 2 give 1, 0 and 4, and an unprinted sheet does not advance the count.
    first.push_back(pages > 0 ? next : 0);
    next += pages;
  }
  return first;
}

}  // namespace tallis
