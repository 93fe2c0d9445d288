/*
 * Holds the Report Options dialog's state. The constructor fills the choices from the settings
 * through DefaultChoices, and the view calls the click and option methods. exit turns the choices
 * into a ReportRequest through CheckChoices and saves them back into the settings. AppState's
 * Consolidate flag is shared both ways: a consolidated report sets it when the dialog opens, and
 * exit stores the dialog's choice once a job is ticked. The two file buttons change the settings
 * and write them out at once.
 */
#include "models/report_options.h"

#include "core/app_state.h"
#include "core/settings_file.h"
#include "core/ui.h"
#include "data/job_list.h"
#include "models/output_file.h"

namespace tallis {

ReportChoices DefaultChoices(ReportKind kind, const Settings& s, bool consolidate) {
  ReportChoices c;
  c.consolidate = kind == ReportKind::Consolidated || consolidate;
  // Only next year and this year are offered. A saved year outside those two falls back to
  // CurrentYear, so with CurrentYear N the items are N+1 and N.
  c.yearItems = {std::to_string(s.CurrentYear + 1), std::to_string(s.CurrentYear)};
  c.yearText = s.SavedYear == c.yearItems[0] || s.SavedYear == c.yearItems[1]
                   ? s.SavedYear
                   : std::to_string(s.CurrentYear);
  c.newPages = s.NewPageFlag != 0;
  // A consolidated report starts with the twelfth period ticked.
  if (kind == ReportKind::Consolidated) c.periods[11] = true;
  // Combined is restored only for a budget report; a saved CMB for any other kind falls to Month.
  if (s.SavedRange == "CMB" && kind == ReportKind::Budget)
    c.option = PeriodRange::Combined;
  else if (s.SavedRange == "YTD")
    c.option = PeriodRange::YearToDate;
  else
    c.option = PeriodRange::Month;
  c.actualPlusBudget = kind == ReportKind::Trading && s.SavedFormat == "AB";
  return c;
}

ReportOptionsModel::ReportOptionsModel(AppState& state, Ui& ui, ReportKind kind)
    : kind(kind), helpContext(HelpContextOf(kind)), state_(state), ui_(ui) {
  const Settings& s = state_.settings;
  if (kind == ReportKind::Consolidated) state_.Consolidate = true;
  choices = DefaultChoices(kind, s, state_.Consolidate);

  auto range = [](const std::string& r) {
    // The label shows the first six and the last six characters, so "ABCDEFGHIJKL" becomes "ABCDEF
    // to  GHIJKL". A text shorter than six is shown whole on both sides.
    return r.substr(0, 6) + "  to  " + (r.size() >= 6 ? r.substr(r.size() - 6) : r);
  };
  foodRangeLabel = range(s.AcFoodFromTo);
  wagesRangeLabel = range(s.AcWagesFromTo);
  periodFileLabel = s.OVKPDFile;
  budgetFileLabel = s.BudgetFile;
  combinedVisible = kind == ReportKind::Budget;
  choosePeriodOption(choices.option);
  // Only the trading report offers the budget columns, whatever range it opens with.
  formatEnabled = kind == ReportKind::Trading;
}

void ReportOptionsModel::offerJobs(const JobList& list) {
  jobs.clear();
  // Jobs are numbered from 1 up to jobCount inclusive.
  for (int j = 1; j <= list.jobCount(); ++j) {
    const Job& job = list.at(j);
    if (job.Header) continue;
    jobs.push_back({job.Number + "   " + job.Name, job.Number, false});
  }
}

void ReportOptionsModel::all() {
  for (auto& e : jobs) e.selected = true;
}

void ReportOptionsModel::none() {
  for (auto& e : jobs) e.selected = false;
}

void ReportOptionsModel::choosePeriodOption(PeriodRange option) {
  choices.option = option;
  // Combined leaves the format frame as it was.
  if (option == PeriodRange::Month) formatEnabled = false;
  if (option == PeriodRange::YearToDate) formatEnabled = true;
}

void ReportOptionsModel::budgetFileClick() {
  Settings& s = state_.settings;
  if (ChooseExistingFile(state_, ui_, s.BudgetPath, s.BudgetFile, FileKind::Workbook))
    budgetFileLabel = s.BudgetFile;
  WriteSettings(state_, ui_);  // a cancelled choice writes the settings too
}

void ReportOptionsModel::periodFileClick() {
  Settings& s = state_.settings;
  if (ChooseExistingFile(state_, ui_, s.OVKPDPath, s.OVKPDFile, FileKind::Workbook))
    periodFileLabel = s.OVKPDFile;
  WriteSettings(state_, ui_);  // a cancelled choice writes the settings too
}

bool ReportOptionsModel::exit() {
  Settings& s = state_.settings;
  // The request is cleared first, so a failed check leaves no request from an earlier Exit.
  request.reset();
  choices.jobNumbers.clear();
  for (const auto& e : jobs)
    if (e.selected) choices.jobNumbers.push_back(e.number);
  // The new-page and consolidation choices are kept once a job is ticked, even when a later
  // check keeps the dialog open.
  if (!choices.jobNumbers.empty()) {
    s.NewPageFlag = choices.newPages ? -1 : 0;
    state_.Consolidate = choices.consolidate;
  }
  // CheckChoices returns either a problem, which is shown while the dialog stays open, or the
  // request.
  auto checked = CheckChoices(kind, choices, s.OVKPDFile, s.FirstMonth);
  if (const auto* problem = std::get_if<ChoiceProblem>(&checked)) {
    ShowChoiceProblem(ui_, *problem);
    return false;
  }
  request = std::get<ReportRequest>(std::move(checked));
  // These are stored as the codes DefaultChoices reads back: AB or AO for the format, and YTD, CMB
  // or MTH for the range.
  if (kind == ReportKind::Trading)
    s.SavedFormat = request->format == TradingFormat::ActualPlusBudget ? "AB" : "AO";
  s.SavedRange = request->range == PeriodRange::YearToDate ? "YTD"
                 : request->range == PeriodRange::Combined ? "CMB"
                                                           : "MTH";
  s.SavedYear = choices.yearText;
  return true;
}

void ReportOptionsModel::cancel() {
  request.reset();
}

}  // namespace tallis
