#include "reports/report_driver.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/ui.h"
#include "data/connection.h"
#include "layout/report_output.h"
#include "layout/summary_writer.h"
#include "layout/transactions_sheet.h"
#include "platform/files.h"
#include "platform/local_time.h"
#include "print/pdf_output.h"
#include "reports/read_feedback.h"
#include "reports/report_plan.h"
#include "reports/report_run.h"
#include "reports/save_output.h"
#include "sources/account_reader.h"
#include "sources/last_year_periods.h"
#include "sources/period_file.h"
#include "sources/site_regions.h"

namespace tallis {
namespace {

// Whether everything read came from one state of the company file; told when not.
Status ReadOneState(ReportRun& run) {
  try {
    if (run.context.connection) run.context.connection->confirmViewKept();
    return Done{};
  } catch (const DbError& e) {
    run.ui.message(NoOneViewText(e), {}, Buttons::Ok, Icon::Critical);
    return Failure(NoOneViewText(e));
  }
}

// A step that stopped the report, the user told `text`: the report stops, whatever the kind of
// the reader's failure.
Failure Stopped(const std::string& text) {
  return Failure(text);
}

// The steps up to the computed sections; a Failure, the user told why, when the report stopped
// (AccessDenied when the user may not read the company file's job budgets).
Status Collect(ReportRun& run, const ReportPlan& plan, std::vector<Period>& periods) {
  Ui& ui = run.ui;
  if (!AccountRangesValid(run.context.accounts)) {
    ui.message(kAccountRangesWrongText);
    return Stopped(kAccountRangesWrongText);
  }
  auto accounts = ReadAccounts(run.context.connection, ProgressOf(ui));
  if (!accounts) {
    ShowFailure(ui, accounts.failure());
    return Stopped(accounts.failure().text);
  }
  run.accounts = std::move(*accounts);
  WarnAboutAccountRanges(run);
  if (plan.periodRows > 0) {
    const int year = run.request.year;
    auto file =
        ReadPeriodFile(run.context.periodFile, plan.periodRows, year, run.context.firstMonth);
    if (!file) {
      ShowFailure(ui, file.failure());
      return Stopped(file.failure().text);
    }
    periods = WithLastYear(file->periods, year, run.context.firstMonth);
    for (const std::string& warning :
         LastYearWarnings(periods, plan.lastYearShown, year, run.context.periodFile.name,
                          run.context.style.dateOrder))
      run.warn(warning);
  }
  if (plan.journal) {
    const auto passes = plan.journal(periods);
    if (plan.showsReadDates && !passes.empty()) {
      const auto [from, to] = SpanOf(periods, passes.front().first, passes.front().last);
      ShowReadDates(run.context, ui, from, to);
    }
    // A failed read has told the user why; the report stops rather than show what it has.
    if (Status read = CollectJournal(run, passes, periods, plan.shownPeriods); !read) return read;
    if (run.lines.lineCount() == 0) {
      ui.message(kNoTransactionsText);
      return Stopped(kNoTransactionsText);
    }
    // Records of other periods only: the shown columns would read as a real result of 0.
    if (!AnyActualShown(run.lines, plan.shownPeriods, plan.shownTotal))
      run.warn(kNoTransactionsInPeriodsText);
  }
  if (Status budgets = CollectBudgets(run, plan.budgets); !budgets) return budgets;
  return ReadOneState(run);
}

// Whether the plan's journal reads take in the year before, which the period workbook may lack.
bool ReadsLastYear(const ReportPlan& plan, const std::vector<Period>& periods) {
  if (!plan.journal) return false;
  for (const JournalPass& pass : plan.journal(periods))
    if (pass.slot == PostingSlot::PreviousActual || pass.slot == PostingSlot::PreviousPeriodActual)
      return true;
  return false;
}

// The ticked sites that have a section, as job indexes: the sites of the summary.
std::vector<int> SummarySites(const ReportRun& run, const std::vector<ReportSection>& sections) {
  std::vector<int> sites;
  for (int j = 1; j <= run.jobs.jobCount(); ++j)
    if (run.jobSelected[static_cast<size_t>(j)] &&
        std::any_of(sections.begin(), sections.end(), [&](const ReportSection& section) {
          return section.jobNumber == run.jobs.at(j).Number;
        }))
      sites.push_back(j);
  return sites;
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
  std::shared_ptr<const KeptTransactions> kept;
  TransactionNames names;
  FirstTransactions first;
};

// Where each line's records begin follows from their counts; the records themselves are merged
// in order only as their sheets are written.
DrillDown DrillDownOf(ReportRun& run) {
  DrillDown drill{
      std::make_shared<KeptTransactions>(std::move(run.transactions)), TransactionNamesOf(run), {}};
  drill.first = FirstTransactionsOf(drill.kept->groups, drill.names, !run.request.consolidate);
  return drill;
}

// The summary's links to the lines of the sites' sections, on the summary's sheet (the first);
// returns where each leads, in the links' order.
std::vector<LineTarget> LinkSummaryToSections(WorkbookWriter& w,
                                              const std::vector<SummaryLink>& links,
                                              const std::vector<SectionPlace>& places) {
  std::vector<LineTarget> targets;
  if (links.empty()) return targets;
  const int current = w.currentSheet();
  w.selectSheet(1);
  for (const SummaryLink& link : links) {
    LineTarget target;
    for (const SectionPlace& place : places)
      if (place.jobNumber == link.jobNumber) {
        target = {place.sheet, place.rowOf(link.role)};
        w.addLink(link.row, link.column, target.sheet, target.row, 2);
        break;
      }
    targets.push_back(target);
  }
  w.selectSheet(current);
  return targets;
}

// What the summary showed, for a caller that takes the laid-out report.
struct SummaryShown {
  std::vector<SummaryTable> tables;
  AttentionList attention;
  std::vector<LineTarget> attentionLines;
};

// The sections on the report's sheets: the summary first when the plan has one, then the
// sections, the drill-down's sheets when asked for, then the chart of a report with one section.
SummaryShown LayOut(ReportOutput& out, ReportRun& run, const ReportPlan& plan,
                    const std::vector<ReportSection>& sections, const std::vector<Period>& periods,
                    const std::vector<SiteRegion>& regions, const DrillDown* drill) {
  const SectionLayout layout = plan.layout(periods);
  WorkbookWriter& w = out.workbook();
  WrittenSummary summary;
  SummaryShown shown;
  if (plan.summary && !sections.empty()) {
    SectionLayout summaryLayout = layout;
    if (plan.summary->periodLine) summaryLayout.periodLine = plan.summary->periodLine(periods);
    std::vector<SummaryTable> tables;
    for (const SummaryBlock& block : plan.summary->blocks) {
      SiteSummary figures =
          SummariseSections(sections, block.columns, ReadsLastYear(plan, periods), regions);
      tables.push_back(
          {BasisText(block, figures), std::move(figures), block.comparison, block.periods});
    }
    std::vector<AttentionTable> looked;
    for (const SummaryTable& table : tables)
      looked.push_back({&table.summary, table.comparison, table.periods});
    shown.attention = NeedsAttention(looked);
    summary = WriteSummarySheet(out, summaryLayout, tables, shown.attention);
    shown.tables = std::move(tables);
    w.addSheet();
    out.row = 1;
  }
  const auto places = WriteSections(out, layout, sections);
  shown.attentionLines = LinkSummaryToSections(w, summary.links, places);
  if (drill) {
    const int sectionsSheet = w.currentSheet();
    const int first = WriteTransactionSheets(
        w, drill->kept, drill->names,
        {TransactionsTitle(layout), run.context.style.dateOrder, layout.print.paper});
    const long long unlinked =
        LinkLinesToTransactions(w, places, drill->first, run.request.consolidate, first);
    if (unlinked > 0) run.warn(UnlinkedLinesText(unlinked));
    const long long figures =
        LinkFiguresToTransactions(w, places, layout, drill->first, run.request.consolidate, first);
    if (figures > 0) run.warn(UnlinkedFiguresText(figures));
    w.selectSheet(sectionsSheet);
  }
  if (places.size() != 1 || plan.chart == ChartPlace::None) return shown;
  if (plan.chart == ChartPlace::OnSummaryElseUnder && summary.freeRow > 0)
    AddPeriodChart(w, places[0], 1, summary.freeRow);
  else
    AddPeriodChart(w, places[0], places[0].sheet, places[0].lastRow + 2);
  return shown;
}

Status Save(const WorkbookWriter& workbook, Ui& ui, const OutputTarget& target, DateOrder order) {
  const auto path = PathFromUtf8(target.path());
  if (target.kind == OutputKind::Pdf)
    return SavePdf(workbook, ui, path, target.existing, DateText(LocalToday(), order));
  return SaveWorkbook(workbook, ui, path, target.existing);
}

}  // namespace

ReportResult RunPlan(ReportRun& run, const ReportPlan& plan, const ReportSink* sink) {
  ReportResult result;
  result.kind = run.request.output.kind;
  std::vector<Period> periods;
  const Status collected = Collect(run, plan, periods);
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
    result.stop = collected.failure().kind == FailureKind::AccessDenied
                      ? ReportStop::JobBudgetsDenied
                      : ReportStop::NothingToWrite;
    return result;
  }
  run.ui.progressCaption(kWritingToExcelCaption);
  const auto sections = plan.sections(run.sectionSource());
  std::vector<SiteRegion> regions;
  if (plan.summary) {
    const std::vector<int> sites = SummarySites(run, sections);
    // Two regions numbered alike would share one subtotal: nothing is written.
    if (const std::string problem = SharedRegionNumberProblem(run.jobs, sites); !problem.empty()) {
      run.ui.progressHide();
      run.ui.message(problem, {}, Buttons::Ok, Icon::Critical);
      result.stop = ReportStop::NothingToWrite;
      return result;
    }
    regions = SiteRegionsOf(run.jobs, sites);
  }
  std::optional<DrillDown> drill;
  if (run.request.output.withTransactions && plan.journal) drill = DrillDownOf(run);
  ReportOutput out;
  SummaryShown shown =
      LayOut(out, run, plan, sections, periods, regions, drill ? &*drill : nullptr);
  result.warnings = run.warnings;  // with those the layout met, said again with the result
  run.ui.progressHide();
  if (!out.wroteRows) {
    result.stop = ReportStop::NothingToWrite;
  } else if (sink) {
    (*sink)({std::move(out.book), std::move(shown.tables), std::move(shown.attention),
             std::move(shown.attentionLines), run.warnings});
    result.handedOver = true;
  } else if (Save(out.workbook(), run.ui, run.request.output, run.context.style.dateOrder)) {
    result.written = run.request.output.path();
  } else {
    result.stop = ReportStop::SaveFailed;
  }
  return result;
}

}  // namespace tallis
