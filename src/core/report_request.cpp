/*
 * Turns the Report Options choices into a ReportRequest. CheckChoices runs the dialog's checks in
 * order and returns the first problem, which ShowChoiceProblem shows with the dialog's own text. A
 * request that passes gets its financial year bounds from YearStart and YearEnd and has its
 * periods settled from the range chosen.
 */
#include "core/report_request.h"

#include "core/ui.h"
#include "platform/numeric_text.h"

namespace tallis {

using namespace std::chrono;

bool AsksForReportName(const ReportRequest& request) {
  return request.kind == ReportKind::Consolidated ||
         (request.kind == ReportKind::Trading && request.consolidate);
}

int HelpContextOf(ReportKind kind) {
  switch (kind) {
    case ReportKind::Trading:
      return 30;
    case ReportKind::Budget:
      return 40;
    case ReportKind::Consolidated:
      return 50;
  }
  return 0;
}

std::string PeriodFileYearText() {
  return "The OVK Period file does not match the chosen year.\r\n \r\n";
}

Date YearStart(int y, int firstMonth) {
  // A firstMonth of 1 or less gives the calendar year. For firstMonth 4, year 2024 runs from 1
  // April 2023 to 31 March 2024, the last day of month 3.
  if (firstMonth <= 1) return year(y) / January / 1;
  return year(y - 1) / month(static_cast<unsigned>(firstMonth)) / 1;
}

Date YearEnd(int y, int firstMonth) {
  if (firstMonth <= 1) return year(y) / December / 31;
  const year_month_day_last last(year(y),
                                 month_day_last(month(static_cast<unsigned>(firstMonth - 1))));
  return Date(last);
}

std::variant<ReportRequest, ChoiceProblem> CheckChoices(ReportKind kind,
                                                        const ReportChoices& choices,
                                                        const std::string& periodFileName,
                                                        int firstMonth) {
  if (choices.jobNumbers.empty()) return ChoiceProblem::NoJob;
  const double yearNumber = LeadingNumber(choices.yearText);
  // The year text must lead with a whole number from 1601 to 9998; "2024" gives 2024, and "2024.5"
  // or "abc" fail.
  if (yearNumber < 1601 || yearNumber > 9998 || yearNumber != static_cast<int>(yearNumber))
    return ChoiceProblem::NoYear;
  // The text is matched as typed, so the year 2024 needs a period workbook name holding "2024".
  if (periodFileName.find(choices.yearText) == std::string::npos)
    return ChoiceProblem::PeriodFileYear;

  ReportRequest r;
  r.kind = kind;
  r.jobNumbers = choices.jobNumbers;
  r.year = static_cast<int>(yearNumber);
  r.yearStart = YearStart(r.year, firstMonth);
  r.yearEnd = YearEnd(r.year, firstMonth);
  // Scans down from 12 and stops at the first ticked period, so with periods 2 and 5 ticked
  // highestPeriod is 5.
  for (int n = 12; n >= 1 && r.highestPeriod == 0; --n)
    if (choices.periods[static_cast<size_t>(n - 1)]) r.highestPeriod = n;
  if (r.highestPeriod == 0) return ChoiceProblem::NoPeriod;

  // Year to date ticks periods 1 to 5 in that example. Any other option keeps only period 5, and
  // Combined survives only for the budget report.
  if (choices.option == PeriodRange::YearToDate) {
    r.range = PeriodRange::YearToDate;
    for (int n = 1; n <= r.highestPeriod; ++n) r.periods[static_cast<size_t>(n - 1)] = true;
  } else {
    r.range = choices.option == PeriodRange::Combined && kind == ReportKind::Budget
                  ? PeriodRange::Combined
                  : PeriodRange::Month;
    r.periods[static_cast<size_t>(r.highestPeriod - 1)] = true;
  }
  // Only the trading report has the actual-plus-budget columns.
  r.format = kind == ReportKind::Trading && choices.actualPlusBudget
                 ? TradingFormat::ActualPlusBudget
                 : TradingFormat::ActualOnly;
  r.consolidate = kind == ReportKind::Consolidated || choices.consolidate;
  r.newPages = choices.newPages;
  return r;
}

void ShowChoiceProblem(Ui& ui, ChoiceProblem problem) {
  switch (problem) {
    case ChoiceProblem::NoJob:
      ui.message(kSelectEntryText, {}, Buttons::Ok, Icon::Information);
      break;
    case ChoiceProblem::NoYear:
      ui.message(kChooseYearText, {}, Buttons::Ok, Icon::Information);
      break;
    case ChoiceProblem::PeriodFileYear:
      ui.message(PeriodFileYearText(), kPeriodFileTitle);
      break;
    case ChoiceProblem::NoPeriod:
      ui.message(kSelectPeriodText, {}, Buttons::Ok, Icon::Information);
      break;
  }
}

}  // namespace tallis
