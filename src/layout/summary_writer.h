#pragma once
// The summary sheet that opens a workbook with sites reported separately: one row per site with
// its key figures (beside their budgets and last year's where the report has them), a total row,
// and adverse budget variances in red. A summary may hold several tables, each over its own basis
// (the month, then the year to date), and a table too wide to print readably is split into
// tables of fewer measures, one under the other, each with the site names.
#include <string>
#include <vector>

#include "engine/attention.h"
#include "engine/site_summary.h"
#include "layout/section_writer.h"

namespace tallis {

struct ReportOutput;

inline constexpr const char* kSummarySheetName = "Summary";
// Under the table when the period workbook holds no year before, in place of last year's columns.
inline constexpr const char* kLastYearNotInPeriodFileText =
    "Last year is not shown: the period workbook holds no previous year.";

// Under the tables: the one sign rule of every variance and change.
inline constexpr const char* kSignRuleText =
    "A positive variance or change is better for the business: higher sales, margin and result, "
    "lower costs and cost percentages.";

// One table of the summary: what its figures are (over it when not empty), the figures, what
// its variances in red and the attention list set them against, and the periods they cover.
struct SummaryTable {
  std::string basis;
  SiteSummary summary;
  Comparison comparison = Comparison::None;
  std::string periods;
};

// Over the attention list, and in its place when nothing is adverse.
inline constexpr const char* kNeedsAttentionTitle = "Needs attention";
std::string AttentionRuleText(Comparison comparison);
std::string NothingNeedsAttentionText(Comparison comparison);

// A cell of the summary that links to a line of a site's section, once the sections are placed.
struct SummaryLink {
  long long row = 0;
  int column = 0;
  std::string jobNumber;
  LineRole role = LineRole::None;
};

// The attention list from `row` over columns A to G, or the line saying nothing is adverse;
// returns the row after it. Each item's line is to link to its line in the site's section: its
// cell is added to `links`, in the items' order. The items index `tables`.
long long WriteAttentionList(WorkbookWriter& w, const std::string& percentFormat,
                             const std::vector<SummaryTable>& tables,
                             const AttentionList& attention, long long row,
                             std::vector<SummaryLink>& links);

struct WrittenSummary {
  long long freeRow = 0;  // the first free row under the tables and their chart
  std::vector<SummaryLink> links;
};

// Writes the summary on the current sheet, named "Summary", with the page heading of `layout`:
// the attention list first when the tables compare anything (its items index `tables`), then the
// tables.
WrittenSummary WriteSummarySheet(ReportOutput& out, const SectionLayout& layout,
                                 const std::vector<SummaryTable>& tables,
                                 const AttentionList& attention = {});
inline WrittenSummary WriteSummarySheet(ReportOutput& out, const SectionLayout& layout,
                                        const SiteSummary& summary) {
  return WriteSummarySheet(out, layout, {SummaryTable{{}, summary, {}, {}}});
}

// Sales and gross margin as columns side by side over periods 1 to 12 (columns C to N) of the
// section at `place`, drawn on sheet `sheet` from row `row`.
// (Columns with a line would need chart_combine, which Debian 12's libxlsxwriter 1.1.4 lacks.)
void AddPeriodChart(WorkbookWriter& w, const SectionPlace& place, int sheet, long long row);

}  // namespace tallis
