#pragma once
// The Report Options dialog's state and rules; its window is a thin view over this model.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/record_set.h"

namespace tallis {

struct AppState;
class Ui;

inline constexpr const char* kSelectEntryText = "Please select an entry or Cancel";
inline constexpr const char* kSelectPeriodText = "Please select a Period number or Cancel";
inline constexpr const char* kPeriodFileTitle = "Period File";
inline constexpr const char* kChooseYearText = "Please choose a financial year or Cancel";
std::string PeriodFileYearText();

enum class PeriodOption { Single, YearToDate, Combined };

// The first and last day of financial year `year` (the year it ends in) starting in firstMonth.
// A year starting in January runs from 1 January to 31 December of that year.
Date YearStart(int year, int firstMonth);
Date YearEnd(int year, int firstMonth);

// A date as the user's date order writes it: dd/mm/yyyy ("DMY") or mm/dd/yyyy ("MDY").
std::string DateText(Date date, const std::string& dateOrder);

class ReportOptionsModel {
 public:
  struct JobEntry {
    std::string text;
    int jobIndex = 0;
    bool selected = false;
    std::string number;  // the job number the entry stands for
  };

  // `selection` is the job-selection array the report named by CurrentArray; it is indexed by
  // job index and only ever set to true here.
  ReportOptionsModel(AppState& state, Ui& ui, std::vector<bool>& selection);

  // Filled by the report before showing.
  std::string CurrentArray;
  std::vector<JobEntry> LstGroup;

  // Applies the opening rules for the report code.
  void open();

  // Controls.
  int helpContext = 0;
  bool ChkNewPage = false;
  bool ChkCons = false;
  std::vector<std::string> CmbYearItems;
  std::string CmbYear;
  std::string LblFood, LblWages, LblPDFile, LblBgtFile;
  std::array<bool, 12> LstPeriods{};
  PeriodOption periodOption = PeriodOption::YearToDate;
  bool combinedVisible = false;
  bool frmActBgtEnabled = false, optActEnabled = false, optBgtEnabled = false;
  bool actualPlusBudget = false;  // OptBgt chosen, else OptAct

  void all();
  void none();
  void choosePeriodOption(PeriodOption option);
  void budgetFileClick();
  void periodFileClick();
  // True when every check passed and the dialog closes.
  bool exit();
  void cancel();

  // Results. `accepted` tells that the dialog closed through a successful "Exit".
  bool OptionsOkay = false;
  bool accepted = false;
  std::string ChosenYear;
  bool Consolidate = false;
  int HighestPeriod = 0;
  std::string PeriodRange;
  std::string ReportFormat;
  std::array<bool, 12> PeriodSelected{};
  Date YearStartDay{}, YearEndDay{};
  std::string YearStartDate, YearEndDate, RangeStartDate, RangeEndDate;

 private:
  AppState& state_;
  Ui& ui_;
  std::vector<bool>& selection_;
};

}  // namespace tallis
