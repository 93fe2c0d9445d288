#include "reports/job_budget_report.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "reports/job_budgets.h"
#include "reports/report_run.h"
#include "reports/section_writer.h"
#include "reports/summary_writer.h"
#include "workbook/period_file.h"

namespace tallis {
namespace {

// Columns: A number, B name, C actual, D budget, E variance to budget, F previous year,
// G variance to previous year.
constexpr int kActual = 3, kPreviousVariance = 7;

// Reads one year's records of the reported periods (positions first..last of the period list)
// into the lines; false when the query failed.
bool CollectYear(ReportRun& run, const std::vector<Period>& periods, size_t first, size_t last,
                 PostingSlot slot) {
  return CollectJournal(run, CalendarOf(periods, first, last), periods[first].first,
                        periods[last].last, slot);
}

SectionLayout BudgetLayout(const ReportRun& run, const std::string& title,
                           const std::string& periodLine) {
  SectionLayout layout;
  layout.companyName = run.state.DataFileCompanyName;
  layout.title = title;
  layout.periodLine = periodLine;
  layout.headingColumns = "AG";
  std::string highest(1, 'P');
  highest.append(std::to_string(run.request.highestPeriod));
  layout.sheetName = run.request.range == PeriodRange::Month ? "Budget " + highest
                     : run.request.range == PeriodRange::YearToDate
                         ? "Budget YTD " + highest
                         : "Budget " + highest + " + YTD";
  layout.newPages = run.request.newPages;
  layout.print = PrintOptionsFor(run.state);
  layout.percentFormat = PercentFormat(run.state.settings.PercentDecimals, true);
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
  if (run.request.range == PeriodRange::Month) {
    HeadingRow row;
    for (int c = 0; c < 5; ++c)
      row.cells.push_back(
          {kActual + c, std::string("P").append(std::to_string(run.request.highestPeriod))});
    layout.columnHeadings.push_back(row);
  }
  for (int c = kActual; c <= kPreviousVariance; ++c) layout.valueColumns.push_back(c);
  return layout;
}

// The combined report: the period (C to G) and the year to date (H to L), each with actual,
// budget, variance to budget, previous year and variance to previous year.
constexpr int kYearToDateActual = kActual + 5, kCombinedLast = kYearToDateActual + 4;

SectionLayout CombinedLayout(const ReportRun& run, const std::string& title,
                             const std::string& periodLine) {
  SectionLayout layout = BudgetLayout(run, title, periodLine);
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
  const std::string period = "P" + std::to_string(run.request.highestPeriod);
  for (int c = 0; c < 5; ++c) {
    which.cells.push_back({kActual + c, period});
    which.cells.push_back({kYearToDateActual + c, "YTD " + period});
  }
  layout.columnHeadings.push_back(which);
  layout.valueColumns.clear();
  for (int c = kActual; c <= kCombinedLast; ++c) layout.valueColumns.push_back(c);
  return layout;
}

}  // namespace

void JobBudgetReport(AppState& state, Ui& ui, const ReportRequest& request, const JobList& jobs) {
  ReportRun run(state, ui, request, jobs);
  Settings& s = state.settings;
  if (!ChooseWorkbookAndReadAccounts(run)) return;

  const PeriodFile file = ReadPeriodFile(state, ui, 24, request.year);
  if (!file.valid) {
    run.End();
    return;
  }
  const int highest = request.highestPeriod;
  const bool single = request.range == PeriodRange::Month;
  // The combined report keeps each period's sums, for the period and the year to date.
  const bool combined = request.range == PeriodRange::Combined;
  const size_t first = single ? static_cast<size_t>(highest - 1) : 0;
  const size_t last = static_cast<size_t>(highest - 1);
  // A failed read has told the user why; the report stops rather than show figures of 0.
  const std::vector<Period>& periods = file.periods;
  if (!CollectYear(run, periods, first, last,
                   combined ? PostingSlot::PeriodActual : PostingSlot::Actual))
    return void(run.End());
  if (periods.size() >= last + 13 &&
      !CollectYear(run, periods, first + 12, last + 12,
                   combined ? PostingSlot::PreviousPeriodActual : PostingSlot::PreviousActual))
    return void(run.End());
  if (run.lines.LineCount() == 0) {
    ui.message(kNoTransactionsText);
    run.End();
    return;
  }
  // Only the year before has records: the actual column would read as a real result of 0.
  bool anyActual = false;
  for (int i = 1; i <= run.lines.LineCount() && !anyActual; ++i) {
    const ReportLine& line = run.lines.at(i);
    anyActual = !line.Actual.isZero();
    for (size_t k = 0; k <= last; ++k) anyActual = anyActual || !line.PeriodActual[k].isZero();
  }
  if (!anyActual) run.warn(kNoTransactionsInPeriodsText);

  if (s.BudgetPath.empty() || s.BudgetFile.empty()) {
    // A year-to-date report compares the budget of every month it covers; the combined one
    // takes one month and works out both.
    const auto budgets =
        ReadJobBudgets(state, ui, run.accounts, run.jobs, run.jobSelected, run.lines,
                       request.range == PeriodRange::YearToDate ? highest : 1);
    // Budgets of 0 beside real actuals would read as a result; the report stops instead.
    if (!budgets.read) {
      ui.message(JobBudgetsUnreadableText(budgets.why), kJobBudgetsTitle, Buttons::Ok,
                 Icon::Critical);
      run.End();
      return;
    }
  } else if (!ReadBudgetWorkbook(run, combined ? BudgetSums::Periods : BudgetSums::ReportedRange)) {
    return;
  }

  ui.progressCaption(kWritingToExcelCaption);
  StartWorkbook(run.out.sheet);
  run.out.row = 1;
  const std::string title = request.consolidate ? request.name : kBudgetReportTitle;
  // In the user's order of day and month, like the trading report's heading.
  const auto text = [&](Date d) { return DateText(d, state.dateOrder); };
  const std::string periodText =
      "Period: " + text(periods[last].first) + " to " + text(periods[last].last);
  const std::string yearToDateText =
      "Year to Date: " + text(periods[0].first) + " to " + text(periods[last].last);
  const std::string periodLine = single     ? periodText
                                 : combined ? periodText + "; " + yearToDateText
                                            : yearToDateText;
  const SectionLayout layout =
      combined ? CombinedLayout(run, title, periodLine) : BudgetLayout(run, title, periodLine);
  const bool budgetsByPeriod = !s.BudgetPath.empty() && !s.BudgetFile.empty();
  const auto sections = combined
                            ? CombinedBudgetSections(run.sectionSource(), highest, budgetsByPeriod)
                            : BudgetSections(run.sectionSource());
  // Sites reported separately open with their summary: actual, budget and variance columns (of
  // the year to date in the combined report, which its heading says).
  if (!request.consolidate && !sections.empty()) {
    SectionLayout summary = layout;
    if (combined) summary.periodLine = yearToDateText;
    WriteSummarySheet(
        run.out, summary,
        SummariseSections(sections, combined ? SummaryColumns{5, 6, 7} : SummaryColumns{0, 1, 2}));
    run.out.workbook().addSheet();
    run.out.row = 1;
  }
  WriteSections(run.out, layout, sections);
  run.End();
}

void ConsolidatedBudgetReport(AppState& state, Ui& ui, const ReportRequest& request,
                              const JobList& jobs) {
  ReportRun run(state, ui, request, jobs);
  Settings& s = state.settings;
  if (!ChooseWorkbookAndReadAccounts(run)) return;
  if (!s.BudgetPath.empty() && !s.BudgetFile.empty() &&
      !ReadBudgetWorkbook(run, BudgetSums::Periods))
    return;

  ui.progressCaption(kWritingToExcelCaption);
  StartWorkbook(run.out.sheet);
  run.out.row = 1;
  SectionLayout layout;
  layout.companyName = state.DataFileCompanyName;
  layout.title = request.name;
  layout.headingColumns = "AO";
  layout.sheetName = "Consolidated";
  layout.print = PrintOptionsFor(state);
  layout.sectionTitles = false;
  layout.percentFormat = PercentFormat(s.PercentDecimals, true);
  layout.firstAmountColumn = 3;
  layout.lastAmountColumn = 15;
  layout.acrossTotalColumn = 15;
  HeadingRow periods;
  for (int k = 1; k <= 12; ++k)
    periods.cells.push_back({2 + k, std::string("P").append(std::to_string(k))});
  periods.cells.push_back({15, "Total"});
  layout.columnHeadings.push_back(periods);
  for (int c = 3; c <= 15; ++c) layout.valueColumns.push_back(c);
  const auto places =
      WriteSections(run.out, layout, ConsolidatedBudgetSections(run.sectionSource()));
  // The budgeted sales and gross margin by period, under the table.
  if (places.size() == 1)
    AddPeriodChart(run.out.workbook(), places[0], places[0].sheet, places[0].lastRow + 2);
  run.End();
}

}  // namespace tallis
