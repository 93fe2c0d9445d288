/*
 * Reads a budget workbook into one BudgetRow per account row of a ticked job, walking every sheet
 * in order. On each sheet, rows before a row holding all twelve period headings only fix the
 * heading columns and note whether a ticked job's rows appear. After that row, a row whose first
 * cell is a job number switches the current job, and an account row under a ticked job yields
 * twelve amounts. Cells that cannot be read are gathered and reported together, and a progress
 * window follows the sheets. Any failure shows one message and returns no rows; ticked jobs
 * without rows only draw a warning.
 */
#include "workbook/budget_file.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/ui.h"
#include "data/job_list.h"
#include "data/open_connection.h"
#include "engine/accounts.h"
#include "platform/file_routines.h"
#include "platform/numeric_text.h"
#include "workbook/budget_amount.h"
#include "workbook/period_file.h"
#include "workbook/workbook_reader.h"
#include "workbook/workbook_writer.h"

namespace tallis {
namespace {

// Each row comes as this many cells, so headings and amounts are read only from the first twenty
// columns.
constexpr int kColumnsRead = 20;

// Six characters with a dash second, as in "4-1000"; the other characters are not checked here.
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
  if (upper.size() < 2 || upper[0] != 'P') return 0;
  // The rest must equal the number exactly: "p7" gives 7, while "P07" and "P13" give 0.
  for (int k = 1; k <= 12; ++k)
    if (upper.compare(1, std::string::npos, std::to_string(k)) == 0) return k;
  return 0;
}

std::string CellPlace(const std::string& sheet, int column, long long row) {
  return "Sheet '" + sheet + "', cell " + CellName(row, column);
}

// Budget cells whose value could not be taken, gathered so that one message names them all.
class UnreadableCells {
 public:
  void add(const std::string& place, const std::string& why) {
    // Every cell is counted, but only the first twenty are listed, each on its own line.
    if (++count_ <= kListed) list_ += "\r\n" + place + ": " + why;
  }
  bool empty() const { return count_ == 0; }
  std::string text(const std::string& file) const {
    std::string text = kErrorOccurredText + ("the budget workbook " + file) +
                       " holds values that cannot be read as amounts; nothing was reported." +
                       list_;
    // With 25 cells added, twenty are listed and the text ends with "... and 5 more".
    if (count_ > kListed) text += "\r\n... and " + std::to_string(count_ - kListed) + " more";
    return text;
  }

 private:
  static constexpr int kListed = 20;
  int count_ = 0;
  std::string list_;
};

std::string Quoted(const std::string& text) {
  // Texts longer than 40 characters are cut to their first 40 and marked with "...".
  return "\"" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "\"";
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
  // True when no byte is above '9', so digits and the dash pass while letters fail; an empty text
  // passes.
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return static_cast<unsigned char>(c) > '9'; });
}

std::string NoBudgetRowsText(const std::string& file, const std::vector<std::string>& jobs) {
  std::string list;
  for (const auto& job : jobs) list += (list.empty() ? "" : ", ") + job;
  return "The Budget file " + file + " holds no budget rows for " + list +
         ".\r\n\r\nTheir budgets are reported as 0.";
}

std::string BudgetsBeyondRangeText(const std::string& file, const AccountList& accounts,
                                   const std::vector<const BudgetRow*>& rows) {
  UnreadableCells list;
  for (const BudgetRow* row : rows)
    list.add(row->where, "the budget of " + accounts.at(row->account).Number +
                             " added up beyond the largest amount that can be reported");
  return list.text(file);
}

std::optional<std::vector<BudgetRow>> ReadBudgetFile(Ui& ui, const BudgetFileRequest& request) {
  // The folder is joined to the file with no separator added, so it must end with one.
  const std::string path = request.folder + request.file;
  if (!FileReadable(path)) {
    ui.message(BudgetFileMissingText(request.file), kFileNotFoundTitle);
    return std::nullopt;
  }
  std::vector<BudgetRow> rows;
  const auto& selected = request.SelectedJobNumbers;
  const bool yearToDate = request.range == PeriodRange::YearToDate;
  // Periods whose amounts go into the report.
  auto periodUsed = [&](int period) {
    // Outside ReportedRange every period counts. Otherwise, with HighestPeriod 5, year to date
    // uses periods 1 to 5 and any other range uses period 5 only.
    if (request.sums != BudgetSums::ReportedRange) return true;
    return period <= request.HighestPeriod && (yearToDate || period == request.HighestPeriod);
  };
  std::vector<std::string> jobsWithRows;
  UnreadableCells unreadable;
  bool progressShown = false;
  bool anyHeadings = false;
  // Sheets that hold rows of a ticked job but not the period headings, each with its first job.
  std::vector<std::pair<std::string, std::string>> withoutHeadings;
  try {
    auto workbook = OpenWorkbook(path);
    const int sheetCount = workbook->sheetCount();
    ui.progressRange(0, sheetCount);
    ui.progressCaption(std::string(kReadingBudgetCaption) + "Sheet 0");
    ui.progressShow();
    // Once the window is shown, every return below hides it first.
    progressShown = true;

    // Columns are 1-based, with 0 meaning no heading seen; every P cell met before a sheet's full
    // heading row overwrites its period's column.
    std::array<int, 12> periodColumn{};  // kept from sheet to sheet
    bool jobFound = false;
    std::string jobNumber;
    int jobIndex = 0;
    // Sheets are numbered from 1, and the loop ends after sheet number sheetCount.
    for (int sheet = 1;; ++sheet) {
      ui.progressCaption(std::string(kReadingBudgetCaption) + "Sheet " + std::to_string(sheet));
      ui.progressValue(sheet);
      bool headingsFound = false;
      std::string tickedJob;  // of a row met before any heading row of the sheet
      // The job rows above the headings are not read as such; they only tell whose rows follow.
      std::string scanJob = jobFound ? jobNumber : std::string();
      const std::string sheetName = workbook->sheetName(sheet);
      workbook->readSheet(
          sheet, kColumnsRead, [&](long long row, const std::vector<std::string>& cells) {
            int headingCount = 0;
            if (!headingsFound) {
              for (int c = 0; c < kColumnsRead; ++c) {
                if (int k = PeriodCode(cells[static_cast<size_t>(c)])) {
                  periodColumn[static_cast<size_t>(k - 1)] = c + 1;
                  ++headingCount;
                }
              }
              // Only a row holding all twelve headings starts the data; this row and those above
              // it are never read as amounts.
              if (headingCount == 12) headingsFound = true;
              // A row that would add to a ticked job's budget were the headings there.
              const std::string first = TrimRight(cells[0]);
              // Only the first such row is noted: an account row counts when the current scanned
              // job is ticked and the account exists, and a job row changes the scanned job.
              if (tickedJob.empty() && headingCount == 0 && !first.empty()) {
                if (IsAccountForm(first)) {
                  if (!scanJob.empty() && request.accounts.FindAccount(first)) tickedJob = scanJob;
                } else if (request.jobs.FindJob(first) != 0) {
                  const bool ticked =
                      std::find(selected.begin(), selected.end(), first) != selected.end();
                  scanJob = ticked ? first : std::string();
                  if (ticked) tickedJob = first;
                }
              }
              return true;
            }
            std::string text = cells[0];
            if (text.empty()) return true;
            // A five-character text that is no job number, case ignored, gets a dash after its
            // first character: "41000" becomes "4-1000".
            if (!IsAccountForm(text) && text.size() == 5 &&
                !request.jobs.hasNumberIgnoringCase(text))
              text = text.substr(0, 1) + "-" + text.substr(1);
            if (IsAccountForm(text)) {
              if (!IsAccountNumber(text) || !jobFound) return true;
              const int account = request.accounts.FindAccount(text);
              if (account == 0) return true;
              std::array<Money, 12> amounts{};
              bool readable = true;
              for (int k = 1; k <= 12; ++k) {
                const int column = periodColumn[static_cast<size_t>(k - 1)];
                // A period without a column, or outside the report, keeps its value-initialised
                // amount.
                if (column <= 0 || !periodUsed(k)) continue;
                const std::string& cell = cells[static_cast<size_t>(column - 1)];
                const BudgetAmount read = ReadBudgetAmount(cell);
                std::string why;
                // A formula without a held value is named as such even when its text would read as
                // an amount.
                if (workbook->valueUnknown(column))
                  why = "a formula whose value the workbook does not hold";
                else if (read.status == AmountStatus::Unreadable)
                  why = Quoted(cell) + " is not an amount";
                else if (read.status == AmountStatus::OutOfRange)
                  why = Quoted(cell) + " is beyond the largest amount that can be reported";
                if (!why.empty()) {
                  unreadable.add(CellPlace(sheetName, column, row), why);
                  readable = false;
                }
                amounts[static_cast<size_t>(k - 1)] = read.amount;
              }
              // One bad cell drops the whole row, and the whole read fails later.
              if (!readable) return true;
              rows.push_back({jobIndex, account, amounts, CellPlace(sheetName, 1, row)});
              if (std::find(jobsWithRows.begin(), jobsWithRows.end(), jobNumber) ==
                  jobsWithRows.end())
                jobsWithRows.push_back(jobNumber);
              return true;
            }
            // A job row: a job that is not ticked has its rows skipped.
            jobNumber = TrimRight(text);
            jobIndex = request.jobs.FindJob(jobNumber);
            jobFound = jobIndex != 0 &&
                       std::find(selected.begin(), selected.end(), jobNumber) != selected.end();
            return true;
          });
      // Every sheet is read: a job's budget is the sum of all its rows, whichever jobs are
      // ticked. A sheet with neither headings nor a ticked job's rows (notes) is passed over.
      anyHeadings = anyHeadings || headingsFound;
      if (!headingsFound && !tickedJob.empty()) withoutHeadings.emplace_back(sheetName, tickedJob);
      if (sheet >= sheetCount) break;
    }
  } catch (const std::exception& e) {
    if (progressShown) ui.progressHide();
    ui.message(std::string(kErrorOccurredText) + e.what(), kErrorMessageTitle);
    return std::nullopt;
  }
  if (progressShown) ui.progressHide();
  if (!unreadable.empty()) {
    ui.message(unreadable.text(request.file), kErrorMessageTitle);
    return std::nullopt;
  }
  // Fails when no sheet held the headings, or when any sheet held a ticked job's rows without
  // them; each such sheet is named.
  if (!anyHeadings || !withoutHeadings.empty()) {
    std::string text = BudgetFileInvalidText();
    for (const auto& [sheet, job] : withoutHeadings)
      text += "\r\nSheet '" + sheet + "' holds budget rows of job " + job +
              " but not the headings P1 to P12.";
    ui.message(text, kBudgetFileInvalidTitle);
    return std::nullopt;
  }
  std::vector<std::string> withoutRows;
  for (const auto& job : selected)
    if (std::find(jobsWithRows.begin(), jobsWithRows.end(), job) == jobsWithRows.end())
      withoutRows.push_back(job);
  // Ticked jobs without rows only draw a warning; the rows read are still returned.
  if (!withoutRows.empty())
    ui.message(NoBudgetRowsText(request.file, withoutRows), kBudgetFileInvalidTitle, Buttons::Ok,
               Icon::Exclamation);
  return rows;
}

}  // namespace tallis
