#pragma once
// What the three reports share: the per-run tables, the job offer, the ordering of lines into
// sections, and writing a section's rows onto the worksheet.
#include <functional>
#include <string>
#include <vector>

#include "data/job_list.h"
#include "engine/accounts.h"
#include "engine/report_lines.h"
#include "reports/report_writer.h"
#include "engine/section.h"

namespace tallis {

struct AppState;
class Ui;
class ReportOptionsModel;

inline constexpr const char* kNoTransactionsText = "No transactions found for the report";
inline constexpr const char* kBudgetFileNotValidText = "Budget file not valid";
inline constexpr const char* kWritingToExcelCaption = "Writing to Excel ...";
inline constexpr const char* kAmountFormat = "#,##0;(#,##0);0";

// The tables of one report run; nothing survives to the next.
struct ReportRun {
  ReportRun(AppState& state, Ui& ui) : state(state), ui(ui) {}
  AppState& state;
  Ui& ui;
  AccountList accounts;
  JobList jobs;
  ReportLines lines;
  std::vector<bool> jobSelected;  // by job index
  std::vector<std::string> SelectedJobNumbers;
  ReportOutput out;

  // Ends the report through EndReport; always answers false so callers can `return End();`.
  bool End();
};

// Clears the output flags and tables for a new run.
void PrepareRun(ReportRun& run);

// Loads the jobs and offers every job that is not a header, as "number   name".
void OfferJobs(ReportRun& run, ReportOptionsModel& options);

// The ticked job numbers in job-table order.
void CollectSelectedJobs(ReportRun& run);

// Output to a workbook chosen by the user, then the account list after the range check. False
// when the report ended (the user cancelled, or the ranges are wrong).
bool ChooseWorkbookAndReadAccounts(ReportRun& run);

// Reads the budget workbook into the lines; on an invalid file says so and answers false.
bool ReadBudgetWorkbook(ReportRun& run, int highestPeriod = 12, const std::string& range = "YTD");

// One job's lines (or the consolidated lines) in account order.
struct SectionLines {
  std::string jobNumber;
  int jobIndex = 0;
  std::vector<int> lines;
};
// Lines of ticked jobs (every line when consolidating), ordered by the whole job number, then
// account number, then line.
std::vector<SectionLines> OrderSections(const ReportRun& run);

// The section lines of one job, with the amounts `values` gives for each report line.
std::vector<SectionLine> SectionLinesOf(
    const ReportRun& run, const SectionLines& section,
    const std::function<std::vector<Money>(const ReportLine&)>& values);

// A column heading: right-aligned over its amounts, bold unless said otherwise.
void WriteColumnHeading(WorkbookWriter& w, long long row, int column, const std::string& text,
                        bool bold = true);

// Columns A and B of a row: the account number and the name or caption.
void WriteRowLabels(WorkbookWriter& w, long long row, const SectionRow& sectionRow);

// The account name as printed: marked " *" for each special-account setting it equals.
std::string MarkedAccountName(const AppState& state, const Account& account);

// The section title: "name (number)", or "Consolidated Result (CONS)".
std::string SectionTitle(const ReportRun& run, const SectionLines& section);

// The number format of a percentage cell with `decimals` decimals.
std::string PercentFormat(int decimals, bool zeroWithDecimals);

// Writes one amount cell: money as a number in whole-unit format, a percentage as its fraction.
void WriteAmount(WorkbookWriter& w, long long row, int column, Money value, bool percent,
                 const std::string& percentFormat, bool bold);

// Column widths that fit what was written: A and B from their texts, amounts from `amountColumns`.
void FitColumns(WorkbookWriter& w, int firstAmountColumn, int lastAmountColumn);

}  // namespace tallis
