#include "reports/summary_writer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "reports/print_layout.h"
#include "reports/report_writer.h"

namespace tallis {
namespace {

constexpr int kFirstFigureColumn = 3;

// Starts a printed page at the chart when a page break would otherwise cut through it.
void KeepChartOnOnePage(PageSetup& page, const Chart& chart) {
  KeepOnOnePage(page.rowBreaks, chart.row, chart.row + ChartRows(chart) - 1, page.repeatLastRow,
                RowsPerPage(page.paper.value_or(PaperSize::A4), page.zoom));
}

bool ShowsLastYear(const SiteSummary& summary) {
  return summary.lastYear == LastYear::Change || summary.lastYear == LastYear::Variance;
}

// The summary being written and where its parts go.
struct SummarySheet {
  WorkbookWriter& w;
  const SectionLayout& layout;
  const SiteSummary& summary;
  // The columns under each measure (with budgets: Actual, Budget, Variance, and last year's two
  // after them); none: one column each, headed by the measure.
  std::vector<const char*> parts{};
  int perMeasure = 1;
  int lastColumn = kFirstFigureColumn;
  long long titleRows = 0;  // the page heading and the column headings
  long long firstSite = 0, lastSite = 0, totalRow = 0;
  long long noteRow = 0;              // the note that last year is not shown, when it is not
  std::vector<long long> siteRows{};  // the row of each of the summary's sites
  // Grouped by region: each region's heading and subtotal rows, and the rows of its own sites
  // (none, first > last, for a region whose sites are all in regions inside it).
  std::vector<long long> headingRows{}, subtotalRows{};
  std::vector<RowSpan> siteBlocks{};

  int columnOf(size_t measure) const {
    return kFirstFigureColumn + static_cast<int>(measure) * perMeasure;
  }
  bool hasSites() const { return lastSite >= firstSite; }
  bool grouped() const { return !summary.regions.empty(); }
  // The heading of a figure column: its part, or its measure's caption when it has no parts.
  const char* headingOf(int column) const {
    const auto offset = static_cast<size_t>(column - kFirstFigureColumn);
    return parts.empty() ? CaptionOf(kMeasures[offset]) : parts[offset % parts.size()];
  }
};

std::vector<const char*> PartsOf(const SiteSummary& summary) {
  std::vector<const char*> parts{};
  const bool lastYear = ShowsLastYear(summary);
  if (summary.withBudget)
    parts = {"Actual", "Budget", "Variance"};
  else if (lastYear)
    parts = {"This Year"};
  if (lastYear) {
    parts.push_back("Last Year");
    parts.push_back(summary.lastYear == LastYear::Change ? "Change" : "Var. to Last Year");
  }
  return parts;
}

// The measures' captions from `row`, and under each of them its parts; returns the row after
// them.
long long WriteColumnHeadings(const SummarySheet& s, long long row) {
  WorkbookWriter& w = s.w;
  w.setText(row, 1, "Site");
  w.setText(row, 2, "Name");
  w.setBold(row, 1);
  w.setBold(row, 2);
  for (size_t m = 0; m < kMeasures.size(); ++m) {
    const int column = s.columnOf(m);
    if (s.parts.empty()) {
      WriteHeadingCell(w, row, column, CaptionOf(kMeasures[m]), true);
      continue;
    }
    w.setText(row, column, CaptionOf(kMeasures[m]));
    w.setBold(row, column);
    w.mergeCentre(row, column, column + s.perMeasure - 1);
    for (int p = 0; p < s.perMeasure; ++p)
      WriteHeadingCell(w, row + 1, column + p, s.parts[static_cast<size_t>(p)], true);
  }
  return row + (s.parts.empty() ? 1 : 2);
}

std::string SumOf(long long first, long long last, int column) {
  return "SUM(" + CellName(first, column) + ":" + CellName(last, column) + ")";
}

// A subtotal adds up its region's sites, the total the subtotals or else the sites above it; a
// site's figures, and every percentage, are values (the percentages come from amounts not on this
// sheet).
// The regions directly inside region `g` (all outermost ones for none), by index.
std::vector<size_t> InnerRegions(const SiteSummary& summary, std::optional<size_t> g) {
  std::vector<size_t> inner;
  const size_t depth = g ? summary.regions[*g].depth + 1 : 0;
  for (size_t h = g ? *g + 1 : 0; h < summary.regions.size(); ++h) {
    if (summary.regions[h].depth < depth) break;
    if (summary.regions[h].depth == depth) inner.push_back(h);
  }
  return inner;
}

std::string AmountFormula(const SummarySheet& s, long long row, int column) {
  if (!s.hasSites()) return {};
  const auto subtotal = std::find(s.subtotalRows.begin(), s.subtotalRows.end(), row);
  const bool total = row == s.totalRow;
  if (subtotal == s.subtotalRows.end() && !total) return {};
  if (total && !s.grouped()) return SumOf(s.firstSite, s.lastSite, column);
  // A region's own sites, then the subtotals of the regions inside it; the total adds the
  // outermost regions' subtotals.
  std::optional<size_t> g;
  std::string cells;
  if (!total) {
    g = static_cast<size_t>(subtotal - s.subtotalRows.begin());
    const RowSpan& block = s.siteBlocks[*g];
    if (block.last >= block.first)
      cells = CellName(block.first, column) + ":" + CellName(block.last, column);
  }
  for (size_t h : InnerRegions(s.summary, g)) {
    if (!cells.empty()) cells += ',';
    cells += CellName(s.subtotalRows[h], column);
  }
  return "SUM(" + cells + ")";
}

void WriteSummaryFigure(const SummarySheet& s, long long row, int column, const Figure& figure) {
  WriteFigure(s.w, row, column, figure, s.layout.percentFormat,
              figure.percent ? std::string() : AmountFormula(s, row, column));
}

// A site's row, or a subtotal's or the total's in bold.
void WriteSummaryRow(const SummarySheet& s, long long r, const SummaryRow& row) {
  const bool total = r == s.totalRow || std::find(s.subtotalRows.begin(), s.subtotalRows.end(),
                                                  r) != s.subtotalRows.end();
  if (!row.jobNumber.empty()) s.w.setText(r, 1, row.jobNumber);
  s.w.setText(r, 2, row.title);
  if (total) s.w.setBold(r, 2);
  for (size_t m = 0; m < kMeasures.size(); ++m) {
    const bool percent = IsPercent(kMeasures[m]);
    const int column = s.columnOf(m);
    const SummaryFigure& f = row[kMeasures[m]];
    int c = column;
    WriteSummaryFigure(s, r, c++, {f.actual, percent, total});
    if (s.summary.withBudget) {
      WriteSummaryFigure(s, r, c++, {f.budget, percent, total});
      WriteSummaryFigure(s, r, c++, {f.variance, percent, total});
    }
    if (ShowsLastYear(s.summary)) {
      WriteSummaryFigure(s, r, c++, {f.lastYear, percent, total});
      WriteSummaryFigure(s, r, c++, {f.lastYearChange, percent, total});
    }
  }
}

// Where each row goes from row `first`: the sites, or each region's heading, sites and subtotal;
// then the total.
void PlaceRows(SummarySheet& s, long long first) {
  long long r = first;
  if (!s.grouped()) {
    for (size_t i = 0; i < s.summary.sites.size(); ++i) s.siteRows.push_back(r++);
  }
  // Each region's heading, its own sites, the regions inside it, then its subtotal.
  const size_t regions = s.summary.regions.size();
  s.headingRows.resize(regions);
  s.subtotalRows.resize(regions);
  s.siteBlocks.resize(regions);
  std::vector<size_t> open;
  auto closeTo = [&](size_t depth) {
    for (; !open.empty() && s.summary.regions[open.back()].depth >= depth; open.pop_back())
      s.subtotalRows[open.back()] = r++;
  };
  for (size_t g = 0; g < regions; ++g) {
    const RegionGroup& group = s.summary.regions[g];
    closeTo(group.depth);
    s.headingRows[g] = r++;
    const auto own = static_cast<long long>(group.count - group.nested);
    s.siteBlocks[g] = {r, r + own - 1};
    for (long long i = 0; i < own; ++i) s.siteRows.push_back(r++);
    open.push_back(g);
  }
  closeTo(0);
  s.firstSite = s.siteRows.empty() ? first : s.siteRows.front();
  s.lastSite = s.siteRows.empty() ? first - 1 : s.siteRows.back();
  s.totalRow = r;
}

// Every site's row, under its region's heading with the region's subtotal after them when
// grouped; then the total's with the lines of the `Underline` setting, a subtotal's with those of
// a section's total.
void WriteSummaryRows(const SummarySheet& s) {
  for (size_t i = 0; i < s.summary.sites.size(); ++i)
    WriteSummaryRow(s, s.siteRows[i], s.summary.sites[i]);
  const TotalBorders subtotalLines = BordersFor(s.layout.print.underline, RowKind::Total);
  for (size_t g = 0; g < s.summary.regions.size(); ++g) {
    const RegionGroup& group = s.summary.regions[g];
    const long long heading = s.headingRows[g];
    if (!group.number.empty()) s.w.setText(heading, 1, group.number);
    // A region inside another is set in under it, heading and subtotal alike.
    s.w.setText(heading, 2, std::string(2 * group.depth, ' ') + group.name);
    s.w.setBold(heading, 1);
    s.w.setBold(heading, 2);
    SummaryRow subtotal = group.subtotal;
    subtotal.title.insert(0, 2 * group.depth, ' ');
    WriteSummaryRow(s, s.subtotalRows[g], subtotal);
    for (int c = kFirstFigureColumn; c <= s.lastColumn; ++c)
      s.w.setBorders(s.subtotalRows[g], c, subtotalLines.top, subtotalLines.bottom);
  }
  WriteSummaryRow(s, s.totalRow, s.summary.total);
  const TotalBorders lines = BordersFor(s.layout.print.underline, RowKind::Derived);
  for (int c = kFirstFigureColumn; c <= s.lastColumn; ++c)
    s.w.setBorders(s.totalRow, c, lines.top, lines.bottom);
}

bool IsAdverse(Measure measure, const SummaryFigure& f) {
  const double variance = f.variance.toDouble();
  if (IsPercent(measure)) return variance < -kAdversePoints;
  return variance < -std::fabs(f.budget.toDouble()) * kAdversePercentOfBudget / 100;
}

// The variances of measure `m` in red where adverse beyond the threshold; conditional, so they
// follow any edit. The same rule on the stored figures marks where it holds now.
ConditionalFormat AdverseVariances(const SummarySheet& s, size_t m) {
  const int variance = s.columnOf(m) + 2;
  const std::string cell = CellName(s.firstSite, variance);
  const std::string budget = CellName(s.firstSite, variance - 1);
  // A percentage's cell holds a hundredth of it.
  const std::string rule =
      IsPercent(kMeasures[m])
          ? cell + "<-" + std::to_string(kAdversePoints) + "/100"
          : cell + "<-ABS(" + budget + ")*" + std::to_string(kAdversePercentOfBudget) + "/100";
  CellStyle red;
  red.color = kColorRed;
  ConditionalFormat format{s.firstSite, variance, s.totalRow, variance, rule, red, {}};
  // In row order, as the sheet has them.
  std::vector<std::pair<long long, const SummaryRow*>> rows;
  for (size_t i = 0; i < s.summary.sites.size(); ++i)
    rows.emplace_back(s.siteRows[i], &s.summary.sites[i]);
  for (size_t g = 0; g < s.summary.regions.size(); ++g)
    rows.emplace_back(s.subtotalRows[g], &s.summary.regions[g].subtotal);
  std::sort(rows.begin(), rows.end());
  for (const auto& [r, row] : rows)
    if (IsAdverse(kMeasures[m], (*row)[kMeasures[m]])) format.holdsAt.emplace_back(r, variance);
  if (IsAdverse(kMeasures[m], s.summary.total[kMeasures[m]]))
    format.holdsAt.emplace_back(s.totalRow, variance);
  return format;
}

// The result of each site as bars, under the table.
Chart ResultChart(const SummarySheet& s) {
  const int sheet = s.w.currentSheet();
  const int resultColumn = s.columnOf(kMeasures.size() - 1);
  Chart chart;
  chart.kind = ChartKind::Bar;
  chart.title = "Result by site";
  chart.series.push_back({"Result",
                          {sheet, s.firstSite, s.lastSite, 1, 1},
                          {sheet, s.firstSite, s.lastSite, resultColumn, resultColumn}});
  // Grouped: the sites' rows only, each region's own sites' bars in its own colour.
  if (s.grouped()) {
    chart.series[0].rows.clear();
    for (size_t g = 0; g < s.summary.regions.size(); ++g) {
      const RowSpan& block = s.siteBlocks[g];
      if (block.last < block.first) continue;
      chart.series[0].rows.push_back(block);
      chart.series[0].pointColors.insert(chart.series[0].pointColors.end(),
                                         static_cast<size_t>(block.last - block.first + 1),
                                         kRegionColors[g % kRegionColors.size()]);
    }
  }
  chart.sheetQuotes = SheetQuotes::WhenNeeded;
  chart.row = std::max(s.totalRow, s.noteRow) + 2;
  chart.column = 2;
  chart.height = std::max(288.0, 24.0 * static_cast<double>(s.summary.sites.size()) + 96);
  return chart;
}

// Widths for the site's number and name, then the figures; returns the columns' width in points.
double FitSummaryColumns(const SummarySheet& s) {
  double nameWidth = 20;
  for (const auto& site : s.summary.sites)
    nameWidth = std::max(nameWidth, static_cast<double>(site.title.size()) + 2);
  for (const auto& group : s.summary.regions)
    nameWidth = std::max(nameWidth, static_cast<double>(group.subtotal.title.size()) + 2);
  nameWidth = std::min(nameWidth, 40.0);
  s.w.setColumnWidth(1, 9);
  s.w.setColumnWidth(2, nameWidth);
  double points = ColumnPoints(9) + ColumnPoints(nameWidth);
  for (int c = kFirstFigureColumn; c <= s.lastColumn; ++c) {
    // Wide enough for the bold heading over it ("Gross Margin %", "Var. to Last Year").
    const std::string heading = s.headingOf(c);
    const double width = std::max(12.0, std::ceil(static_cast<double>(heading.size()) * 1.1) + 2);
    s.w.setColumnWidth(c, width);
    points += ColumnPoints(width);
  }
  return points;
}

}  // namespace

long long WriteSummarySheet(ReportOutput& out, const SectionLayout& layout,
                            const SiteSummary& summary) {
  SummarySheet s{out.workbook(), layout, summary};
  s.parts = PartsOf(summary);
  s.perMeasure = s.parts.empty() ? 1 : static_cast<int>(s.parts.size());
  s.lastColumn = s.columnOf(kMeasures.size()) - 1;
  s.w.setSheetName(kSummarySheetName);
  out.row = 1;
  PrintPageHeading(out, layout.companyName, layout.title, layout.periodLine,
                   "A" + ColumnLetters(s.lastColumn));
  const long long firstRow = WriteColumnHeadings(s, out.row + 1);
  s.titleRows = firstRow - 1;
  PlaceRows(s, firstRow);
  WriteSummaryRows(s);
  // Columns of 0 would read as a year without sales; the sheet says why there are none.
  if (summary.lastYear == LastYear::NotInPeriodWorkbook) {
    s.noteRow = s.totalRow + 2;
    s.w.setText(s.noteRow, 1, kLastYearNotInPeriodFileText);
  }
  out.row = std::max(s.totalRow, s.noteRow) + 1;
  out.wroteRows = true;
  if (summary.withBudget && s.hasSites())
    for (size_t m = 0; m < kMeasures.size(); ++m) s.w.addConditionalFormat(AdverseVariances(s, m));
  std::optional<Chart> chart;
  if (s.hasSites()) {
    chart = ResultChart(s);
    s.w.addChart(*chart);
  }
  const double width = FitSummaryColumns(s);
  PageSetup page = ReportPageSetup(layout.print.paper,
                                   ScaleFor(layout.print.paper, width, 0).percent, s.titleRows);
  if (chart) KeepChartOnOnePage(page, *chart);
  s.w.setPageSetup(page);
  // The first free row under the table and its chart.
  return chart ? chart->row + ChartRows(*chart) + 2 : std::max(s.totalRow, s.noteRow) + 2;
}

void AddPeriodChart(WorkbookWriter& w, const SectionPlace& place, int sheet, long long row) {
  if (place.incomeTotalRow == 0 || place.grossMarginRow == 0) return;
  // Periods 1 to 12 are columns C to N.
  auto periods = [&](long long r) { return CellRange{place.sheet, r, r, 3, 14}; };
  Chart chart;
  chart.kind = ChartKind::ColumnWithLine;
  chart.title = "Sales and gross margin by period";
  chart.series.push_back({"Sales", periods(place.headingRow), periods(place.incomeTotalRow)});
  chart.series.push_back(
      {"Gross Margin", periods(place.headingRow), periods(place.grossMarginRow)});
  chart.row = row;
  chart.column = 2;
  const int current = w.currentSheet();
  w.selectSheet(sheet);
  w.addChart(chart);
  PageSetup page = w.pageSetup();
  KeepChartOnOnePage(page, chart);
  w.setPageSetup(page);
  w.selectSheet(current);
}

}  // namespace tallis
