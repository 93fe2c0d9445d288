/*
 * Joins laid-out reports into one workbook behind a cover sheet, then saves it as .xlsx and as
 * PDF. A first pass numbers the sheets each report will occupy. A second pass takes the cover's
 * tables and attention items from the marked reports, moving each line's sheet into pack
 * numbering. The cover is written first, so it is sheet 1, and the report sheets are appended
 * after it. The contents page numbers are filled in last, because they depend on the whole
 * workbook's pagination.
 */
#include "reports/pack_output.h"

#include "layout/report_output.h"
#include "layout/section_writer.h"
#include "platform/files.h"
#include "print/page_count.h"
#include "reports/save_output.h"

namespace tallis {

PackFiles WritePack(std::vector<PackReport>& reports, PackCover cover,
                    const std::filesystem::path& folder, const std::string& stem, bool replace,
                    Date today, DateOrder order, Ui& ui) {
  ReportOutput out;
  WorkbookWriter& w = out.workbook();
  // Where each report's sheets will stand: after the cover and the reports before it.
  std::vector<int> firstSheet;
  // Sheet 1 is the cover. Reports with 3 and 2 sheets therefore start at sheets 2 and 5.
  int next = 2;
  for (PackReport& r : reports) {
    firstSheet.push_back(next);
    next += r.report.workbook->sheetCount();
    cover.contents.push_back({r.contentsTitle, firstSheet.back()});
  }
  for (size_t i = 0; i < reports.size(); ++i) {
    LaidOutReport& report = reports[i].report;
    // Each marked report replaces the cover's tables and attention list, while its attention lines
    // are added to those already there.
    if (!reports[i].attention) continue;
    cover.tables = report.summary;
    cover.attention = report.attention;
    for (const LineTarget& target : report.attentionLines)
      cover.attentionLines.push_back(
          {target.sheet > 0 ? target.sheet + firstSheet[i] - 1 : 0, target.row, 2});
  }
  // The league table over the last table's periods: the year to date where there are two.
  if (!cover.tables.empty()) {
    const SummaryTable& last = cover.tables.back();
    cover.league = LeagueOf(last.summary);
    cover.leagueBasis = last.basis;
    // leagueSummary points into cover.tables, so those tables must not change after this.
    cover.leagueSummary = &last.summary;
  }
  const WrittenCover written = WritePackCover(out, cover);
  w.setProperties({.title = cover.title,
                   .subject = cover.periodLine,
                   .author = kDocumentAuthor,
                   .company = cover.style.companyName,
                   .comments = {}});
  for (PackReport& r : reports) {
    WorkbookWriter& book = *r.report.workbook;
    // Every report opens with a sheet named "Summary": each keeps its report's name in the pack.
    if (book.sheetCount() > 1 && book.sheet(1).name == kSummarySheetName) {
      book.selectSheet(1);
      book.setSheetName(r.summaryName);
    }
    w.appendSheets(book);
  }
  w.selectSheet(1);
  // `pages` is indexed by sheet number less one.
  const std::vector<int> pages = FirstPagesOfSheets(w);
  std::vector<int> contentsPages;
  for (int sheet : firstSheet) contentsPages.push_back(pages[static_cast<size_t>(sheet - 1)]);
  WriteContentsPages(w, 1, written, contentsPages);

  PackFiles files;
  files.workbook = folder / PathFromUtf8(stem + ".xlsx");
  files.pdf = folder / PathFromUtf8(stem + ".pdf");
  const WhenFileExists existing = replace ? WhenFileExists::Replace : WhenFileExists::Keep;
  // The PDF is attempted only when the workbook was saved, and both use the same replace rule.
  files.written = SaveWorkbook(w, ui, files.workbook, existing) &&
                  SavePdf(w, ui, files.pdf, existing, DateText(today, order));
  return files;
}

}  // namespace tallis
