/*
 * Checks and interprets the report command's arguments. Small parsers handle "last", "current", an
 * as-of day, the report code and a period span. ReportUsageProblem returns the first reason a
 * combination of options is refused, or "" when it is accepted. ChoicesOfOptions then writes the
 * accepted options over a ReportChoices. ChoicesOfOptions falls back to a default span when the
 * periods do not parse, so it relies on the usage check having passed first. Words and codes are
 * compared in upper case, so their case does not matter.
 */
#include "app/report_arguments.h"

#include <algorithm>
#include <utility>

#include "app/job_numbers.h"
#include "platform/text_codec.h"

namespace tallis {

bool IsLastPeriod(const std::string& periods) {
  return UpperText(periods) == "LAST";
}

bool IsCurrentYear(const std::string& year) {
  return UpperText(year) == "CURRENT";
}

// The text must be exactly ten characters before it is parsed as an ISO date, and years before
// 1901 are refused, in line with the year check.
std::optional<Date> AsOfDay(const std::string& text) {
  const auto day = text.size() == 10 ? ParseIsoDate(text) : std::nullopt;
  if (!day || day->year() < std::chrono::year(1901)) return std::nullopt;
  return day;
}

// Any code other than BGT or CONS, including an empty or unknown one, counts as Trading.
ReportKind KindOfCode(const std::string& code) {
  const std::string upper = UpperText(code);
  if (upper == "BGT") return ReportKind::Budget;
  if (upper == "CONS") return ReportKind::Consolidated;
  return ReportKind::Trading;
}

// "8" gives 8 to 8 and "1-8" gives 1 to 8. Text such as "8-1", "0", "13", "1-8x", "-3" or "last"
// gives nullopt, because std::stoi's exceptions and any leftover characters are both refused.
std::optional<PeriodSpan> ParsePeriods(const std::string& text) {
  PeriodSpan span;
  if (text.empty()) return span;
  const auto dash = text.find('-');
  try {
    size_t used = 0;
    if (dash == std::string::npos) {
      span.first = span.last = std::stoi(text, &used);
      if (used != text.size()) return std::nullopt;
    } else {
      span.first = std::stoi(text.substr(0, dash), &used);
      if (used != dash) return std::nullopt;
      const std::string rest = text.substr(dash + 1);
      span.last = std::stoi(rest, &used);
      if (used != rest.size()) return std::nullopt;
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Together these bounds keep both ends within 1 to 12.
  if (span.first < 1 || span.last > 12 || span.first > span.last) return std::nullopt;
  return span;
}

namespace {

// The options the consolidated budget report does not take: it always shows the twelve periods
// of the year in one section.
std::string ConsolidatedUsageProblem(const ReportOptions& o) {
  // The options are checked in list order, so only the first one given is named.
  for (const auto& [given, name] : {std::pair{!o.periods.empty(), "--periods"},
                                    {!o.range.empty(), "--range"},
                                    {!o.format.empty(), "--format"},
                                    {o.separate, "--separate"},
                                    {o.newPages, "--new-pages"},
                                    {o.onePage, "--one-page"}})
    if (given) return std::string(name) + " does not apply to CONS (it reports periods 1-12)";
  return {};
}

// The periods against the range: one period, or a year to date from period 1.
std::string PeriodsUsageProblem(const ReportOptions& o, const std::string& code, PeriodSpan span) {
  // A range of MTH or CMB, or no range with one number as the periods, means a single period. For
  // example, "--range MTH --periods 1-8" is refused with "e.g. 8", and "--periods 3-8" with no
  // range is refused with "give --periods 1-8". The {12,12} span used for "last" passes every one
  // of these checks.
  const std::string range = UpperText(o.range);
  if (range == "CMB" && code != "BGT") return "--range CMB applies to BGT only";
  if (!o.format.empty() && code != "TRD") return "--format applies to TRD only";
  const bool singlePeriod = range == "MTH" || range == "CMB" ||
                            (range.empty() && !o.periods.empty() && span.first == span.last);
  if (singlePeriod && span.first != span.last)
    return "--range " + (range.empty() ? std::string("MTH") : range) +
           " reports one period: give --periods as one number, e.g. " + std::to_string(span.last);
  if (!singlePeriod && span.first != 1 && span.first != span.last)
    return "a year-to-date report starts at period 1: give --periods 1-" +
           std::to_string(span.last);
  if (!o.format.empty() && singlePeriod)
    return "--format applies to a year-to-date report (--range YTD) only";
  return {};
}

}  // namespace

std::string ReportUsageProblem(const ReportOptions& o) {
  const std::string code = UpperText(o.code);
  const bool last = IsLastPeriod(o.periods), current = IsCurrentYear(o.year);
  // The last period is one period, whichever it turns out to be.
  const auto span = last ? std::optional(PeriodSpan{12, 12}) : ParsePeriods(o.periods);
  if (!span) return "--periods takes a period (1 to 12), a range such as 1-8, or last";
  // The year's first month may fall in the year before: 1901 is the first year with one.
  if (!o.year.empty() && !current &&
      (o.year.size() != 4 || o.year.find_first_not_of("0123456789") != std::string::npos ||
       o.year < "1901"))
    return "--year takes a financial year such as 2027, or current";
  // The day's format is checked before its use, so a bad date is reported first.
  if (!o.asOf.empty() && !AsOfDay(o.asOf))
    return "--as-of takes a day as YYYY-MM-DD, such as 2026-12-02";
  if (!o.asOf.empty() && !last && !current)
    return "--as-of applies to --periods last and --year current only";
  // Only the name's ending is looked at, in any case, so "Pack.pdf" without --pdf is refused.
  if (!o.pdf && UpperText(o.output).ends_with(".PDF"))
    return "--output names a PDF file: add --pdf to write the report as a PDF";
  // A PDF leaves the drill-down sheets out: asking for both would silently get half.
  if (o.transactions && o.pdf)
    return "--transactions applies to a workbook: the PDF leaves the transactions out";
  if (o.transactions && code == "CONS")
    return "--transactions does not apply to CONS (it reads no journal records)";
  if (o.consolidate && o.separate) return "--consolidate and --separate exclude each other";
  if (!o.region.empty() && !o.jobs.empty()) return "--region and --jobs exclude each other";
  if (o.newPages && o.onePage) return "--new-pages and --one-page exclude each other";
  // CONS must still pass the checks above, but it skips the period checks, which do not apply to
  // its fixed twelve periods.
  if (code == "CONS") return ConsolidatedUsageProblem(o);
  if (std::string problem = PeriodsUsageProblem(o, code, *span); !problem.empty()) return problem;
  return {};
}

// "ALL" on its own means no jobs are named; "ALL" next to other numbers is kept as a name.
std::vector<std::string> NamedJobs(const ReportOptions& options) {
  auto named = SplitJobNumbers(options.jobs);
  if (named.size() == 1 && UpperText(named[0]) == "ALL") named.clear();
  return named;
}

ReportChoices ChoicesOfOptions(const ReportOptions& o, ReportChoices choices,
                               const std::vector<std::string>& offered,
                               const std::vector<std::string>& matched) {
  // Every job ticked unless some are named; the dialog lists them in the company file's order.
  const bool all = NamedJobs(o).empty() && o.region.empty();
  // Jobs are added in the order of `offered`; `matched` only filters which ones are kept.
  for (const auto& number : offered)
    if (all || std::find(matched.begin(), matched.end(), number) != matched.end())
      choices.jobNumbers.push_back(number);
  if (!o.year.empty()) choices.yearText = o.year;
  // Periods that do not parse, such as "last", fall back to PeriodSpan's default.
  const PeriodSpan span = ParsePeriods(o.periods).value_or(PeriodSpan{});
  // Clearing the periods first means only the span's periods end up ticked, whatever the choices
  // held before.
  choices.periods.fill(false);
  for (int p = span.first; p <= span.last; ++p) choices.periods[static_cast<size_t>(p - 1)] = true;
  // "8" is one period; "1-8" (or none) the year to date.
  const std::string range = UpperText(o.range);
  // With no range, "1-8" or empty periods give the year to date, while "8" or "last" (which has no
  // dash) give Month.
  if (range == "YTD" ||
      (range.empty() && (o.periods.empty() || o.periods.find('-') != std::string::npos)))
    choices.option = PeriodRange::YearToDate;
  else if (range == "MTH" || range.empty())
    choices.option = PeriodRange::Month;
  else
    choices.option = PeriodRange::Combined;
  // "AB" sets actual plus budget and any other format clears it; with no format, the incoming
  // choice is kept.
  if (!o.format.empty()) choices.actualPlusBudget = UpperText(o.format) == "AB";
  // These flags change the choices only when they are given; the usage check has already refused
  // both halves of each pair used together.
  if (o.consolidate) choices.consolidate = true;
  if (o.separate) choices.consolidate = false;
  if (o.newPages) choices.newPages = true;
  if (o.onePage) choices.newPages = false;
  return choices;
}

}  // namespace tallis
