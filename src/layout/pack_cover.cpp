/*
 * Lays out the pack's cover on one running row, top to bottom: the page heading, the contents, the
 * completeness findings, the attention list when a comparison is set, and the site league table.
 * WritePackCover records each contents entry's row; WriteContentsPages, called once first pages
 * are known, goes back to the cover and writes the page numbers there. Contents and attention
 * links are made only to targets with a sheet above 0.
 */
#include "layout/pack_cover.h"

#include <algorithm>

#include "layout/figure_cell.h"
#include "layout/page_heading.h"
#include "layout/print_setup.h"
#include "layout/section_writer.h"
#include "xlsx/cell_name.h"

namespace tallis {
namespace {

// The cover's last column: the heading merges from A to it, page numbers go in it, and columns 4
// to it are 17 wide.
constexpr int kLastColumn = 7;

// A bold 12-point heading in column 1; returns the row after it.
long long Heading(WorkbookWriter& w, long long row, const std::string& text) {
  w.setText(row, 1, text);
  w.setBold(row, 1);
  w.setSize(row, 1, 12);
  return row + 1;
}

// One ranking: site, name, region, this year's figure, the previous year's, and the change.
long long WriteRanking(WorkbookWriter& w, const PackCover& cover, const std::string& title,
                       const std::vector<LeagueRow>& rows, bool percent,
                       const std::array<const char*, 3>& headings, long long row) {
  // Only reached when leagueSummary is set; each ranking row indexes its sites by r.site.
  const SiteSummary& summary = *cover.leagueSummary;
  w.setText(row, 1, title);
  w.setBold(row++, 1);
  const char* names[] = {"Site", "Name", "Region"};
  for (int c = 1; c <= 3; ++c) {
    w.setText(row, c, names[c - 1]);
    w.setBold(row, c);
  }
  // Without last year only this year's heading is shown; with it, all three.
  const int shown = cover.league.lastYear ? 3 : 1;
  for (int h = 0; h < shown; ++h)
    WriteHeadingCell(w, row, 4 + h, headings[static_cast<size_t>(h)], true);
  ++row;
  // Percent rankings use the report's percent format, amounts the same bracketed format as
  // kAmountFormat.
  const std::string format =
      percent ? PercentFormat(cover.style.percentDecimals, false) : std::string("#,##0;(#,##0);0");
  for (const LeagueRow& r : rows) {
    const SummaryRow& site = summary.sites[r.site];
    w.setText(row, 1, site.jobNumber);
    w.setText(row, 2, site.title);
    w.setText(row, 3, r.region);
    WriteFigure(w, row, 4, {r.value, percent, false}, format);
    if (cover.league.lastYear) {
      WriteFigure(w, row, 5, {r.lastYear, percent, false}, format);
      // Only the percentage ranking gets a change column; the budget ranking's third heading is
      // empty to match.
      if (percent) WriteFigure(w, row, 6, {r.change, true, false}, format);
    }
    ++row;
  }
  return row;
}

}  // namespace

WrittenCover WritePackCover(ReportOutput& out, const PackCover& cover) {
  WorkbookWriter& w = out.workbook();
  WrittenCover written;
  w.setSheetName(kPackCoverSheetName);
  // The heading always starts on row 1; its rows become the rows repeated on every printed page.
  out.row = 1;
  PrintPageHeading(out, cover.style.companyName, cover.title, cover.periodLine,
                   "A" + ColumnLetters(kLastColumn));
  const long long headingRows = out.row - 1;
  // One blank row between the heading and the contents.
  long long row = out.row + 1;

  row = Heading(w, row, "Contents");
  for (const ContentsEntry& entry : cover.contents) {
    w.setText(row, 2, entry.title);
    w.setColor(row, 2, kColorBlue);
    w.setUnderline(row, 2);
    if (entry.sheet > 0) w.addLink(row, 2, entry.sheet, 1, 1);
    written.contentsRows.push_back(row++);
  }
  ++row;

  row = Heading(w, row, "Completeness checks");
  // With no findings, one line says so instead.
  if (cover.findings.empty()) w.setText(row++, 1, kNoFindingsText);
  for (const std::string& finding : cover.findings) w.setText(row++, 1, finding);
  ++row;

  if (cover.attention.comparison != Comparison::None) {
    std::vector<SummaryLink> links;
    row = WriteAttentionList(w, PercentFormat(cover.style.percentDecimals, false), cover.tables,
                             cover.attention, row, links);
    // Links pair with targets by position, up to the shorter list; a target with sheet 0 gets no
    // link.
    for (size_t i = 0; i < links.size() && i < cover.attentionLines.size(); ++i)
      if (const CoverLink& to = cover.attentionLines[i]; to.sheet > 0)
        w.addLink(links[i].row, links[i].column, to.sheet, to.row, to.column);
    ++row;
  }

  // The table needs the summary its rows index into and a non-empty result-percent ranking; the
  // budget ranking follows only when it has rows.
  if (cover.leagueSummary && !cover.league.byResultPercent.empty()) {
    row = Heading(w, row, "Site league table: " + cover.leagueBasis);
    w.setText(row++, 1,
              "Best first; the previous year is the same periods of the year before, like for "
              "like.");
    row = WriteRanking(w, cover, "By result as a share of sales", cover.league.byResultPercent,
                       true, {"Result %", "Previous Year", "Change"}, row);
    ++row;
    if (!cover.league.byBudgetVariance.empty())
      row = WriteRanking(w, cover, "By the result's variance to budget",
                         cover.league.byBudgetVariance, false,
                         {"Variance", "Var. to Prev. Year", ""}, row);
  }
  out.row = row;
  out.wroteRows = true;

  // Name column: at least 20 wide, widened to the longest site title plus 2, capped at 40; a
  // 30-character title gives 32.
  double name = 20;
  for (const auto& site :
       cover.leagueSummary ? cover.leagueSummary->sites : std::vector<SummaryRow>{})
    name = std::max(name, static_cast<double>(site.title.size()) + 2);
  w.setColumnWidth(1, 9);
  w.setColumnWidth(2, std::min(name, 40.0));
  w.setColumnWidth(3, 20);
  for (int c = 4; c <= kLastColumn; ++c) w.setColumnWidth(c, 17);
  PageSetup page = ReportPageSetup(cover.style.print.paper, 100, headingRows);
  // ReportPageSetup freezes below the titles and beside the title columns; the cover clears both.
  page.freezeRow = 0;
  page.freezeColumn = 0;
  w.setPageSetup(page);
  return written;
}

void WriteContentsPages(WorkbookWriter& w, int coverSheet, const WrittenCover& cover,
                        const std::vector<int>& firstPages) {
  // The caller's sheet is selected again at the end, so writing goes on where it was.
  const int current = w.currentSheet();
  w.selectSheet(coverSheet);
  // Rows and page numbers pair by position, as many as the shorter list holds.
  for (size_t i = 0; i < cover.contentsRows.size() && i < firstPages.size(); ++i) {
    w.setText(cover.contentsRows[i], kLastColumn, "page " + std::to_string(firstPages[i]));
    w.setRightAligned(cover.contentsRows[i], kLastColumn);
  }
  w.selectSheet(current);
}

}  // namespace tallis
