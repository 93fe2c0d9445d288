#include "reports/summary_writer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "reports/print_layout.h"
#include "reports/report_writer.h"

namespace tallis {
namespace {

constexpr int kFirstFigureColumn = 3;

// The sheet rows a chart covers (rows of 20 pixels).
long long RowsOf(const Chart& chart) {
  return static_cast<long long>(std::ceil(chart.height / 20));
}

// Starts a printed page at the chart when a page break would otherwise cut through it.
void KeepChartOnOnePage(PageSetup& page, const Chart& chart) {
  KeepOnOnePage(page.rowBreaks, chart.row, chart.row + RowsOf(chart) - 1, page.repeatLastRow,
                RowsPerPage(page.paper.value_or(PaperSize::A4), page.zoom));
}

void WriteFigure(WorkbookWriter& w, long long row, int column, Money value, bool percent,
                 const std::string& percentFormat, bool bold) {
  w.setNumber(row, column, percent ? value.toDouble() / 100.0 : value.toDouble());
  w.setNumberFormat(row, column, percent ? percentFormat : kAmountFormat);
  if (bold) w.setBold(row, column);
}

}  // namespace

long long WriteSummarySheet(ReportOutput& out, const SectionLayout& layout,
                            const SiteSummary& summary) {
  long long freeRow = 0;
  std::optional<Chart> resultChart;
  WorkbookWriter& w = out.workbook();
  w.setSheetName(kSummarySheetName);
  const int perMeasure = summary.withBudget ? 3 : 1;
  const int lastColumn = kFirstFigureColumn + static_cast<int>(kMeasures.size()) * perMeasure - 1;
  const std::string pair = "A" + ColumnLetters(lastColumn);
  out.row = 1;
  PrintPageHeading(out, layout.companyName, layout.title, layout.periodLine, pair);
  ++out.row;

  // Column headings: the measures, and under each of them Actual, Budget, Variance.
  const long long headingRow = out.row;
  w.setText(headingRow, 1, "Site");
  w.setText(headingRow, 2, "Name");
  w.setBold(headingRow, 1);
  w.setBold(headingRow, 2);
  for (size_t m = 0; m < kMeasures.size(); ++m) {
    const int column = kFirstFigureColumn + static_cast<int>(m) * perMeasure;
    w.setText(headingRow, column, CaptionOf(kMeasures[m]));
    w.setBold(headingRow, column);
    if (summary.withBudget) {
      w.mergeCentre(headingRow, column, column + perMeasure - 1);
      const char* parts[] = {"Actual", "Budget", "Variance"};
      for (int p = 0; p < 3; ++p) {
        w.setText(headingRow + 1, column + p, parts[p]);
        w.setBold(headingRow + 1, column + p);
        w.setRightAligned(headingRow + 1, column + p);
      }
    } else {
      w.setRightAligned(headingRow, column);
    }
  }
  out.row = headingRow + (summary.withBudget ? 2 : 1);
  const long long titleRows = out.row - 1;

  const long long firstSite = out.row;
  const long long lastSite = firstSite + static_cast<long long>(summary.sites.size()) - 1;
  // The total adds up the sites above it; its percentages come from amounts not on this sheet.
  auto figure = [&](long long r, int column, Money value, bool percent, bool total) {
    if (total && !percent && lastSite >= firstSite) {
      const std::string letters = ColumnLetters(column);
      w.setFormula(r, column,
                   "SUM(" + letters + std::to_string(firstSite) + ":" + letters +
                       std::to_string(lastSite) + ")",
                   value.toDouble());
      w.setNumberFormat(r, column, kAmountFormat);
      w.setBold(r, column);
      return;
    }
    WriteFigure(w, r, column, value, percent, layout.percentFormat, total);
  };
  auto writeRow = [&](const SummaryRow& row, bool bold) {
    const long long r = out.row;
    if (!row.jobNumber.empty()) w.setText(r, 1, row.jobNumber);
    w.setText(r, 2, row.title);
    if (bold) w.setBold(r, 2);
    for (size_t m = 0; m < kMeasures.size(); ++m) {
      const Measure measure = kMeasures[m];
      const bool percent = IsPercent(measure);
      const int column = kFirstFigureColumn + static_cast<int>(m) * perMeasure;
      const SummaryFigure& f = row[measure];
      figure(r, column, f.actual, percent, bold);
      if (summary.withBudget) {
        figure(r, column + 1, f.budget, percent, bold);
        figure(r, column + 2, f.variance, percent, bold);
      }
    }
    ++out.row;
  };
  for (const auto& site : summary.sites) writeRow(site, false);
  const long long totalRow = out.row;
  writeRow(summary.total, true);
  const TotalBorders lines = BordersFor(layout.print.underline, RowKind::Derived);
  for (int c = kFirstFigureColumn; c <= lastColumn; ++c)
    w.setBorders(totalRow, c, lines.top, lines.bottom);
  out.wroteRows = true;

  // Adverse variances beyond the threshold in red; conditional, so they follow any edit.
  if (summary.withBudget && lastSite >= firstSite) {
    for (size_t m = 0; m < kMeasures.size(); ++m) {
      const int variance = kFirstFigureColumn + static_cast<int>(m) * perMeasure + 2;
      const std::string cell = CellName(firstSite, variance);
      const std::string budget = CellName(firstSite, variance - 1);
      const std::string rule =
          IsPercent(kMeasures[m])
              ? cell + "<-" + std::to_string(kAdversePoints) + "/100"
              : cell + "<-ABS(" + budget + ")*" + std::to_string(kAdversePercentOfBudget) + "/100";
      CellStyle red;
      red.color = kColorRed;
      ConditionalFormat format{firstSite, variance, totalRow, variance, rule, red, {}};
      // The same rule on the stored figures (a percentage's cell holds a hundredth of it).
      long long r = firstSite;
      auto check = [&](const SummaryRow& row) {
        const SummaryFigure& f = row[kMeasures[m]];
        const double v = f.variance.toDouble();
        const bool adverse = IsPercent(kMeasures[m]) ? v < -kAdversePoints
                                                     : v < -std::fabs(f.budget.toDouble()) *
                                                               kAdversePercentOfBudget / 100;
        if (adverse) format.holdsAt.emplace_back(r, variance);
        ++r;
      };
      for (const auto& site : summary.sites) check(site);
      check(summary.total);
      w.addConditionalFormat(format);
    }
  }

  // The result of each site as bars, under the table.
  if (lastSite >= firstSite) {
    const int resultColumn =
        kFirstFigureColumn + static_cast<int>(kMeasures.size() - 1) * perMeasure;
    // The sheet's name as written: a site's sheet may have been named "Summary" before it.
    const std::string sheet = SheetReference(w, w.currentSheet(), SheetQuotes::WhenNeeded);
    auto range = [&](int column) {
      std::string letters(1, '$');
      letters.append(ColumnLetters(column)).push_back('$');
      return "=" + sheet + letters + std::to_string(firstSite) + ":" + letters +
             std::to_string(lastSite);
    };
    Chart chart;
    chart.kind = ChartKind::Bar;
    chart.title = "Result by site";
    chart.series.push_back({"Result", range(1), range(resultColumn)});
    chart.row = totalRow + 2;
    chart.column = 2;
    chart.height = std::max(288.0, 24.0 * static_cast<double>(summary.sites.size()) + 96);
    w.addChart(chart);
    resultChart = chart;
    freeRow = chart.row + RowsOf(chart) + 2;
  }

  // Widths: the site's number and name, then the figures.
  double nameWidth = 20;
  for (const auto& site : summary.sites)
    nameWidth = std::max(nameWidth, static_cast<double>(site.title.size()) + 2);
  w.setColumnWidth(1, 9);
  w.setColumnWidth(2, std::min(nameWidth, 40.0));
  // Without budgets each measure's caption heads one column ("Gross Margin %", bold).
  double width = ColumnPoints(9) + ColumnPoints(std::min(nameWidth, 40.0));
  for (int c = kFirstFigureColumn; c <= lastColumn; ++c) {
    double figureWidth = 12;
    if (!summary.withBudget) {
      const auto caption =
          std::string(CaptionOf(kMeasures[static_cast<size_t>(c - kFirstFigureColumn)]));
      figureWidth = std::max(figureWidth, std::ceil(static_cast<double>(caption.size()) * 1.1) + 2);
    }
    w.setColumnWidth(c, figureWidth);
    width += ColumnPoints(figureWidth);
  }
  const PrintScale scale = ScaleFor(layout.print.paper, width, 0);
  PageSetup page;
  page.landscape = true;
  page.paper = layout.print.paper;
  page.zoom = scale.percent;
  page.repeatFirstRow = 1;
  page.repeatLastRow = titleRows;
  page.freezeRow = titleRows + 1;
  page.freezeColumn = 3;
  page.footer = kPrintFooter;
  page.marginLeft = page.marginRight = kMarginSide;
  page.marginTop = kMarginTop;
  page.marginBottom = kMarginBottom;
  page.marginFooter = kMarginFooter;
  if (resultChart) KeepChartOnOnePage(page, *resultChart);
  w.setPageSetup(page);
  return std::max(freeRow, totalRow + 2);
}

void AddPeriodChart(WorkbookWriter& w, const SectionPlace& place, int sheet, long long row) {
  if (place.incomeTotalRow == 0 || place.grossMarginRow == 0) return;
  const std::string from = SheetReference(w, place.sheet);
  auto range = [&](long long r) {
    return "=" + from + "$C$" + std::to_string(r) + ":$N$" + std::to_string(r);
  };
  Chart chart;
  chart.kind = ChartKind::ColumnWithLine;
  chart.title = "Sales and gross margin by period";
  chart.series.push_back({"Sales", range(place.headingRow), range(place.incomeTotalRow)});
  chart.series.push_back({"Gross Margin", range(place.headingRow), range(place.grossMarginRow)});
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
