/*
 * Keeps the Report Options rules apart from any window. open() fills the control fields from the
 * saved settings and the report code in AppState, and the window changes those fields and calls
 * the click handlers. exit() checks the fields, derives the year dates and chosen periods, and
 * saves the choices into the settings. The model writes into the AppState, Settings and
 * job-selection vector it was given, so those must outlive it.
 */
#include "ui/report_options.h"

#include <cstdio>

#include "core/app_state.h"
#include "core/settings_file.h"
#include "core/ui.h"
#include "reports/output_file.h"
#include "platform/numeric_text.h"

namespace tallis {

using namespace std::chrono;

std::string PeriodFileYearText() {
  return "The OVK Period file does not match the chosen year.\r\n \r\n";
}

// For firstMonth 4 and y 2024 the year starts on 1 April 2023; firstMonth 0 or 1 gives 1 January
// 2024.
Date YearStart(int y, int firstMonth) {
  if (firstMonth <= 1) return year(y) / January / 1;
  return year(y - 1) / month(static_cast<unsigned>(firstMonth)) / 1;
}

Date YearEnd(int y, int firstMonth) {
  if (firstMonth <= 1) return year(y) / December / 31;
  // The year ends on the last day of the month before firstMonth: firstMonth 4 and y 2024 give 31
  // March 2024.
  const year_month_day_last last(year(y),
                                 month_day_last(month(static_cast<unsigned>(firstMonth - 1))));
  return Date(last);
}

std::string DateText(Date d, const std::string& dateOrder) {
  // Sixteen bytes hold the ten characters of dd/mm/yyyy and the terminator. Any order other than
  // "MDY" puts the day first: 31 March 2024 gives "31/03/2024", or "03/31/2024" for MDY.
  char buf[16];
  const unsigned day = static_cast<unsigned>(d.day()), mon = static_cast<unsigned>(d.month());
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04d", dateOrder == "MDY" ? mon : day,
                dateOrder == "MDY" ? day : mon, static_cast<int>(d.year()));
  return buf;
}

ReportOptionsModel::ReportOptionsModel(AppState& state, Ui& ui, std::vector<bool>& selection)
    : state_(state), ui_(ui), selection_(selection) {}

void ReportOptionsModel::open() {
  const std::string& code = state_.ReportCode;
  const Settings& s = state_.settings;
  helpContext = code == "TRD" ? 30 : code == "BGT" ? 40 : code == "CONS" ? 50 : 0;
  if (code == "CONS") state_.Consolidate = true;
  Consolidate = state_.Consolidate;
  ChkCons = Consolidate;

  CmbYearItems = {std::to_string(s.CurrentYear + 1), std::to_string(s.CurrentYear)};
  // Keeps the saved year only if it is one of the two offered; with CurrentYear 2024 the items are
  // "2025" and "2024", and a saved "2022" falls back to "2024".
  CmbYear = s.SavedYear == CmbYearItems[0] || s.SavedYear == CmbYearItems[1]
                ? s.SavedYear
                : std::to_string(s.CurrentYear);

  auto range = [](const std::string& r) {
    // First six characters, then the last six: "AAAAAABBBBBB" gives "AAAAAA  to  BBBBBB"; a text
    // shorter than six appears on both sides.
    return r.substr(0, 6) + "  to  " + (r.size() >= 6 ? r.substr(r.size() - 6) : r);
  };
  LblFood = range(s.AcFoodFromTo);
  LblWages = range(s.AcWagesFromTo);
  LblPDFile = s.OVKPDFile;
  LblBgtFile = s.BudgetFile;
  ChkNewPage = s.NewPageFlag != 0;

  LstPeriods.fill(false);
  choosePeriodOption(PeriodOption::YearToDate);
  // A consolidated report starts with period 12 ticked.
  if (code == "CONS") LstPeriods[11] = true;
  combinedVisible = code == "BGT";

  frmActBgtEnabled = optActEnabled = optBgtEnabled = false;
  if (s.SavedRange == "CMB" && code == "BGT")
    choosePeriodOption(PeriodOption::Combined);
  else if (s.SavedRange == "YTD")
    choosePeriodOption(PeriodOption::YearToDate);
  else
    choosePeriodOption(PeriodOption::Single);
  // Only the trading report offers the budget columns.
  frmActBgtEnabled = optActEnabled = optBgtEnabled = false;
  if (code == "TRD") {
    frmActBgtEnabled = optActEnabled = optBgtEnabled = true;
    actualPlusBudget = s.SavedFormat == "AB";
  }
}

void ReportOptionsModel::all() {
  for (auto& e : LstGroup) e.selected = true;
}

void ReportOptionsModel::none() {
  for (auto& e : LstGroup) e.selected = false;
}

void ReportOptionsModel::choosePeriodOption(PeriodOption option) {
  periodOption = option;
  if (option == PeriodOption::Single) frmActBgtEnabled = optActEnabled = optBgtEnabled = false;
  if (option == PeriodOption::YearToDate) frmActBgtEnabled = optActEnabled = optBgtEnabled = true;
}

void ReportOptionsModel::budgetFileClick() {
  Settings& s = state_.settings;
  if (ChooseExistingFile(state_, ui_, s.BudgetPath, s.BudgetFile, "EXCEL"))
    LblBgtFile = s.BudgetFile;
  WriteSettings(state_, ui_);  // a cancelled choice writes the settings too
}

void ReportOptionsModel::periodFileClick() {
  Settings& s = state_.settings;
  if (ChooseExistingFile(state_, ui_, s.OVKPDPath, s.OVKPDFile, "EXCEL")) LblPDFile = s.OVKPDFile;
  WriteSettings(state_, ui_);  // a cancelled choice writes the settings too
}

bool ReportOptionsModel::exit() {
  Settings& s = state_.settings;
  OptionsOkay = true;

  bool any = false;
  for (const auto& e : LstGroup) {
    if (!e.selected) continue;
    any = true;
    if (e.jobIndex >= 0) {
      // Grows the selection vector, filling with false, so any non-negative job index can be set.
      if (static_cast<size_t>(e.jobIndex) >= selection_.size())
        selection_.resize(static_cast<size_t>(e.jobIndex) + 1, false);
      selection_[static_cast<size_t>(e.jobIndex)] = true;
    }
  }
  if (!any) {
    ui_.message(kSelectEntryText, {}, Buttons::Ok, Icon::Information);
    return false;
  }

  // A ticked box is stored as -1, an unticked one as 0.
  s.NewPageFlag = ChkNewPage ? -1 : 0;
  Consolidate = ChkCons;
  state_.Consolidate = Consolidate;
  ChosenYear = CmbYear;

  const double year = LeadingNumber(ChosenYear);
  // The year must be a whole number from 1601 to 9998; "2024.5" fails the whole-number test.
  if (year < 1601 || year > 9998 || year != static_cast<int>(year)) {
    ui_.message(kChooseYearText, {}, Buttons::Ok, Icon::Information);
    return false;
  }
  YearStartDay = YearStart(static_cast<int>(year), s.FirstMonth);
  YearEndDay = YearEnd(static_cast<int>(year), s.FirstMonth);
  YearStartDate = DateText(YearStartDay, state_.DateOrder);
  YearEndDate = DateText(YearEndDay, state_.DateOrder);
  RangeStartDate = YearStartDate;
  RangeEndDate = YearEndDate;

  // The period file's name must contain the chosen year's text.
  if (s.OVKPDFile.find(ChosenYear) == std::string::npos) {
    ui_.message(PeriodFileYearText(), kPeriodFileTitle);
    return false;
  }

  HighestPeriod = 0;
  // Scans down from 12 so HighestPeriod is the highest ticked period.
  for (int n = 12; n >= 1; --n)
    if (LstPeriods[static_cast<size_t>(n - 1)]) {
      HighestPeriod = n;
      break;
    }
  if (HighestPeriod == 0) {
    ui_.message(kSelectPeriodText, {}, Buttons::Ok, Icon::Information);
    return false;
  }

  PeriodSelected.fill(false);
  // With periods 3 and 7 ticked, year to date selects periods 1 to 7; the other options select
  // period 7 only.
  if (periodOption == PeriodOption::YearToDate) {
    PeriodRange = "YTD";
    for (int n = 1; n <= HighestPeriod; ++n) PeriodSelected[static_cast<size_t>(n - 1)] = true;
  } else {
    // Combined is kept only for the budget report; any other choice that is not year to date
    // becomes "MTH".
    PeriodRange =
        periodOption == PeriodOption::Combined && state_.ReportCode == "BGT" ? "CMB" : "MTH";
    PeriodSelected[static_cast<size_t>(HighestPeriod - 1)] = true;
  }

  if (state_.ReportCode == "TRD") {
    ReportFormat = actualPlusBudget ? "AB" : "AO";
    s.SavedFormat = ReportFormat;
  }
  // The settings change only once every check has passed.
  s.SavedRange = PeriodRange;
  s.SavedYear = CmbYear;
  accepted = true;
  return true;
}

void ReportOptionsModel::cancel() {
  OptionsOkay = false;
  accepted = false;
}

}  // namespace tallis
