#include "reports/job_trading_report.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "workbook/budget_file.h"
#include "workbook/period_file.h"
#include "engine/transactions.h"
#include "reports/output_file.h"
#include "ui/printer_model.h"
#include "ui/report_options.h"
#include "reports/report_common.h"

namespace tallis {
namespace {

constexpr int kFirstPeriodColumn = 3;  // "C"
constexpr int kTotalColumn = 15;       // "O"
constexpr const char* kHeadingColumns = "AO";

struct TradingChoices {
  std::array<bool, 12> ticked{};
  bool actualPlusBudget = false;
  std::string title;
  ReportDates dates;
};

void WriteSheet(ReportRun& run, const TradingChoices& choices) {
  WorkbookWriter& w = run.out.workbook();
  Settings& s = run.state.settings;
  const std::string percentFormat = PercentFormat(s.PercentDecimals, false);
  auto shown = [&](size_t period) { return choices.ticked[period] || choices.actualPlusBudget; };

  bool firstSection = true;
  for (const auto& section : OrderSections(run)) {
    const auto lines = SectionLinesOf(run, section, [&](const ReportLine& line) {
      // Ticked periods show actuals; in "AB" the others show budgets; the total adds what shows.
      std::vector<Money> values(13);
      for (size_t k = 0; k < 12; ++k) {
        if (choices.ticked[k])
          values[k] = line.PeriodActual[k];
        else if (choices.actualPlusBudget)
          values[k] = line.PeriodBudget[k];
        values[12] += values[k];
      }
      return values;
    });
    const auto rows = BuildSection(lines, 13, run.lines.Consolidating);
    if (rows.empty()) continue;

    if (!firstSection) {
      if (s.NewPageFlag != 0 && run.out.ReportDone) {
        w.addSheet(section.jobNumber);
        run.out.ExcelRow = 1;
      } else {
        run.out.ExcelRow += 1;
      }
    } else if (s.NewPageFlag != 0) {
      w.setSheetName(section.jobNumber);
    }
    firstSection = false;

    PrintPageHeading(run.out, run.state.DataFileCompanyName, choices.title,
                     choices.dates.PeriodHeading, kHeadingColumns);
    ++run.out.ExcelRow;
    w.setText(run.out.ExcelRow, 2, SectionTitle(run, section));
    w.setBold(run.out.ExcelRow, 2);
    ++run.out.ExcelRow;

    for (size_t k = 0; k < 12; ++k) {
      if (!choices.ticked[k]) continue;
      WriteColumnHeading(w, run.out.ExcelRow, kFirstPeriodColumn + static_cast<int>(k),
                         std::string("P").append(std::to_string(k + 1)));
    }
    WriteColumnHeading(w, run.out.ExcelRow, kTotalColumn, "Total");
    ++run.out.ExcelRow;
    if (choices.actualPlusBudget) {
      for (size_t k = 0; k < 12; ++k) {
        WriteColumnHeading(w, run.out.ExcelRow, kFirstPeriodColumn + static_cast<int>(k),
                           choices.ticked[k] ? "Act" : "Bgt", false);
      }
      ++run.out.ExcelRow;
    }

    for (const auto& row : rows) {
      const long long r = run.out.ExcelRow;
      WriteRowLabels(w, r, row);
      if (row.kind != RowKind::Caption) {
        for (size_t k = 0; k < 12; ++k)
          if (shown(k))
            WriteAmount(w, r, kFirstPeriodColumn + static_cast<int>(k), row.values[k],
                        row.kind == RowKind::Percent, percentFormat, row.bold);
        WriteAmount(w, r, kTotalColumn, row.values[12], row.kind == RowKind::Percent, percentFormat,
                    row.bold);
      }
      ++run.out.ExcelRow;
      run.out.ReportDone = true;
    }
  }
  FitColumns(w, kFirstPeriodColumn, kTotalColumn);
}

}  // namespace

void JobTradingReport(AppState& state, Ui& ui, std::string& reportCode) {
  ReportRun run(state, ui);
  PrepareRun(run);
  Settings& s = state.settings;
  if (!AccountRangesValid(s)) {
    ui.message(kAccountRangesWrongText);
    run.End();
    return;
  }

  ReportOptionsModel options(state, ui, run.jobSelected);
  options.CurrentArray = reportCode;
  OfferJobs(run, options);
  options.open();
  ui.reportOptions(options);
  if (!options.OptionsOkay || !options.accepted) {
    run.End();
    return;
  }
  run.lines.Consolidating = options.Consolidate;
  TradingChoices choices;
  choices.ticked = options.PeriodSelected;
  choices.actualPlusBudget = options.ReportFormat == "AB";

  choices.title = kTradingReportTitle;
  if (run.lines.Consolidating) {
    ReportNameModel name(state);
    ui.reportName(name);
    if (!name.Agreed) {
      run.End();
      return;
    }
    choices.title = state.ConsolidatedName;
  }
  choices.dates = MakeReportDates(state, ui, options.RangeStartDate, options.RangeEndDate);

  s.PrintToPrinter = 0;
  state.OutputToFile = true;
  state.OutputFormat = "EXCEL";
  CollectSelectedJobs(run);
  if (s.BodyFont == 0) s.BodyFont = 9;

  PeriodTables periods;
  ReadPeriodFile(state, ui, periods);
  if (!periods.PeriodFileValid) {
    run.End();
    return;
  }
  std::array<std::pair<int, int>, 12> bounds{};
  for (size_t k = 0; k < 12; ++k)
    bounds[k] = {PeriodKeyValue(periods.PeriodTable[k][1]),
                 PeriodKeyValue(periods.PeriodTable[k][2])};

  ReadAccounts(state, ui, run.accounts);
  ReadJournal(state, ui, run.accounts, run.jobs, run.jobSelected, choices.dates.ODBCFromDate,
              choices.dates.ODBCToDate, [&](const JournalRecord& record) {
                int period = 0;
                for (size_t k = 0; k < 12; ++k)
                  if (bounds[k].first >= 0 && bounds[k].first <= record.dateKey &&
                      bounds[k].second >= record.dateKey) {
                    period = static_cast<int>(k) + 1;
                    break;
                  }
                if (period == 0 || record.amount.isZero()) return;
                const Account& account = run.accounts.at(record.accountIndex);
                const int line = run.lines.FindReportLineByIndex(
                    record.accountIndex, account.Number, run.jobs.at(record.jobIndex).Number,
                    record.jobIndex);
                run.lines.AddJournalAmount(line, period, account.Number, record.amount);
              });
  if (run.lines.LineCount() == 0) {
    ui.message(kNoTransactionsText);
    run.End();
    return;
  }

  if (choices.actualPlusBudget && !s.BudgetPath.empty() && !s.BudgetFile.empty() &&
      !ReadBudgetWorkbook(run))
    return;

  if (!ChooseOutputFile(state, ui, "EXCEL")) {
    run.End();
    return;
  }
  s.ExcelFile = -1;
  StartWorkbook(run.out.sheet);
  run.out.ExcelRow = 1;
  ui.progressCaption(kWritingToExcelCaption);
  WriteSheet(run, choices);
  run.End();
}

}  // namespace tallis
