#include "workbook/budget_file.h"

#include <algorithm>
#include <array>

#include "core/app_state.h"
#include "core/ui.h"
#include "data/job_list.h"
#include "data/open_connection.h"
#include "engine/accounts.h"
#include "engine/report_lines.h"
#include "platform/file_routines.h"
#include "platform/numeric_text.h"
#include "workbook/period_file.h"
#include "workbook/workbook_reader.h"

namespace tallis {
namespace {

constexpr int kColumnsRead = 20;

bool IsAccountForm(const std::string& text) {
  return text.size() == 6 && text[1] == '-';
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The period code of a heading cell ("P1".."P12", any case), or 0.
int PeriodCode(const std::string& text) {
  const std::string upper = UpperText(text);
  for (int k = 1; k <= 12; ++k)
    if (upper == "P" + std::to_string(k)) return k;
  return 0;
}

// The amount of a budget cell: its leading number, a "," between digits read as a thousands
// separator.
Money Amount(const std::string& text) {
  return Money::fromDouble(LeadingNumberWithThousands(text));
}

}  // namespace

std::string BudgetFileMissingText(const std::string& file) {
  return "The Budget file " + file + " does not exist.\r\n \r\n";
}

std::string BudgetFileInvalidText() {
  return "Invalid format for Job Budget file.\r\n\r\nColumn headings required: \r\n"
         "'Number'..'Name'.. 'Apr'..'May'..'Jun' ..etc \r\n";
}

bool IsAccountNumber(const std::string& text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return static_cast<unsigned char>(c) > '9'; });
}

bool ReadBudgetFile(AppState& state, Ui& ui, const BudgetFileRequest& request, ReportLines& lines) {
  const std::string path = state.settings.BudgetPath + state.settings.BudgetFile;
  bool failed = false;
  if (!FileExistsVar(path, failed)) {
    ui.message(BudgetFileMissingText(state.settings.BudgetFile), kFileNotFoundTitle);
    return false;
  }
  const int selectedCount = static_cast<int>(request.SelectedJobNumbers.size());
  bool progressShown = false;
  bool headingsFound = false;
  try {
    auto workbook = OpenWorkbook(path);
    const int sheetCount = workbook->sheetCount();
    ui.progressRange(0, sheetCount);
    ui.progressCaption(std::string(kReadingBudgetCaption) + "Sheet 0");
    ui.progressShow();
    progressShown = true;

    std::array<int, 12> periodColumn{};  // kept from sheet to sheet
    int jobsMet = 0;
    bool jobFound = false;
    std::string jobNumber;
    int jobIndex = 0;
    for (int sheet = 1;; ++sheet) {
      ui.progressCaption(std::string(kReadingBudgetCaption) + "Sheet " + std::to_string(sheet));
      ui.progressValue(sheet);
      headingsFound = false;
      workbook->readSheet(
          sheet, kColumnsRead, [&](long long, const std::vector<std::string>& cells) {
            int headingCount = 0;
            if (!headingsFound) {
              for (int c = 0; c < kColumnsRead; ++c) {
                if (int k = PeriodCode(cells[static_cast<size_t>(c)])) {
                  periodColumn[static_cast<size_t>(k - 1)] = c + 1;
                  ++headingCount;
                }
              }
              if (headingCount == 12) headingsFound = true;
              return true;
            }
            std::string text = cells[0];
            if (text.empty()) return true;
            if (!IsAccountForm(text) && text.size() == 5 &&
                !request.jobs.hasNumberIgnoringCase(text))
              text = text.substr(0, 1) + "-" + text.substr(1);
            if (IsAccountForm(text)) {
              if (!IsAccountNumber(text) || !jobFound) return true;
              const int account = request.accounts.FindAccount(text);
              if (account == 0) return true;
              std::array<Money, 12> amounts{};
              for (int k = 0; k < 12; ++k) {
                const int column = periodColumn[static_cast<size_t>(k)];
                if (column > 0)
                  amounts[static_cast<size_t>(k)] = Amount(cells[static_cast<size_t>(column - 1)]);
              }
              ReportLine& line = lines.at(lines.FindReportLine(account, text, jobNumber, jobIndex));
              if (request.sums == BudgetSums::ReportedRange) {
                Money sum;
                for (int i = 1; i <= request.HighestPeriod && i <= 12; ++i)
                  if (request.range == PeriodRange::YearToDate || i == request.HighestPeriod)
                    sum += amounts[static_cast<size_t>(i - 1)];
                line.Budget += sum;
              } else {
                for (size_t k = 0; k < 12; ++k) line.PeriodBudget[k] += amounts[k];
              }
              return true;
            }
            // A job row.
            jobNumber = TrimRight(text);
            jobFound = false;
            jobIndex = request.jobs.FindJob(jobNumber);
            if (jobIndex == 0) return true;
            jobFound = true;
            const auto& selected = request.SelectedJobNumbers;
            if (std::find(selected.begin(), selected.end(), jobNumber) == selected.end()) {
              jobFound = false;
              return false;  // a job that is not ticked ends this sheet
            }
            ++jobsMet;
            return true;
          });
      if (jobsMet == selectedCount || sheet >= sheetCount) break;
    }
  } catch (const std::exception& e) {
    if (progressShown) ui.progressHide();
    ui.message(std::string(kErrorOccurredText) + e.what(), kErrorMessageTitle);
    return false;
  }
  if (!headingsFound) ui.message(BudgetFileInvalidText(), kBudgetFileInvalidTitle);
  if (progressShown) ui.progressHide();
  return headingsFound;
}

}  // namespace tallis
