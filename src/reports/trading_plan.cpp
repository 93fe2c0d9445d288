#include "reports/trading_plan.h"

#include "layout/page_heading.h"
#include "layout/report_basis.h"
#include "reports/report_context.h"
#include "reports/report_run.h"
#include "sources/last_year_periods.h"

namespace tallis {
namespace {

constexpr int kFirstPeriodColumn = 3;  // "C"
constexpr int kTotalColumn = 15;       // "O"

SectionLayout TradingLayout(const PrintStyle& style, const ReportRequest& request,
                            const std::string& periodLine) {
  const bool withBudgets = request.format == TradingFormat::ActualPlusBudget;
  SectionLayout layout = HeadedLayout(
      style, ReportTitle(request.consolidate ? request.name : request.title, kTradingReportTitle),
      periodLine, "AO", false);
  layout.sheetName = "Trading";
  layout.newPages = request.newPages;
  layout.firstAmountColumn = kFirstPeriodColumn;
  layout.lastAmountColumn = kTotalColumn;
  layout.acrossTotalColumn = kTotalColumn;

  HeadingRow periods, sources;
  sources.bold = false;
  for (size_t k = 0; k < 12; ++k) {
    const int column = kFirstPeriodColumn + static_cast<int>(k);
    // A budget column names its period too: "Bgt" alone would not say which.
    if (request.periods[k] || withBudgets)
      periods.cells.push_back({column, std::string("P").append(std::to_string(k + 1))});
    sources.cells.push_back({column, request.periods[k] ? "Act" : "Bgt"});
    layout.valueColumns.push_back(request.periods[k] || withBudgets ? column : 0);
    layout.linkedPeriods.push_back(request.periods[k] ? static_cast<int>(k) + 1 : -1);
  }
  layout.linkedPeriods.push_back(0);  // the total
  periods.cells.push_back({kTotalColumn, "Total"});
  layout.valueColumns.push_back(kTotalColumn);
  layout.columnHeadings.push_back(periods);
  if (withBudgets) layout.columnHeadings.push_back(sources);
  return layout;
}

}  // namespace

ReportPlan TradingReportPlan(const ReportContext& context, const ReportRequest& request) {
  const bool withBudgets = request.format == TradingFormat::ActualPlusBudget;
  const bool withSummary = !request.consolidate;
  ReportPlan plan;
  plan.periodRows = withSummary ? 24 : 12;
  // The summary compares last year's periods that its totals add up.
  for (size_t k = 0; k < 12; ++k)
    plan.lastYearShown[k] = withSummary && (request.periods[k] || withBudgets);
  // Every record of the twelve periods, also where they begin before the year's first calendar
  // day or end after its last; the heading names the days read. The summary compares last year
  // where every period it adds up has its days.
  plan.journal = [withSummary, lastYear = plan.lastYearShown](const std::vector<Period>& periods) {
    std::vector<JournalPass> passes{{0, 11, PostingSlot::PeriodActual}};
    bool dated = withSummary && periods.size() >= 24;
    for (size_t k = 0; k < 12 && dated; ++k)
      if (lastYear[k] && !PeriodsDated(periods, 12 + k, 12 + k)) dated = false;
    if (dated) passes.push_back({12, 23, PostingSlot::PreviousPeriodActual});
    return passes;
  };
  plan.showsReadDates = true;
  plan.shownPeriods = request.periods;
  const std::array<bool, 12> ticked = request.periods;
  // The budgets stand in the periods not ticked only.
  if (withBudgets) {
    std::array<bool, 12> untickedPeriods{};
    for (size_t k = 0; k < 12; ++k) untickedPeriods[k] = !ticked[k];
    plan.budgets = {BudgetSourceOf(context.budgetFile, BudgetSource::None), BudgetSums::Periods,
                    untickedPeriods};
  }
  plan.sections = [ticked, withBudgets](const SectionSource& source) {
    return TradingSections(source, ticked, withBudgets);
  };
  // The dates read, then what the columns hold: "Actual P1–P8 + Budget P9–P12 2027".
  plan.layout = [style = context.style, request, withBudgets](const std::vector<Period>& periods) {
    const auto [from, to] = SpanOf(periods, 0, 11);
    return TradingLayout(style, request,
                         PeriodHeading(from, to, style.dateOrder) + ": " +
                             TradingBasis(request.periods, withBudgets, request.year));
  };
  // Sites reported separately open with their summary: this year's actuals against last year's
  // of the same periods; where budgets fill the other periods, the full year too, against last
  // year's full year.
  if (withSummary) {
    const std::string year = std::to_string(request.year),
                      before = std::to_string(request.year - 1);
    const std::string actual = PeriodNumbersText(ticked);
    plan.summary = SummaryPlan{{{{kTradingActual, {}, {}, kTradingLastYear, {}},
                                 "Actual " + actual + " " + year,
                                 {},
                                 "previous year " + actual + " " + before,
                                 Comparison::LastYear,
                                 actual}},
                               {}};
    const std::string full = TradingBasis(ticked, withBudgets, request.year);
    if (full != TradingBasis(ticked, false, request.year))
      plan.summary->blocks.push_back(
          {{kTradingTotal, {}, {}, kTradingLastYearFull, {}},
           "Full year: " + full,
           {},
           "previous year actual " + PeriodNumbersText(PeriodsFromTo(1, 12)) + " " + before,
           // Budgets in it: not like for like, so no attention.
           Comparison::None,
           {}});
  }
  // One site or the consolidated whole: its sales and gross margin by period, on the summary
  // when there is one, else under the report.
  plan.chart = ChartPlace::OnSummaryElseUnder;
  return plan;
}

}  // namespace tallis
