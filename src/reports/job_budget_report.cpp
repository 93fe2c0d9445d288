#include "reports/job_budget_report.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "workbook/budget_file.h"
#include "engine/job_budgets.h"
#include "workbook/period_file.h"
#include "engine/transactions.h"
#include "reports/output_file.h"
#include "ui/printer_model.h"
#include "ui/report_options.h"
#include "reports/report_common.h"

namespace tallis {
namespace {

// Columns: A number, B name, C actual, D budget, E variance to budget, F previous year,
// G variance to previous year.
constexpr int kActual = 3, kBudget = 4, kBudgetVariance = 5, kPrevious = 6, kPreviousVariance = 7;
constexpr const char* kBudgetHeadingColumns = "AG";

std::string IsoFromKey(const std::string& key) {
  const int v = PeriodKeyValue(key);
  if (v < 0) return {};
  const Date date{std::chrono::year(v / 10000),
                  std::chrono::month(static_cast<unsigned>(v / 100 % 100)),
                  std::chrono::day(static_cast<unsigned>(v % 100))};
  return date.ok() ? IsoDateText(date) : std::string();
}

// Reads one year's records of the reported periods (positions first..last of the period table)
// into the lines; false when the query failed.
bool ReadYear(ReportRun& run, const PeriodTables& periods, size_t first, size_t last,
              bool previousYear) {
  std::vector<std::pair<int, int>> bounds;
  for (size_t p = first; p <= last; ++p)
    bounds.emplace_back(PeriodKeyValue(periods.PeriodTable[p][1]),
                        PeriodKeyValue(periods.PeriodTable[p][2]));
  const std::string from = IsoFromKey(periods.PeriodTable[first][1]);
  const std::string to = IsoFromKey(periods.PeriodTable[last][2]);
  if (from.empty() || to.empty()) return true;  // periods without dates match no record
  return ReadJournal(run.state, run.ui, run.accounts, run.jobs, run.jobSelected, from, to,
                     [&](const JournalRecord& record) {
                       bool inside = false;
                       for (const auto& [start, end] : bounds)
                         if (start >= 0 && start <= record.dateKey && end >= record.dateKey) {
                           inside = true;
                           break;
                         }
                       if (!inside || record.amount.isZero()) return;
                       const Account& account = run.accounts.at(record.accountIndex);
                       ReportLine& line = run.lines.at(run.lines.FindReportLineByIndex(
                           record.accountIndex, account.Number, run.jobs.at(record.jobIndex).Number,
                           record.jobIndex));
                       Money& cell = previousYear ? line.PreviousActual : line.Actual;
                       if (IsIncomeAccount(account.Number))
                         cell -= record.amount;
                       else
                         cell += record.amount;
                     });
}

void WriteBudgetSheet(ReportRun& run, const std::string& title, const std::string& periodLine,
                      bool singlePeriod, int highestPeriod) {
  WorkbookWriter& w = run.out.workbook();
  Settings& s = run.state.settings;
  const std::string percentFormat = PercentFormat(s.PercentDecimals, true);
  bool firstSection = true;
  for (const auto& section : OrderSections(run)) {
    const auto lines = SectionLinesOf(run, section, [](const ReportLine& line) {
      return std::vector<Money>{line.Actual, line.Budget, line.PreviousActual};
    });
    const auto rows = BuildSection(lines, 3, run.lines.Consolidating);
    if (rows.empty()) continue;

    if (firstSection || (s.NewPageFlag != 0 && run.out.ReportDone)) {
      if (!firstSection) {
        w.addSheet(section.jobNumber);
        run.out.ExcelRow = 1;
      } else if (s.NewPageFlag != 0) {
        w.setSheetName(section.jobNumber);
      }
      PrintPageHeading(run.out, run.state.DataFileCompanyName, title, periodLine,
                       kBudgetHeadingColumns);
    }
    firstSection = false;
    ++run.out.ExcelRow;
    w.setText(run.out.ExcelRow, 2, SectionTitle(run, section));
    w.setBold(run.out.ExcelRow, 2);
    ++run.out.ExcelRow;

    const char* headings[3][5] = {
        {"Actual", "Budget", "Variance to", "Previous Year", "Variance to"},
        {"Results ", "Results ", "Budget", "Actual ", "Previous "},
        {nullptr, nullptr, nullptr, nullptr, nullptr}};
    const std::string period = std::string("P").append(std::to_string(highestPeriod));
    for (int h = 0; h < (singlePeriod ? 3 : 2); ++h) {
      for (int c = 0; c < 5; ++c) {
        WriteColumnHeading(w, run.out.ExcelRow, kActual + c, h == 2 ? period : headings[h][c]);
      }
      ++run.out.ExcelRow;
    }

    for (const auto& row : rows) {
      const long long r = run.out.ExcelRow;
      WriteRowLabels(w, r, row);
      if (row.kind != RowKind::Caption) {
        const Money actual = row.values[0], budget = row.values[1], previous = row.values[2];
        const Money toBudget = row.incomeKind ? actual - budget : budget - actual;
        const Money toPrevious = row.incomeKind ? actual - previous : previous - actual;
        const bool percent = row.kind == RowKind::Percent;
        WriteAmount(w, r, kActual, actual, percent, percentFormat, row.bold);
        WriteAmount(w, r, kBudget, budget, percent, percentFormat, row.bold);
        WriteAmount(w, r, kBudgetVariance, toBudget, percent, percentFormat, row.bold);
        WriteAmount(w, r, kPrevious, previous, percent, percentFormat, row.bold);
        WriteAmount(w, r, kPreviousVariance, toPrevious, percent, percentFormat, row.bold);
      }
      ++run.out.ExcelRow;
      run.out.ReportDone = true;
    }
  }
  FitColumns(w, kActual, kPreviousVariance);
}

// Report Options for the code; false, with the report ended, when the user left without one.
bool AskOptions(ReportRun& run, ReportOptionsModel& options, const std::string& reportCode) {
  options.CurrentArray = reportCode;
  OfferJobs(run, options);
  options.open();
  run.ui.reportOptions(options);
  if (options.OptionsOkay && options.accepted) return true;
  return run.End();
}

}  // namespace

void JobBudgetReport(AppState& state, Ui& ui, std::string& reportCode) {
  ReportRun run(state, ui);
  PrepareRun(run);
  Settings& s = state.settings;
  ReportOptionsModel options(state, ui, run.jobSelected);
  if (!AskOptions(run, options, reportCode)) return;
  run.lines.Consolidating = options.Consolidate;
  CollectSelectedJobs(run);
  if (!ChooseWorkbookAndReadAccounts(run)) return;

  PeriodTables periods;
  ReadPeriodFile(state, ui, periods);
  if (!periods.PeriodFileValid) {
    run.End();
    return;
  }
  const int highest = options.HighestPeriod;
  const bool single = options.PeriodRange == "MTH";
  const size_t first = single ? static_cast<size_t>(highest - 1) : 0;
  const size_t last = static_cast<size_t>(highest - 1);
  ReadYear(run, periods, first, last, false);
  if (periods.PeriodCount >= static_cast<int>(last) + 13)
    ReadYear(run, periods, first + 12, last + 12, true);
  if (run.lines.LineCount() == 0) {
    ui.message(kNoTransactionsText);
    run.End();
    return;
  }

  if (s.BudgetPath.empty() || s.BudgetFile.empty()) {
    // A year-to-date report compares the budget of every month it covers.
    ReadJobBudgets(state, ui, run.accounts, run.jobs, run.jobSelected, run.lines,
                   options.PeriodRange == "YTD" ? highest : 1);
  } else if (!ReadBudgetWorkbook(run, highest, options.PeriodRange)) {
    return;
  }

  ui.progressCaption(kWritingToExcelCaption);
  StartWorkbook(run.out.sheet);
  run.out.ExcelRow = 1;
  const std::string title = run.lines.Consolidating ? state.ConsolidatedName : kBudgetReportTitle;
  const auto& cells = periods.PeriodFileCells;
  const std::string periodLine = single ? "Period: " + cells[last][1] + " to " + cells[last][2]
                                        : "Year to Date: " + cells[0][1] + " to " + cells[last][2];
  WriteBudgetSheet(run, title, periodLine, single, highest);
  run.End();
}

void ConsolidatedBudgetReport(AppState& state, Ui& ui, std::string& reportCode) {
  ReportRun run(state, ui);
  PrepareRun(run);
  Settings& s = state.settings;
  ReportOptionsModel options(state, ui, run.jobSelected);
  if (!AskOptions(run, options, reportCode)) return;
  run.lines.Consolidating = true;
  ReportNameModel name(state);
  ui.reportName(name);
  if (!name.Agreed) {
    run.End();
    return;
  }

  CollectSelectedJobs(run);
  if (!ChooseWorkbookAndReadAccounts(run)) return;
  if (!s.BudgetPath.empty() && !s.BudgetFile.empty() && !ReadBudgetWorkbook(run)) return;

  ui.progressCaption(kWritingToExcelCaption);
  StartWorkbook(run.out.sheet);
  run.out.ExcelRow = 1;
  WorkbookWriter& w = run.out.workbook();
  PrintPageHeading(run.out, state.DataFileCompanyName, state.ConsolidatedName, "", "AO");
  ++run.out.ExcelRow;
  for (int k = 1; k <= 12; ++k)
    WriteColumnHeading(w, run.out.ExcelRow, 2 + k, std::string("P").append(std::to_string(k)));
  WriteColumnHeading(w, run.out.ExcelRow, 15, "Total");
  ++run.out.ExcelRow;
  run.out.ReportDone = true;

  const std::string percentFormat = PercentFormat(s.PercentDecimals, true);
  for (const auto& section : OrderSections(run)) {
    const auto lines = SectionLinesOf(run, section, [](const ReportLine& line) {
      std::vector<Money> values(13);
      for (size_t k = 0; k < 12; ++k) {
        values[k] = line.PeriodBudget[k];
        values[12] += line.PeriodBudget[k];
      }
      return values;
    });
    for (const auto& row : BuildSection(lines, 13, true)) {
      const long long r = run.out.ExcelRow;
      WriteRowLabels(w, r, row);
      if (row.kind != RowKind::Caption)
        for (int c = 0; c < 13; ++c)
          WriteAmount(w, r, 3 + c, row.values[static_cast<size_t>(c)], row.kind == RowKind::Percent,
                      percentFormat, row.bold);
      ++run.out.ExcelRow;
    }
  }
  FitColumns(w, 3, 15);
  run.End();
}

}  // namespace tallis
