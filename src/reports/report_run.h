#pragma once
// The steps the three reports share between the request and the layout: the run's tables, the
// ticked jobs, the output file, the account list, the budget workbook and the journal.
#include <string>
#include <utility>
#include <vector>

#include "core/report_request.h"
#include "data/job_list.h"
#include "engine/accounts.h"
#include "engine/posting.h"
#include "engine/report_lines.h"
#include "engine/report_sections.h"
#include "reports/report_writer.h"
#include "workbook/budget_file.h"

namespace tallis {

struct AppState;
class Ui;
struct Period;

inline constexpr const char* kNoTransactionsText = "No transactions found for the report";
inline constexpr const char* kBudgetFileNotValidText = "Budget file not valid";
inline constexpr const char* kWritingToExcelCaption = "Writing to Excel ...";

// The tables of one report run; nothing survives to the next.
struct ReportRun {
  ReportRun(AppState& state, Ui& ui, const ReportRequest& request, const JobList& jobs);
  AppState& state;
  Ui& ui;
  const ReportRequest& request;
  const JobList& jobs;
  AccountList accounts;
  ReportLines lines;
  std::vector<bool> jobSelected;  // by job index
  std::vector<std::string> selectedJobNumbers;
  ReportOutput out;
  bool journalDatesChecked = false;  // the whole-table date check has run for this report

  // Ends the report through EndReport; always answers false so callers can `return End();`.
  bool End();
  // Tells the user at once and again with the file created.
  void warn(const std::string& text);
  // What the compute step reads.
  SectionSource sectionSource() const;
};

// Output to a workbook chosen by the user, then the account list after the range check. False
// when the report ended (the user cancelled, or the ranges are wrong).
bool ChooseWorkbookAndReadAccounts(ReportRun& run);

inline constexpr const char* kNoTransactionsInPeriodsText =
    "The ticked periods hold no transactions: the report shows no actual figures for them.";

// Warns about food and wages ranges that are reversed or hold no account of the list read.
void WarnAboutAccountRanges(ReportRun& run);

// Reads the budget workbook into the lines; on an invalid file says so and answers false.
bool ReadBudgetWorkbook(ReportRun& run, BudgetSums sums);

// The first day of periods first..last and the last: the dates a read must cover to see every
// record of them.
std::pair<Date, Date> SpanOf(const std::vector<Period>& periods, size_t first, size_t last);

// Periods first..last (positions in the period workbook, from 0) as a calendar.
PeriodCalendar CalendarOf(const std::vector<Period>& periods, size_t first, size_t last);

// Reads the journal between the dates and posts each record of the calendar's periods onto its
// line. False when the query failed.
bool CollectJournal(ReportRun& run, const PeriodCalendar& calendar, Date from, Date to,
                    PostingSlot slot);

}  // namespace tallis
