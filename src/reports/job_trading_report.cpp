#include "reports/job_trading_report.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "reports/account_reader.h"
#include "reports/output_file.h"
#include "reports/report_run.h"
#include "reports/section_writer.h"
#include "reports/summary_writer.h"
#include "workbook/period_file.h"

namespace tallis {
namespace {

constexpr int kFirstPeriodColumn = 3;  // "C"
constexpr int kTotalColumn = 15;       // "O"

SectionLayout TradingLayout(const ReportRun& run, const std::string& title,
                            const std::string& periodLine) {
  const ReportRequest& request = run.request;
  const bool withBudgets = request.format == TradingFormat::ActualPlusBudget;
  SectionLayout layout;
  layout.companyName = run.state.DataFileCompanyName;
  layout.title = title;
  layout.periodLine = periodLine;
  layout.headingColumns = "AO";
  layout.sheetName = "Trading";
  layout.newPages = request.newPages;
  layout.print = PrintOptionsFor(run.state);
  layout.percentFormat = PercentFormat(run.state.settings.PercentDecimals, false);
  layout.firstAmountColumn = kFirstPeriodColumn;
  layout.lastAmountColumn = kTotalColumn;
  layout.acrossTotalColumn = kTotalColumn;

  HeadingRow periods, sources;
  sources.bold = false;
  for (size_t k = 0; k < 12; ++k) {
    const int column = kFirstPeriodColumn + static_cast<int>(k);
    if (request.periods[k])
      periods.cells.push_back({column, std::string("P").append(std::to_string(k + 1))});
    sources.cells.push_back({column, request.periods[k] ? "Act" : "Bgt"});
    layout.valueColumns.push_back(request.periods[k] || withBudgets ? column : 0);
  }
  periods.cells.push_back({kTotalColumn, "Total"});
  layout.valueColumns.push_back(kTotalColumn);
  layout.columnHeadings.push_back(periods);
  if (withBudgets) layout.columnHeadings.push_back(sources);
  return layout;
}

}  // namespace

void JobTradingReport(AppState& state, Ui& ui, const ReportRequest& request, const JobList& jobs) {
  ReportRun run(state, ui, request, jobs);
  Settings& s = state.settings;
  const std::string title = request.consolidate ? request.name : kTradingReportTitle;

  state.OutputToFile = true;
  state.OutputIsWorkbook = true;
  if (s.BodyFont == 0) s.BodyFont = 9;

  const PeriodFile periods = ReadPeriodFile(state, ui, 12, request.year);
  if (!periods.valid) {
    run.End();
    return;
  }
  // Every record of the twelve periods, also where they begin before the year's first calendar
  // day or end after its last; the heading names the days read.
  const auto [from, to] = SpanOf(periods.periods, 0, 11);
  const ReportDates dates = MakeReportDates(state, ui, from, to);
  if (!ReadAccounts(state, ui, run.accounts)) return void(run.End());
  WarnAboutAccountRanges(run);
  // A failed read has told the user why; the report stops rather than show what it has.
  if (!CollectJournal(run, CalendarOf(periods.periods, 0, 11), dates.from, dates.to,
                      PostingSlot::PeriodActual))
    return void(run.End());
  if (run.lines.LineCount() == 0) {
    ui.message(kNoTransactionsText);
    run.End();
    return;
  }
  // Records of other periods only: the ticked columns would read as a real result of 0.
  bool anyTicked = false;
  for (int i = 1; i <= run.lines.LineCount() && !anyTicked; ++i)
    for (size_t k = 0; k < 12; ++k)
      anyTicked = anyTicked || (request.periods[k] && !run.lines.at(i).PeriodActual[k].isZero());
  if (!anyTicked) run.warn(kNoTransactionsInPeriodsText);

  const bool withBudgets = request.format == TradingFormat::ActualPlusBudget;
  if (withBudgets && !s.BudgetPath.empty() && !s.BudgetFile.empty() &&
      !ReadBudgetWorkbook(run, BudgetSums::Periods))
    return;

  if (!ChooseOutputFile(state, ui, FileKind::Workbook, &run.out.kind)) {
    run.End();
    return;
  }
  s.ExcelFile = -1;
  StartWorkbook(run.out.sheet);
  run.out.row = 1;
  ui.progressCaption(kWritingToExcelCaption);
  const auto sections = TradingSections(run.sectionSource(), request.periods, withBudgets);
  const SectionLayout layout = TradingLayout(run, title, dates.PeriodHeading);
  // Sites reported separately open with their summary; the total column holds each site's year.
  WorkbookWriter& w = run.out.workbook();
  long long summaryFreeRow = 0;
  if (!request.consolidate && !sections.empty()) {
    summaryFreeRow = WriteSummarySheet(run.out, layout, SummariseSections(sections, {12, {}, {}}));
    w.addSheet();
    run.out.row = 1;
  }
  const auto places = WriteSections(run.out, layout, sections);
  // One site or the consolidated whole: its sales and gross margin by period, on the summary
  // when there is one, else under the report.
  if (places.size() == 1) {
    if (summaryFreeRow > 0)
      AddPeriodChart(w, places[0], 1, summaryFreeRow);
    else
      AddPeriodChart(w, places[0], places[0].sheet, places[0].lastRow + 2);
  }
  run.End();
}

}  // namespace tallis
