/*
 * Shared steps of a report run. A ReportRun holds the per-run tables; PrepareRun clears them,
 * OfferJobs and CollectSelectedJobs turn ticked jobs into flags and numbers, and the read steps
 * fill accounts and lines, ending the report on failure through End. OrderSections sorts line
 * indexes into per-job sections, SectionLinesOf turns them into printable lines, and the writers
 * put labels, amounts and column widths onto the workbook.
 */
#include "reports/report_common.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/app_state.h"
#include "core/ui.h"
#include "workbook/budget_file.h"
#include "reports/output_file.h"
#include "ui/report_options.h"

namespace tallis {

bool ReportRun::End() {
  EndReport(state, ui, out);
  return false;
}

void PrepareRun(ReportRun& run) {
  // The job table is not cleared here; OfferJobs reloads it.
  run.out = ReportOutput{};
  run.state.OutputToFile = false;
  run.state.settings.PrintToPrinter = 0;
  run.accounts.clear();
  run.lines = ReportLines{};
  run.jobSelected.clear();
  run.SelectedJobNumbers.clear();
}

void OfferJobs(ReportRun& run, ReportOptionsModel& options) {
  ReadJobList(run.state, run.ui, run.jobs);
  // One slot more than the job count, because job indexes start at 1; slot 0 is never ticked.
  run.jobSelected.assign(static_cast<size_t>(run.jobs.JobCount()) + 1, false);
  options.LstGroup.clear();
  for (int j = 1; j <= run.jobs.JobCount(); ++j) {
    const Job& job = run.jobs.at(j);
    // Header jobs are not offered, so their flags stay false.
    if (job.IsHeader == "Y") continue;
    options.LstGroup.push_back({job.Number + "   " + job.Name, j, false, job.Number});
  }
}

void CollectSelectedJobs(ReportRun& run) {
  run.SelectedJobNumbers.clear();
  for (int j = 1; j <= run.jobs.JobCount(); ++j)
    if (static_cast<size_t>(j) < run.jobSelected.size() && run.jobSelected[static_cast<size_t>(j)])
      run.SelectedJobNumbers.push_back(run.jobs.at(j).Number);
}

bool ChooseWorkbookAndReadAccounts(ReportRun& run) {
  AppState& state = run.state;
  state.settings.PrintToPrinter = 0;
  state.OutputToFile = true;
  state.OutputFormat = "EXCEL";
  if (!ChooseOutputFile(state, run.ui, "EXCEL")) return run.End();
  if (!AccountRangesValid(state.settings)) {
    run.ui.message(kAccountRangesWrongText);
    // End answers false, so a failed range check ends the run.
    return run.End();
  }
  ReadAccounts(state, run.ui, run.accounts);
  return true;
}

bool ReadBudgetWorkbook(ReportRun& run, int highestPeriod, const std::string& range) {
  const BudgetFileRequest request{run.accounts, run.jobs, run.SelectedJobNumbers, highestPeriod,
                                  range};
  // On failure the message is shown, then the report ends.
  if (ReadBudgetFile(run.state, run.ui, request, run.lines)) return true;
  run.ui.message(kBudgetFileNotValidText);
  return run.End();
}

std::vector<SectionLine> SectionLinesOf(
    const ReportRun& run, const SectionLines& section,
    const std::function<std::vector<Money>(const ReportLine&)>& values) {
  std::vector<SectionLine> lines;
  lines.reserve(section.lines.size());
  for (int index : section.lines) {
    const ReportLine& line = run.lines.at(index);
    const Account& account = run.accounts.at(line.AccountIndex);
    lines.push_back({account.Number, MarkedAccountName(run.state, account),
                     ClassifyAccount(account.Number, run.state.settings), values(line)});
  }
  return lines;
}

void WriteColumnHeading(WorkbookWriter& w, long long row, int column, const std::string& text,
                        bool bold) {
  w.setText(row, column, text);
  if (bold) w.setBold(row, column);
  w.setRightAligned(row, column);
}

void WriteRowLabels(WorkbookWriter& w, long long row, const SectionRow& sectionRow) {
  if (!sectionRow.number.empty()) w.setText(row, 1, sectionRow.number);
  w.setText(row, 2, sectionRow.caption);
  if (sectionRow.bold) w.setBold(row, 2);
}

std::vector<SectionLines> OrderSections(const ReportRun& run) {
  std::vector<std::string> keys;
  for (int i = 1; i <= run.lines.LineCount(); ++i) {
    const ReportLine& line = run.lines.at(i);
    if (!run.lines.Consolidating) {
      const bool ticked = line.JobIndex > 0 &&
                          static_cast<size_t>(line.JobIndex) < run.jobSelected.size() &&
                          run.jobSelected[static_cast<size_t>(line.JobIndex)];
      if (!ticked) continue;
    }
    char index[16];
    std::snprintf(index, sizeof index, "%010d", i);
    // "\x01" sorts before any character of a job or account number, so a job number that is a
    // prefix of another comes first and whole numbers never interleave.
    keys.push_back(line.JobNumber + '\x01' + line.AccountNumber + '\x01' + index);
  }
  // The guard keeps an empty list from passing an end of -1.
  if (!keys.empty()) QuickSort(keys, 0, static_cast<long long>(keys.size()) - 1, "A");
  std::vector<SectionLines> sections;
  for (const auto& key : keys) {
    const int index = std::stoi(key.substr(key.size() - 10));
    const ReportLine& line = run.lines.at(index);
    // A new section starts whenever the job number changes. After the sort, each job's lines are
    // adjacent, so each job gets one section.
    if (sections.empty() || sections.back().jobNumber != line.JobNumber)
      sections.push_back({line.JobNumber, line.JobIndex, {}});
    sections.back().lines.push_back(index);
  }
  return sections;
}

std::string MarkedAccountName(const AppState& state, const Account& account) {
  std::string name = account.Name;
  for (const std::string* special :
       {&state.settings.AcFreeIssueSales, &state.settings.AcFreeIssuePurchases,
        &state.settings.AcServiceFee})
    if (account.Number == *special) name += " *";
  return name;
}

std::string SectionTitle(const ReportRun& run, const SectionLines& section) {
  if (run.lines.Consolidating)
    return std::string(kConsolidatedResultCaption) + " (" + kConsolidatedJobNumber + ")";
  // A section with no job index shows an empty name: " (number)".
  const std::string name = section.jobIndex > 0 ? run.jobs.at(section.jobIndex).Name : "";
  return name + " (" + section.jobNumber + ")";
}

std::string PercentFormat(int decimals, bool zeroWithDecimals) {
  // With decimals 1 and zeroWithDecimals false, this gives "0.0%;(0.0%);0".
  std::string digits = decimals > 0 ? "0." + std::string(static_cast<size_t>(decimals), '0') : "0";
  return digits + "%;(" + digits + "%);" + (zeroWithDecimals ? "0.00" : "0");
}

void WriteAmount(WorkbookWriter& w, long long row, int column, Money value, bool percent,
                 const std::string& percentFormat, bool bold) {
  if (percent) {
    // Stored as the fraction so that formulas on the sheet work; shown with the percent format.
    w.setNumber(row, column, value.toDouble() / 100.0);
    w.setNumberFormat(row, column, percentFormat);
  } else {
    w.setNumber(row, column, value.toDouble());
    w.setNumberFormat(row, column, kAmountFormat);
  }
  if (bold) w.setBold(row, column);
}

void FitColumns(WorkbookWriter& w, int firstAmountColumn, int lastAmountColumn) {
  for (int s = 1; s <= w.sheetCount(); ++s) {
    const Worksheet& sheet = w.sheet(s);
    // At least three slots, so columns 1 and 2 can be indexed even when lastAmountColumn is below
    // 2.
    std::vector<double> widths(static_cast<size_t>(std::max(lastAmountColumn, 2)) + 1, 0);
    std::vector<bool> merged;
    for (const auto& [at, cell] : sheet.cells) {
      const int column = at.second;
      // Cells beyond lastAmountColumn do not affect any width.
      if (column >= static_cast<int>(widths.size())) continue;
      if (cell.style.centre) continue;  // merged headings span several columns
      double width = 0;
      if (const auto* text = std::get_if<std::string>(&cell.value)) {
        width = static_cast<double>(text->size());
      } else if (const auto* number = std::get_if<double>(&cell.value)) {
        // Whole units with separators and brackets: "(1,234,567)".
        const double whole = std::floor(std::fabs(*number) + 0.5);
        // For -1234567, whole is 1234567 and has 7 digits, so the width is 7 + 2 + 2 = 11, the
        // length of "(1,234,567)". A value under 0.5 counts as one digit, giving 3.
        const int digits = whole < 1 ? 1 : static_cast<int>(std::log10(whole)) + 1;
        width = digits + (digits - 1) / 3 + 2;
      }
      // Bold text is taken as 10% wider.
      if (cell.style.bold) width *= 1.1;
      widths[static_cast<size_t>(column)] = std::max(widths[static_cast<size_t>(column)], width);
    }
    w.selectSheet(s);
    // Each width adds 2 to the widest entry. Column A is at least 9, B is between 20 and 60, and
    // amount columns are at least 10.
    w.setColumnWidth(1, std::max(9.0, widths[1] + 2));
    w.setColumnWidth(2, std::min(60.0, std::max(20.0, widths[2] + 2)));
    for (int c = firstAmountColumn; c <= lastAmountColumn; ++c)
      w.setColumnWidth(c, std::max(10.0, widths[static_cast<size_t>(c)] + 2));
  }
}

}  // namespace tallis
