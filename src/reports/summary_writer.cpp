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

// The summary being written and where its parts go.
struct SummarySheet {
  WorkbookWriter& w;
  const SectionLayout& layout;
  const SiteSummary& summary;
  int perMeasure = 1;  // with budgets: Actual, Budget and Variance under each measure
  int lastColumn = kFirstFigureColumn;
  long long titleRows = 0;  // the page heading and the column headings
  long long firstSite = 0, lastSite = 0, totalRow = 0;

  int columnOf(size_t measure) const {
    return kFirstFigureColumn + static_cast<int>(measure) * perMeasure;
  }
  bool hasSites() const { return lastSite >= firstSite; }
};

// The measures' captions from `row`, and under each of them Actual, Budget, Variance; returns the
// row after them.
long long WriteColumnHeadings(const SummarySheet& s, long long row) {
  WorkbookWriter& w = s.w;
  w.setText(row, 1, "Site");
  w.setText(row, 2, "Name");
  w.setBold(row, 1);
  w.setBold(row, 2);
  for (size_t m = 0; m < kMeasures.size(); ++m) {
    const int column = s.columnOf(m);
    if (!s.summary.withBudget) {
      WriteHeadingCell(w, row, column, CaptionOf(kMeasures[m]), true);
      continue;
    }
    w.setText(row, column, CaptionOf(kMeasures[m]));
    w.setBold(row, column);
    w.mergeCentre(row, column, column + s.perMeasure - 1);
    const char* parts[] = {"Actual", "Budget", "Variance"};
    for (int p = 0; p < 3; ++p) WriteHeadingCell(w, row + 1, column + p, parts[p], true);
  }
  return row + (s.summary.withBudget ? 2 : 1);
}

// The total adds up the sites above it; its percentages come from amounts not on this sheet.
void WriteSummaryFigure(const SummarySheet& s, long long row, int column, const Figure& figure) {
  std::string formula;
  if (row == s.totalRow && !figure.percent && s.hasSites())
    formula = "SUM(" + CellName(s.firstSite, column) + ":" + CellName(s.lastSite, column) + ")";
  WriteFigure(s.w, row, column, figure, s.layout.percentFormat, formula);
}

// A site's row, or the total's in bold.
void WriteSummaryRow(const SummarySheet& s, long long r, const SummaryRow& row) {
  const bool total = r == s.totalRow;
  if (!row.jobNumber.empty()) s.w.setText(r, 1, row.jobNumber);
  s.w.setText(r, 2, row.title);
  if (total) s.w.setBold(r, 2);
  for (size_t m = 0; m < kMeasures.size(); ++m) {
    const bool percent = IsPercent(kMeasures[m]);
    const int column = s.columnOf(m);
    const SummaryFigure& f = row[kMeasures[m]];
    WriteSummaryFigure(s, r, column, {f.actual, percent, total});
    if (!s.summary.withBudget) continue;
    WriteSummaryFigure(s, r, column + 1, {f.budget, percent, total});
    WriteSummaryFigure(s, r, column + 2, {f.variance, percent, total});
  }
}

// Every site's row, then the total's with the lines of the `Underline` setting.
void WriteSummaryRows(const SummarySheet& s) {
  long long r = s.firstSite;
  for (const auto& site : s.summary.sites) WriteSummaryRow(s, r++, site);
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
  long long r = s.firstSite;
  for (const auto& site : s.summary.sites) {
    if (IsAdverse(kMeasures[m], site[kMeasures[m]])) format.holdsAt.emplace_back(r, variance);
    ++r;
  }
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
  chart.sheetQuotes = SheetQuotes::WhenNeeded;
  chart.row = s.totalRow + 2;
  chart.column = 2;
  chart.height = std::max(288.0, 24.0 * static_cast<double>(s.summary.sites.size()) + 96);
  return chart;
}

// Widths for the site's number and name, then the figures; returns the columns' width in points.
double FitSummaryColumns(const SummarySheet& s) {
  double nameWidth = 20;
  for (const auto& site : s.summary.sites)
    nameWidth = std::max(nameWidth, static_cast<double>(site.title.size()) + 2);
  nameWidth = std::min(nameWidth, 40.0);
  s.w.setColumnWidth(1, 9);
  s.w.setColumnWidth(2, nameWidth);
  double points = ColumnPoints(9) + ColumnPoints(nameWidth);
  for (int c = kFirstFigureColumn; c <= s.lastColumn; ++c) {
    double width = 12;
    // Without budgets each measure's caption heads one column ("Gross Margin %", bold).
    if (!s.summary.withBudget) {
      const std::string caption = CaptionOf(kMeasures[static_cast<size_t>(c - kFirstFigureColumn)]);
      width = std::max(width, std::ceil(static_cast<double>(caption.size()) * 1.1) + 2);
    }
    s.w.setColumnWidth(c, width);
    points += ColumnPoints(width);
  }
  return points;
}

}  // namespace

long long WriteSummarySheet(ReportOutput& out, const SectionLayout& layout,
                            const SiteSummary& summary) {
  SummarySheet s{out.workbook(), layout, summary};
  s.perMeasure = summary.withBudget ? 3 : 1;
  s.lastColumn = s.columnOf(kMeasures.size()) - 1;
  s.w.setSheetName(kSummarySheetName);
  out.row = 1;
  PrintPageHeading(out, layout.companyName, layout.title, layout.periodLine,
                   "A" + ColumnLetters(s.lastColumn));
  s.firstSite = WriteColumnHeadings(s, out.row + 1);
  s.titleRows = s.firstSite - 1;
  s.lastSite = s.firstSite + static_cast<long long>(summary.sites.size()) - 1;
  s.totalRow = s.lastSite + 1;
  WriteSummaryRows(s);
  out.row = s.totalRow + 1;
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
  return chart ? chart->row + ChartRows(*chart) + 2 : s.totalRow + 2;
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
