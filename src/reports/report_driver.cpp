#include "reports/report_driver.h"

#include <optional>

#include "core/app_state.h"
#include "core/ui.h"
#include "platform/files.h"
#include "platform/local_time.h"
#include "reports/account_reader.h"
#include "reports/pdf_output.h"
#include "reports/report_plan.h"
#include "reports/report_run.h"
#include "reports/report_writer.h"
#include "reports/summary_writer.h"
#include "reports/transactions_sheet.h"

namespace tallis {
namespace {

// The steps up to the computed sections; false when the report stopped.
bool Collect(ReportRun& run, const ReportPlan& plan, std::vector<Period>& periods) {
  Ui& ui = run.ui;
  if (!AccountRangesValid(run.state.settings)) {
    ui.message(kAccountRangesWrongText);
    return false;
  }
  if (!ReadAccounts(run.state, ui, run.accounts)) return false;
  WarnAboutAccountRanges(run);
  if (plan.periodRows > 0) {
    PeriodFile file = ReadPeriodFile(run.state, ui, plan.periodRows, run.request.year);
    if (!file.valid) return false;
    periods = std::move(file.periods);
  }
  if (plan.journal) {
    const auto passes = plan.journal(periods);
    if (plan.showsReadDates && !passes.empty()) {
      const auto [from, to] = SpanOf(periods, passes.front().first, passes.front().last);
      ShowReadDates(run.state.settings, ui, from, to);
    }
    // A failed read has told the user why; the report stops rather than show what it has.
    if (!CollectJournal(run, passes, periods, plan.shownPeriods)) return false;
    if (run.lines.LineCount() == 0) {
      ui.message(kNoTransactionsText);
      return false;
    }
    // Records of other periods only: the shown columns would read as a real result of 0.
    if (!AnyActualShown(run.lines, plan.shownPeriods, plan.shownTotal))
      run.warn(kNoTransactionsInPeriodsText);
  }
  return CollectBudgets(run, plan.budgets);
}

// Whether the plan's journal reads take in the year before, which the period workbook may lack.
bool ReadsLastYear(const ReportPlan& plan, const std::vector<Period>& periods) {
  if (!plan.journal) return false;
  for (const JournalPass& pass : plan.journal(periods))
    if (pass.slot == PostingSlot::PreviousActual || pass.slot == PostingSlot::PreviousPeriodActual)
      return true;
  return false;
}

// The region of each reported site, as the summary groups them.
std::vector<SiteRegion> SiteRegionsOf(const ReportRun& run) {
  std::vector<SiteRegion> regions;
  const JobList& jobs = run.jobs;
  for (int j = 1; j <= jobs.JobCount(); ++j) {
    if (!run.jobSelected[static_cast<size_t>(j)]) continue;
    const int region = NearestRegion(jobs, j);
    if (region > 0)
      regions.push_back({jobs.at(j).Number, jobs.at(region).Number, jobs.at(region).Name});
  }
  return regions;
}

// What a summary's table holds and what it sets it against, as far as it shows that.
std::string BasisText(const SummaryBlock& block, const SiteSummary& summary) {
  std::vector<std::string> against;
  if (summary.withBudget && !block.budgetBasis.empty()) against.push_back(block.budgetBasis);
  if ((summary.lastYear == LastYear::Change || summary.lastYear == LastYear::Variance) &&
      !block.lastYearBasis.empty())
    against.push_back(block.lastYearBasis);
  std::string text = block.basis;
  for (size_t i = 0; i < against.size(); ++i) text += (i == 0 ? " against " : " and ") + against[i];
  return text;
}

// The records behind the figures in the drill-down's order, and where each line's begin.
struct DrillDown {
  std::vector<Transaction> sorted;
  TransactionNames names;
  FirstTransactions first;
};

DrillDown DrillDownOf(ReportRun& run) {
  DrillDown drill{std::move(run.transactions.records), TransactionNamesOf(run), {}};
  SortTransactions(drill.sorted, drill.names);
  drill.first = FirstTransactionsOf(drill.sorted, drill.names, !run.request.consolidate);
  return drill;
}

// The sections on the report's sheets: the summary first when the plan has one, then the
// sections, the drill-down's sheets when asked for, then the chart of a report with one section.
void LayOut(ReportOutput& out, ReportRun& run, const ReportPlan& plan,
            const std::vector<ReportSection>& sections, const std::vector<Period>& periods,
            const std::vector<SiteRegion>& regions, const DrillDown* drill) {
  const SectionLayout layout = plan.layout(periods);
  WorkbookWriter& w = out.workbook();
  long long summaryFreeRow = 0;
  if (plan.summary && !sections.empty()) {
    SectionLayout summaryLayout = layout;
    if (plan.summary->periodLine) summaryLayout.periodLine = plan.summary->periodLine(periods);
    std::vector<SummaryTable> tables;
    for (const SummaryBlock& block : plan.summary->blocks) {
      SiteSummary summary =
          SummariseSections(sections, block.columns, ReadsLastYear(plan, periods), regions);
      tables.push_back({BasisText(block, summary), std::move(summary)});
    }
    summaryFreeRow = WriteSummarySheet(out, summaryLayout, tables);
    w.addSheet();
    out.row = 1;
  }
  const auto places = WriteSections(out, layout, sections);
  if (drill) {
    const int sectionsSheet = w.currentSheet();
    const int first = WriteTransactionSheets(w, drill->sorted, drill->names, run.state.dateOrder);
    const long long unlinked =
        LinkLinesToTransactions(w, places, drill->first, run.request.consolidate, first);
    if (unlinked > 0) run.warn(UnlinkedLinesText(unlinked));
    w.selectSheet(sectionsSheet);
  }
  if (places.size() != 1 || plan.chart == ChartPlace::None) return;
  if (plan.chart == ChartPlace::OnSummaryElseUnder && summaryFreeRow > 0)
    AddPeriodChart(w, places[0], 1, summaryFreeRow);
  else
    AddPeriodChart(w, places[0], places[0].sheet, places[0].lastRow + 2);
}

bool Save(const WorkbookWriter& workbook, Ui& ui, const OutputTarget& target, DateOrder order) {
  const auto path = PathFromUtf8(target.path());
  if (target.kind == OutputKind::Pdf)
    return SavePdf(workbook, ui, path, target.existing, DateText(LocalToday(), order));
  return SaveWorkbook(workbook, ui, path, target.existing);
}

}  // namespace

ReportResult RunPlan(ReportRun& run, const ReportPlan& plan) {
  ReportResult result;
  result.kind = run.request.output.kind;
  std::vector<Period> periods;
  const bool collected = Collect(run, plan, periods);
  result.warnings = run.warnings;
  // Counted before anything is laid out: too many records, and nothing is written.
  if (collected && run.request.output.withTransactions &&
      run.transactions.count > run.transactions.most) {
    run.ui.progressHide();
    run.ui.message(TooManyTransactionsText(run.transactions.count, run.transactions.most), {},
                   Buttons::Ok, Icon::Critical);
    result.stop = ReportStop::TooManyTransactions;
    return result;
  }
  if (!collected) {
    run.ui.progressHide();
    result.stop = run.jobBudgetsDenied ? ReportStop::JobBudgetsDenied : ReportStop::NothingToWrite;
    return result;
  }
  run.ui.progressCaption(kWritingToExcelCaption);
  const auto sections = plan.sections(run.sectionSource());
  std::optional<DrillDown> drill;
  if (run.request.output.withTransactions && plan.journal) drill = DrillDownOf(run);
  ReportOutput out;
  LayOut(out, run, plan, sections, periods,
         plan.summary ? SiteRegionsOf(run) : std::vector<SiteRegion>{}, drill ? &*drill : nullptr);
  result.warnings = run.warnings;  // with those the layout met, said again with the result
  run.ui.progressHide();
  if (!out.wroteRows) {
    result.stop = ReportStop::NothingToWrite;
  } else if (Save(out.workbook(), run.ui, run.request.output, run.state.dateOrder)) {
    result.written = run.request.output.path();
  } else {
    result.stop = ReportStop::SaveFailed;
  }
  return result;
}

}  // namespace tallis
