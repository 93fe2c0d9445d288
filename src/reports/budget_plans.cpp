#include "reports/budget_plans.h"

#include "layout/page_heading.h"
#include "layout/report_basis.h"
#include "reports/report_context.h"
#include "sources/budget_posting.h"
#include "sources/last_year_periods.h"

namespace tallis {
namespace {

// Columns: A number, B name, C actual, D budget, E variance to budget, F previous year,
// G variance to previous year.
constexpr int kActual = 3, kPreviousVariance = 7;

SectionLayout BudgetLayout(const PrintStyle& style, const ReportRequest& request,
                           const std::string& periodLine) {
  SectionLayout layout = HeadedLayout(
      style, ReportTitle(request.consolidate ? request.name : request.title, kBudgetReportTitle),
      periodLine, "AG", true);
  std::string highest(1, 'P');
  highest.append(std::to_string(request.highestPeriod));
  layout.sheetName = request.range == PeriodRange::Month        ? "Budget " + highest
                     : request.range == PeriodRange::YearToDate ? "Budget YTD " + highest
                                                                : "Budget " + highest + " + YTD";
  layout.newPages = request.newPages;
  layout.firstAmountColumn = kActual;
  layout.lastAmountColumn = kPreviousVariance;
  // Variance to budget (E) from actual (C) and budget (D); to the previous year (G) from F.
  layout.variances = {{kActual + 2, kActual, kActual + 1},
                      {kPreviousVariance, kActual, kActual + 3}};
  const char* headings[2][5] = {{"Actual", "Budget", "Variance to", "Previous Year", "Variance to"},
                                {"Results ", "Results ", "Budget", "Actual ", "Previous "}};
  for (const auto& texts : headings) {
    HeadingRow row;
    for (int c = 0; c < 5; ++c) row.cells.push_back({kActual + c, texts[c]});
    layout.columnHeadings.push_back(row);
  }
  if (request.range == PeriodRange::Month) {
    HeadingRow row;
    for (int c = 0; c < 5; ++c)
      row.cells.push_back(
          {kActual + c, std::string("P").append(std::to_string(request.highestPeriod))});
    layout.columnHeadings.push_back(row);
  }
  for (int c = kActual; c <= kPreviousVariance; ++c) layout.valueColumns.push_back(c);
  // The actual: the month's records, or the year to date's.
  layout.linkedPeriods = {request.range == PeriodRange::YearToDate ? 0 : request.highestPeriod};
  return layout;
}

// Last year's columns (F, G, and K, L in the combined report) left empty and headed as not
// available: an empty cell, not a 0 that would read as last year's result.
void LastYearNotAvailable(SectionLayout& layout) {
  const int half = layout.lastAmountColumn > kPreviousVariance ? 2 : 1;
  for (int h = 0; h < half; ++h)
    for (int column : {kActual + 3 + 5 * h, kPreviousVariance + 5 * h}) {
      layout.valueColumns[static_cast<size_t>(column - kActual)] = 0;
      std::erase_if(layout.variances,
                    [column](const VarianceColumn& v) { return v.column == column; });
      HeadingRow& second = layout.columnHeadings.at(1);
      for (HeadingCell& cell : second.cells)
        if (cell.column == column) cell.text = kNotAvailableHeading;
    }
}

// The combined report: the period (C to G) and the year to date (H to L), each with actual,
// budget, variance to budget, previous year and variance to previous year.
constexpr int kYearToDateActual = kActual + 5, kCombinedLast = kYearToDateActual + 4;

SectionLayout CombinedLayout(const PrintStyle& style, const ReportRequest& request,
                             const std::string& periodLine) {
  SectionLayout layout = BudgetLayout(style, request, periodLine);
  layout.headingColumns = "AL";
  layout.lastAmountColumn = kCombinedLast;
  layout.variances = {{kActual + 2, kActual, kActual + 1},
                      {kActual + 4, kActual, kActual + 3},
                      {kYearToDateActual + 2, kYearToDateActual, kYearToDateActual + 1},
                      {kYearToDateActual + 4, kYearToDateActual, kYearToDateActual + 3}};
  // The two heading rows over both halves, and a third that says which half is which.
  for (HeadingRow& row : layout.columnHeadings) {
    const auto cells = row.cells;
    for (const HeadingCell& cell : cells) row.cells.push_back({cell.column + 5, cell.text});
  }
  HeadingRow which;
  const std::string period = "P" + std::to_string(request.highestPeriod);
  for (int c = 0; c < 5; ++c) {
    which.cells.push_back({kActual + c, period});
    which.cells.push_back({kYearToDateActual + c, "YTD " + period});
  }
  layout.columnHeadings.push_back(which);
  layout.valueColumns.clear();
  for (int c = kActual; c <= kCombinedLast; ++c) layout.valueColumns.push_back(c);
  // The month's actual and the year to date's.
  layout.linkedPeriods = {request.highestPeriod, -1, -1, -1, -1, 0};
  return layout;
}

// "Period: d to d", "Year to Date: d to d", or both, in the user's order of day and month.
std::string PeriodText(const std::vector<Period>& periods, size_t last, DateOrder order) {
  return "Period: " + PeriodHeading(periods[last].first, periods[last].last, order);
}
std::string YearToDateText(const std::vector<Period>& periods, size_t last, DateOrder order) {
  return "Year to Date: " + PeriodHeading(periods[0].first, periods[last].last, order);
}

// The budgets of the reported periods: the budget workbook's when the settings name one, else
// the company file's, a twelfth of the year per month.
BudgetPlan BudgetsOf(const NamedFile& budgetFile, const ReportRequest& request) {
  const int highest = request.highestPeriod;
  if (BudgetSourceOf(budgetFile, BudgetSource::CompanyFile) == BudgetSource::Workbook) {
    // The combined report keeps each period's budget, for the period and the year to date.
    if (request.range == PeriodRange::Combined)
      return {BudgetSource::Workbook, BudgetSums::Periods,
              BudgetPeriodsUsed(PeriodRange::YearToDate, highest)};
    return {BudgetSource::Workbook, BudgetSums::ReportedRange,
            BudgetPeriodsUsed(request.range, highest)};
  }
  // A year-to-date report compares the budget of every month it covers; the others one month
  // (the combined report works out the year to date from it).
  const int months = request.range == PeriodRange::YearToDate ? highest : 1;
  return {BudgetSource::CompanyFile, BudgetSums::ReportedRange,
          BudgetPeriodsUsed(PeriodRange::YearToDate, months)};
}

}  // namespace

ReportPlan BudgetReportPlan(const ReportContext& context, const ReportRequest& request) {
  const int highest = request.highestPeriod;
  const bool single = request.range == PeriodRange::Month;
  const bool combined = request.range == PeriodRange::Combined;
  const size_t first = single ? static_cast<size_t>(highest - 1) : 0;
  const size_t last = static_cast<size_t>(highest - 1);
  ReportPlan plan;
  plan.periodRows = 24;
  for (size_t k = first; k <= last; ++k) plan.lastYearShown[k] = true;
  // The year, and the year before where every period of it has its days.
  plan.journal = [=](const std::vector<Period>& periods) {
    std::vector<JournalPass> passes{
        {first, last, combined ? PostingSlot::PeriodActual : PostingSlot::Actual}};
    if (PeriodsDated(periods, first + 12, last + 12))
      passes.push_back(
          {first + 12, last + 12,
           combined ? PostingSlot::PreviousPeriodActual : PostingSlot::PreviousActual});
    return passes;
  };
  for (size_t k = 0; k <= last; ++k) plan.shownPeriods[k] = true;
  plan.shownTotal = true;
  plan.budgets = BudgetsOf(context.budgetFile, request);
  const bool budgetsByPeriod = plan.budgets.source == BudgetSource::Workbook;
  plan.sections = [=](const SectionSource& source) {
    return combined ? CombinedBudgetSections(source, highest, budgetsByPeriod)
                    : BudgetSections(source);
  };
  const std::string month = BudgetBasis(PeriodsFromTo(highest, highest), request.year);
  const std::string toDate = BudgetBasis(PeriodsFromTo(1, highest), request.year);
  plan.layout = [style = context.style, request, single, combined, first, last, month,
                 toDate](const std::vector<Period>& periods) {
    const std::string period = PeriodText(periods, last, style.dateOrder);
    const std::string yearToDate = YearToDateText(periods, last, style.dateOrder);
    // The dates, then what is set against what.
    const std::string year = std::to_string(request.year);
    SectionLayout layout =
        combined
            ? CombinedLayout(style, request,
                             period + "; " + yearToDate + ": actual " + year + " against budget " +
                                 year + " and previous year " + std::to_string(request.year - 1))
            : BudgetLayout(style, request,
                           single ? period + ": " + month : yearToDate + ": " + toDate);
    if (!PeriodsDated(periods, first + 12, last + 12)) LastYearNotAvailable(layout);
    return layout;
  };
  // Sites reported separately open with their summary: actual, budget, variance, previous year
  // and variance to it; the combined report's the month's, then the year to date's.
  if (!request.consolidate) {
    const std::string year = std::to_string(request.year);
    const std::string before = std::to_string(request.year - 1);
    auto block = [&](SummaryColumns columns, const char* prefix, int first) {
      const std::string numbers = PeriodNumbersText(PeriodsFromTo(first, highest));
      return SummaryBlock{columns,
                          prefix + ("Actual " + numbers + " " + year),
                          "budget " + numbers + " " + year,
                          "previous year " + numbers + " " + before,
                          Comparison::Budget,
                          numbers};
    };
    plan.summary = SummaryPlan{};
    if (combined)
      plan.summary->blocks = {block({0, 1, 2, 3, 4}, "Month: ", highest),
                              block({5, 6, 7, 8, 9}, "Year to date: ", 1)};
    else
      plan.summary->blocks = {block({0, 1, 2, 3, 4}, "", single ? highest : 1)};
  }
  return plan;
}

ReportPlan ConsolidatedReportPlan(const ReportContext& context, const ReportRequest& request) {
  ReportPlan plan;
  plan.budgets = {BudgetSourceOf(context.budgetFile, BudgetSource::None), BudgetSums::Periods,
                  AllPeriods()};
  plan.sections = ConsolidatedBudgetSections;
  plan.layout = [style = context.style, request](const std::vector<Period>&) {
    SectionLayout layout = HeadedLayout(style, ReportTitle(request.name, kConsolidatedBudgetTitle),
                                        ConsolidatedBasis(request.year), "AO", true);
    layout.sheetName = "Consolidated";
    layout.sectionTitles = false;
    layout.firstAmountColumn = 3;
    layout.lastAmountColumn = 15;
    layout.acrossTotalColumn = 15;
    HeadingRow periods;
    for (int k = 1; k <= 12; ++k)
      periods.cells.push_back({2 + k, std::string("P").append(std::to_string(k))});
    periods.cells.push_back({15, "Total"});
    layout.columnHeadings.push_back(periods);
    for (int c = 3; c <= 15; ++c) layout.valueColumns.push_back(c);
    return layout;
  };
  // The budgeted sales and gross margin by period, under the table.
  plan.chart = ChartPlace::Under;
  return plan;
}

}  // namespace tallis
