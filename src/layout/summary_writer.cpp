#include "layout/summary_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/page_surface.h"
#include "layout/page_heading.h"
#include "layout/print_setup.h"
#include "layout/report_output.h"
#include "layout/summary_chart.h"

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

// One table of the summary being written and where its parts go.
struct SummarySheet {
  WorkbookWriter& w;
  const SectionLayout& layout;
  const SiteSummary& summary;
  std::vector<Measure> measures{};
  // The columns under each measure (with budgets: Actual, Budget, Variance, and the previous
  // year's two after them); none: one column each, headed by the measure.
  std::vector<const char*> parts{};
  int perMeasure = 1;
  int lastColumn = kFirstFigureColumn;
  long long basisRow = 0;  // the table's heading, when it has a basis
  long long headingRow = 0, lastHeadingRow = 0;
  long long firstSite = 0, lastSite = 0, totalRow = 0;
  std::vector<long long> siteRows{};  // the row of each of the summary's sites
  // Grouped by region: each region's heading and subtotal rows, and the rows of its own sites
  // (none, first > last, for a region whose sites are all in regions inside it).
  std::vector<long long> headingRows{}, subtotalRows{};
  std::vector<RowSpan> siteBlocks{};

  int columnOf(size_t index) const {
    return kFirstFigureColumn + static_cast<int>(index) * perMeasure;
  }
  bool hasSites() const { return lastSite >= firstSite; }
  bool grouped() const { return !summary.regions.empty(); }
};

std::vector<const char*> PartsOf(const SiteSummary& summary) {
  std::vector<const char*> parts{};
  const bool lastYear = ShowsLastYear(summary);
  if (summary.withBudget)
    parts = {"Actual", "Budget", "Variance"};
  else if (lastYear)
    parts = {"This Year"};
  if (lastYear) {
    parts.push_back("Previous Year");
    parts.push_back(summary.lastYear == LastYear::Change ? "Change" : "Var. to Prev. Year");
  }
  return parts;
}

// The width of a figure column, wide enough for the bold heading over it.
double WidthFor(const char* heading) {
  return std::max(12.0, std::ceil(static_cast<double>(std::string(heading).size()) * 1.1) + 2);
}

// The width of the site's name column.
double NameWidth(const std::vector<SummaryTable>& tables) {
  double width = 20;
  for (const auto& table : tables) {
    for (const auto& site : table.summary.sites)
      width = std::max(width, static_cast<double>(site.title.size()) + 2);
    for (const auto& group : table.summary.regions)
      width = std::max(width, static_cast<double>(group.subtotal.title.size()) + 2);
  }
  return std::min(width, 40.0);
}
constexpr double kNumberWidth = 9;

// The measures of `summary` in tables narrow enough to print at a readable scale across a
// landscape page beside the site's number and name; as even as they can be.
std::vector<std::vector<Measure>> MeasureTables(const SiteSummary& summary, PaperSize paper,
                                                double nameWidth) {
  const std::vector<Measure> measures = ShownMeasures(summary);
  const auto parts = PartsOf(summary);
  double perMeasure = 0;
  if (parts.empty()) {
    for (Measure m : measures)
      perMeasure = std::max(perMeasure, ColumnPoints(WidthFor(CaptionOf(m))));
  } else {
    for (const char* part : parts) perMeasure += ColumnPoints(WidthFor(part));
  }
  const double across =
      (PageWidthPoints({paper, true, {}}) - 2 * kMarginSide * 72) * 100 / kLeastReadableScale -
      ColumnPoints(kNumberWidth) - ColumnPoints(nameWidth);
  const size_t fit = std::max<size_t>(1, static_cast<size_t>(across / perMeasure));
  const size_t tables = (measures.size() + fit - 1) / fit;
  std::vector<std::vector<Measure>> out;
  size_t next = 0;
  for (size_t t = 0; t < tables; ++t) {
    const size_t count = (measures.size() - next + (tables - t) - 1) / (tables - t);
    out.emplace_back(measures.begin() + static_cast<long>(next),
                     measures.begin() + static_cast<long>(next + count));
    next += count;
  }
  return out;
}

// The table's basis over it when it has one, the measures' captions and under each of them its
// parts; returns the row after them.
long long WriteColumnHeadings(SummarySheet& s, const std::string& basis, long long row) {
  WorkbookWriter& w = s.w;
  if (!basis.empty()) {
    s.basisRow = row;
    w.setText(row, 1, basis);
    w.setBold(row, 1);
    ++row;
  }
  s.headingRow = row;
  w.setText(row, 1, "Site");
  w.setText(row, 2, "Name");
  w.setBold(row, 1);
  w.setBold(row, 2);
  for (size_t m = 0; m < s.measures.size(); ++m) {
    const int column = s.columnOf(m);
    if (s.parts.empty()) {
      WriteHeadingCell(w, row, column, CaptionOf(s.measures[m]), true);
      continue;
    }
    w.setText(row, column, CaptionOf(s.measures[m]));
    w.setBold(row, column);
    w.mergeCentre(row, column, column + s.perMeasure - 1);
    for (int p = 0; p < s.perMeasure; ++p)
      WriteHeadingCell(w, row + 1, column + p, s.parts[static_cast<size_t>(p)], true);
  }
  s.lastHeadingRow = row + (s.parts.empty() ? 0 : 1);
  return s.lastHeadingRow + 1;
}

std::string SumOf(long long first, long long last, int column) {
  return "SUM(" + CellName(first, column) + ":" + CellName(last, column) + ")";
}

// A subtotal adds up its region's sites, the total the subtotals or else the sites above it; a
// site's amounts, and every percentage, are values (the percentages come from amounts not on this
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

// A variance or change from the figure in `column` and the one it is measured against in
// `base`, on this row, positive when better: so an edited figure flows through.
std::string DifferenceFormula(Measure m, long long row, int column, int base) {
  return LowerIsBetter(m) ? CellName(row, base) + "-" + CellName(row, column)
                          : CellName(row, column) + "-" + CellName(row, base);
}

// A site's row, or a subtotal's or the total's in bold.
void WriteSummaryRow(const SummarySheet& s, long long r, const SummaryRow& row) {
  const bool total = r == s.totalRow || std::find(s.subtotalRows.begin(), s.subtotalRows.end(),
                                                  r) != s.subtotalRows.end();
  if (!row.jobNumber.empty()) s.w.setText(r, 1, row.jobNumber);
  s.w.setText(r, 2, row.title);
  if (total) s.w.setBold(r, 2);
  const std::string& format = s.layout.percentFormat;
  for (size_t m = 0; m < s.measures.size(); ++m) {
    const Measure measure = s.measures[m];
    const bool percent = IsPercent(measure);
    const int actual = s.columnOf(m);
    const SummaryFigure& f = row[measure];
    auto amount = [&](int column, Money value) {
      WriteFigure(s.w, r, column, {value, percent, total}, format,
                  percent ? std::string() : AmountFormula(s, r, column));
    };
    auto difference = [&](int column, Money value, int base) {
      WriteFigure(s.w, r, column, {value, percent, total}, format,
                  DifferenceFormula(measure, r, actual, base));
    };
    int c = actual;
    amount(c++, f.actual);
    if (s.summary.withBudget) {
      amount(c++, f.budget);
      difference(c++, f.variance, actual + 1);
    }
    if (ShowsLastYear(s.summary)) {
      const int lastYear = c;
      amount(c++, f.lastYear);
      difference(c++, f.lastYearChange, lastYear);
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

// The variances (or the changes from the previous year, in a table without budgets) of the
// table's measure `m` in red where adverse beyond the rule; conditional, so they follow any edit.
// The same rule on the stored figures marks where it holds now.
ConditionalFormat AdverseVariances(const SummarySheet& s, size_t m) {
  const Measure measure = s.measures[m];
  // Actual, then what it is set against, then the variance or change.
  const int variance = s.columnOf(m) + 2;
  const std::string cell = CellName(s.firstSite, variance);
  const std::string budget = CellName(s.firstSite, variance - 1);
  // A percentage's cell holds a hundredth of it.
  const std::string rule =
      IsPercent(measure)
          ? cell + "<-" + std::to_string(kAdversePoints) + "/100"
          : cell + "<-ABS(" + budget + ")*" + std::to_string(kAdversePercentOfBase) + "/100";
  auto adverse = [&](const SummaryFigure& f) {
    return s.summary.withBudget ? IsAdverse(measure, f.variance, f.budget)
                                : IsAdverse(measure, f.lastYearChange, f.lastYear);
  };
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
    if (adverse((*row)[measure])) format.holdsAt.emplace_back(r, variance);
  if (adverse(s.summary.total[measure])) format.holdsAt.emplace_back(s.totalRow, variance);
  return format;
}

// The attention list's columns: the site's number and name as in the tables, the line, its
// figures and the periods. Its words fit the tables' narrowest figure column, so it widens none.
constexpr int kAttentionLastColumn = 7;
std::array<const char*, 5> AttentionHeadings(Comparison comparison) {
  if (comparison == Comparison::Budget) return {"Line", "Actual", "Budget", "Variance", "Periods"};
  return {"Line", "This Year", "Previous Year", "Change", "Periods"};
}

}  // namespace

namespace {

// "by more than 5% of the budget, or 1 point for a percentage"
std::string AdverseRuleText(Comparison comparison) {
  return "adverse by more than " + std::to_string(kAdversePercentOfBase) + "% of the " +
         (comparison == Comparison::Budget ? "budget" : "previous year") + ", or " +
         std::to_string(kAdversePoints) + " point for a percentage";
}

}  // namespace

std::string AttentionRuleText(Comparison comparison) {
  return std::string(comparison == Comparison::Budget ? "Variances to budget "
                                                      : "Changes from the previous year ") +
         AdverseRuleText(comparison) +
         "; the largest first, each linked to its line in the site's section.";
}

std::string NothingNeedsAttentionText(Comparison comparison) {
  return std::string(kNeedsAttentionTitle) + ": nothing. No site's " +
         (comparison == Comparison::Budget ? "variance to budget"
                                           : "change from the previous year") +
         " is " + AdverseRuleText(comparison) + ".";
}

long long WriteAttentionList(WorkbookWriter& w, const std::string& percentFormat,
                             const std::vector<SummaryTable>& tables,
                             const AttentionList& attention, long long row,
                             std::vector<SummaryLink>& links) {
  if (attention.items.empty()) {
    w.setText(row, 1, NothingNeedsAttentionText(attention.comparison));
    w.setBold(row, 1);
    return row + 1;
  }
  w.setText(row, 1, kNeedsAttentionTitle);
  w.setBold(row++, 1);
  std::string rule = AttentionRuleText(attention.comparison);
  if (attention.adverse > attention.items.size())
    rule += " The " + std::to_string(attention.items.size()) + " largest of " +
            std::to_string(attention.adverse) + " are shown.";
  w.setText(row++, 1, rule);
  w.setText(row, 1, "Site");
  w.setText(row, 2, "Name");
  w.setBold(row, 1);
  w.setBold(row, 2);
  const auto headings = AttentionHeadings(attention.comparison);
  w.setText(row, 3, headings[0]);
  w.setBold(row, 3);
  for (int h = 1; h < static_cast<int>(headings.size()); ++h)
    WriteHeadingCell(w, row, kFirstFigureColumn + h, headings[static_cast<size_t>(h)], true);
  ++row;
  for (const AttentionItem& item : attention.items) {
    const SummaryTable& table = tables[item.table];
    const SummaryRow& site = table.summary.sites[item.site];
    const bool percent = IsPercent(item.measure);
    w.setText(row, 1, site.jobNumber);
    w.setText(row, 2, site.title);
    w.setText(row, 3, CaptionOf(item.measure));
    w.setColor(row, 3, kColorBlue);
    w.setUnderline(row, 3);
    links.push_back({row, 3, site.jobNumber, RoleOf(item.measure)});
    WriteFigure(w, row, 4, {item.actual, percent, false}, percentFormat);
    WriteFigure(w, row, 5, {item.base, percent, false}, percentFormat);
    WriteFigure(w, row, 6, {item.difference, percent, false}, percentFormat);
    w.setColor(row, 6, kColorRed);
    w.setText(row, 7, table.periods);
    w.setRightAligned(row, 7);
    ++row;
  }
  return row;
}

WrittenSummary WriteSummarySheet(ReportOutput& out, const SectionLayout& layout,
                                 const std::vector<SummaryTable>& tables,
                                 const AttentionList& attention) {
  WorkbookWriter& w = out.workbook();
  const double nameWidth = NameWidth(tables);
  const bool attentionShown = attention.comparison != Comparison::None;
  // The tables as written: each summary's measures split where too wide for the page.
  struct Written {
    const SummaryTable* table;
    std::vector<Measure> measures;
  };
  std::vector<Written> written;
  for (const auto& table : tables)
    for (auto& measures : MeasureTables(table.summary, layout.print.paper, nameWidth))
      written.push_back({&table, std::move(measures)});
  int lastColumn = kFirstFigureColumn;
  for (const auto& t : written) {
    const int perMeasure = std::max<int>(1, static_cast<int>(PartsOf(t.table->summary).size()));
    lastColumn = std::max(
        lastColumn, kFirstFigureColumn + static_cast<int>(t.measures.size()) * perMeasure - 1);
  }
  if (attentionShown) lastColumn = std::max(lastColumn, kAttentionLastColumn);
  w.setSheetName(kSummarySheetName);
  out.row = 1;
  PrintPageHeading(out, layout.companyName, layout.title, layout.periodLine,
                   "A" + ColumnLetters(lastColumn));
  const long long pageHeadingRows = out.row - 1;
  std::vector<SummarySheet> sheets;
  sheets.reserve(written.size());
  std::vector<double> widths(static_cast<size_t>(lastColumn) + 1, 12.0);
  long long row = out.row + 1;
  std::vector<SummaryLink> links;
  if (attentionShown)
    row = WriteAttentionList(w, layout.percentFormat, tables, attention, row, links) + 1;
  bool notInPeriodWorkbook = false, compares = false;
  std::optional<Chart> chart;
  const SummarySheet* chartTable = nullptr;
  size_t resultIndex = 0;
  for (const auto& t : written) {
    SummarySheet& s = sheets.emplace_back(SummarySheet{w, layout, t.table->summary});
    s.measures = t.measures;
    s.parts = PartsOf(s.summary);
    s.perMeasure = s.parts.empty() ? 1 : static_cast<int>(s.parts.size());
    s.lastColumn = s.columnOf(s.measures.size()) - 1;
    const long long firstRow = WriteColumnHeadings(s, t.table->basis, row);
    PlaceRows(s, firstRow);
    WriteSummaryRows(s);
    for (int c = kFirstFigureColumn; c <= s.lastColumn; ++c) {
      const auto offset = static_cast<size_t>(c - kFirstFigureColumn);
      const char* heading =
          s.parts.empty() ? CaptionOf(s.measures[offset]) : s.parts[offset % s.parts.size()];
      widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], WidthFor(heading));
    }
    if (s.summary.withBudget && s.hasSites())
      for (size_t m = 0; m < s.measures.size(); ++m) w.addConditionalFormat(AdverseVariances(s, m));
    notInPeriodWorkbook |= s.summary.lastYear == LastYear::NotInPeriodWorkbook;
    compares |= s.summary.withBudget || ShowsLastYear(s.summary);
    const auto result = std::find(s.measures.begin(), s.measures.end(), Measure::Result);
    if (!chartTable && s.hasSites() && result != s.measures.end()) {
      chartTable = &s;
      resultIndex = static_cast<size_t>(result - s.measures.begin());
    }
    row = s.totalRow + 2;
  }
  long long lastRow = row - 2;
  // Columns of 0 would read as a year without sales; the sheet says why there are none.
  if (notInPeriodWorkbook) {
    lastRow = row;
    w.setText(row++, 1, kLastYearNotInPeriodFileText);
  }
  if (compares) {
    lastRow = row;
    w.setText(row++, 1, kSignRuleText);
  }
  out.row = lastRow + 1;
  out.wroteRows = true;
  if (chartTable) {
    const SummarySheet& s = *chartTable;
    const std::string& basis = written[static_cast<size_t>(&s - sheets.data())].table->basis;
    chart = ResultChart({s.w.currentSheet(), s.summary, s.firstSite, s.lastSite, s.siteBlocks,
                         s.columnOf(resultIndex), basis, layout.print.paper},
                        lastRow + 2);
    if (chart) w.addChart(*chart);
  }
  // Widths for the site's number and name, then the figures.
  w.setColumnWidth(1, kNumberWidth);
  w.setColumnWidth(2, nameWidth);
  double points = ColumnPoints(kNumberWidth) + ColumnPoints(nameWidth);
  for (int c = kFirstFigureColumn; c <= lastColumn; ++c) {
    w.setColumnWidth(c, widths[static_cast<size_t>(c)]);
    points += ColumnPoints(widths[static_cast<size_t>(c)]);
  }
  // One table alone: its headings print on every page. Several, or after the attention list: each
  // has its own headings, and starts a page where it would otherwise be cut.
  const bool oneTable = sheets.size() == 1 && !attentionShown;
  const long long titleRows = oneTable ? sheets[0].lastHeadingRow : pageHeadingRows;
  PageSetup page = ReportPageSetup(layout.print.paper,
                                   ScaleFor(layout.print.paper, points, 0).percent, titleRows);
  const long long perPage = RowsPerPage(page.paper.value_or(PaperSize::A4), page.zoom);
  if (!oneTable)
    for (const auto& s : sheets)
      KeepOnOnePage(page.rowBreaks, s.basisRow > 0 ? s.basisRow : s.headingRow, s.totalRow,
                    titleRows, perPage);
  if (chart)
    KeepOnOnePage(page.rowBreaks, chart->row, chart->row + ChartRows(*chart) - 1, titleRows,
                  perPage);
  w.setPageSetup(page);
  return {chart ? chart->row + ChartRows(*chart) + 2 : lastRow + 2, std::move(links)};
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
