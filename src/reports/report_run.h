#pragma once
// The tables of one report run and the steps that fill them: the ticked jobs, the account list,
// the journal and the budgets. The driver (report_driver) runs them in order.
#include <string>
#include <utility>
#include <vector>

#include "core/report_request.h"
#include "data/job_list.h"
#include "engine/accounts.h"
#include "engine/posting.h"
#include "engine/report_lines.h"
#include "engine/report_sections.h"
#include "reports/report_context.h"
#include "reports/report_plan.h"
#include "sources/journal_poster.h"

namespace tallis {

class Ui;

inline constexpr const char* kNoTransactionsText = "No transactions found for the report";
inline constexpr const char* kBudgetFileNotValidText = "Budget file not valid";
inline constexpr const char* kWritingToExcelCaption = "Writing to Excel ...";
inline constexpr const char* kNoTransactionsInPeriodsText =
    "The ticked periods hold no transactions: the report shows no actual figures for them.";

// The tables of one report run; nothing survives to the next.
struct ReportRun {
  ReportRun(const ReportContext& context, Ui& ui, const ReportRequest& request,
            const JobList& jobs);
  const ReportContext& context;
  Ui& ui;
  const ReportRequest& request;
  const JobList& jobs;
  AccountList accounts;
  ReportLines lines;
  std::vector<bool> jobSelected;  // by job index
  std::vector<std::string> selectedJobNumbers;
  bool journalDatesChecked = false;  // the whole-table date check has run for this report
  std::vector<std::string> warnings;
  // The records behind the shown actuals, when the request asks for them.
  KeptTransactions transactions;

  // Tells the user at once and again with the file created.
  void warn(const std::string& text);
  // What the compute step reads.
  SectionSource sectionSource() const;
};

// Warns about food and wages ranges that are reversed or hold no account of the list read.
void WarnAboutAccountRanges(ReportRun& run);

// Reads the journal passes of the plan; a Failure when a read failed, the user told why. With the
// request's transactions, keeps the records this year's passes post into `shown` periods.
Status CollectJournal(ReportRun& run, const std::vector<JournalPass>& passes,
                      const std::vector<Period>& periods, const std::array<bool, 12>& shown);

// The site and account names of the kept records' indices.
TransactionNames TransactionNamesOf(const ReportRun& run);

// Whether a line holds an actual in the periods (or the total) the report shows.
bool AnyActualShown(const ReportLines& lines, const std::array<bool, 12>& periods, bool total);

// Adds the budgets of the plan into the lines; a Failure, the user already told, when they cannot
// be read (AccessDenied when the user may not read the company file's job budgets).
Status CollectBudgets(ReportRun& run, const BudgetPlan& plan);

// The first day of periods first..last and the last: the dates a read must cover to see every
// record of them.
std::pair<Date, Date> SpanOf(const std::vector<Period>& periods, size_t first, size_t last);

// Periods first..last (positions in the period workbook, from 0) as a calendar; one without days
// holds nothing.
PeriodCalendar CalendarOf(const std::vector<Period>& periods, size_t first, size_t last);

}  // namespace tallis
