/*
 * Creates the report workbook with its landscape page setup, and turns the writer's lists of
 * changed texts and renamed sheets into one-sentence notes that each quote at most five items and
 * count the rest.
 */
#include "layout/report_workbook.h"

#include "platform/text_codec.h"

namespace tallis {

std::unique_ptr<WorkbookWriter> NewReportWorkbook() {
  auto workbook = std::make_unique<WorkbookWriter>();
  PageSetup page;
  page.landscape = true;
  page.zoom = 80;
  page.fitPagesWide = 1;
  workbook->setDefaultPageSetup(page);
  workbook->setPageSetup(page);
  return workbook;
}

std::string ChangedTextsNote(const std::vector<ChangedText>& changed) {
  if (changed.empty()) return {};
  constexpr size_t kShown = 5;
  std::string note =
      "Some texts held characters that a workbook cannot hold, which were written as U+FFFD: ";
  // The first item opens with a bare quote; each later one has "; " before its quote.
  for (size_t i = 0; i < changed.size() && i < kShown; ++i)
    note += (i ? "; \"" : "\"") + changed[i].original + "\" (" + changed[i].where + ")";
  // With eight changed texts, five are quoted and the note ends "; and 3 more.".
  if (changed.size() > kShown) note += "; and " + std::to_string(changed.size() - kShown) + " more";
  return note + ".";
}

std::string RenamedSheetsNote(const std::vector<RenamedSheet>& renamed) {
  if (renamed.empty()) return {};
  constexpr size_t kShown = 5;
  std::string note = "Some sheet names were cut or changed to fit a workbook's rules: ";
  for (size_t i = 0; i < renamed.size() && i < kShown; ++i)
    note += (i ? "; \"" : "\"") + renamed[i].original + "\" is named \"" +
            VisibleText(renamed[i].written) + "\"";
  if (renamed.size() > kShown) note += "; and " + std::to_string(renamed.size() - kShown) + " more";
  return note + ".";
}

}  // namespace tallis
