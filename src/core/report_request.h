#pragma once
// What a report runs from. The Report Options and report-name dialogs produce it in the program;
// the headless runner builds it from its options. Both go through the same checks.
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "platform/date.h"

namespace tallis {

class Ui;

enum class ReportKind { Trading, Budget, Consolidated };
enum class PeriodRange { YearToDate, Month, Combined };
enum class TradingFormat { ActualOnly, ActualPlusBudget };

// Where a report is written, settled before it runs: by the file dialog in the program, by the
// options on the command line.
enum class OutputKind { Workbook, Pdf };  // the workbook, or a PDF of its printed pages
enum class WhenFileExists { Ask, Replace, Keep };
struct OutputTarget {
  std::string folder;  // as the settings keep it, ending in a separator
  std::string name;    // with its extension
  OutputKind kind = OutputKind::Workbook;
  WhenFileExists existing = WhenFileExists::Ask;
  bool withTransactions = false;  // a workbook with the records behind its figures
  std::string path() const { return folder + name; }
};

struct ReportRequest {
  ReportKind kind = ReportKind::Trading;
  std::vector<std::string> jobNumbers;  // the ticked jobs, in job-table order
  int year = 0;                         // the financial year, named after the year it ends in
  Date yearStart{}, yearEnd{};
  std::array<bool, 12> periods{};  // ticked periods 1..12 at 0..11
  int highestPeriod = 0;
  PeriodRange range = PeriodRange::YearToDate;
  TradingFormat format = TradingFormat::ActualOnly;
  bool consolidate = false;
  bool newPages = false;
  std::string name;   // the title of a consolidated report
  std::string title;  // a title given for a report of separate sites; "" for the report's own
  OutputTarget output;
};

// Whether the report asks for its name: a consolidated trading report does, the consolidated
// budget report always; the budget report takes the name last entered.
bool AsksForReportName(const ReportRequest& request);

// The help topic of a report's dialogs.
int HelpContextOf(ReportKind kind);

inline constexpr const char* kSelectEntryText = "Please select an entry or Cancel";
inline constexpr const char* kSelectPeriodText = "Please select a Period number or Cancel";
inline constexpr const char* kPeriodFileTitle = "Period File";
inline constexpr const char* kChooseYearText = "Please choose a financial year or Cancel";
std::string PeriodFileYearText();

// What the Report Options dialog shows before its checks run.
struct ReportChoices {
  std::vector<std::string> jobNumbers;
  std::string yearText;
  std::vector<std::string> yearItems;  // the years offered
  std::array<bool, 12> periods{};
  PeriodRange option = PeriodRange::YearToDate;
  bool actualPlusBudget = false;
  bool consolidate = false;
  bool newPages = false;
};

// The first and last day of financial year `year` (the year it ends in) starting in firstMonth.
// A year starting in January runs from 1 January to 31 December of that year.
Date YearStart(int year, int firstMonth);
Date YearEnd(int year, int firstMonth);

enum class ChoiceProblem { NoJob, NoYear, PeriodFileYear, NoPeriod };

// The dialog's checks, in the order the user meets them: the request, or the first problem. The
// period workbook's name must hold the year; the year starts in firstMonth.
std::variant<ReportRequest, ChoiceProblem> CheckChoices(ReportKind kind,
                                                        const ReportChoices& choices,
                                                        const std::string& periodFileName,
                                                        int firstMonth);

// Tells the user about a problem with the exact text of the dialog.
void ShowChoiceProblem(Ui& ui, ChoiceProblem problem);

}  // namespace tallis
