#include "sources/budget_file.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/job_list.h"
#include "data/query.h"
#include "engine/accounts.h"
#include "platform/file_routines.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "sources/budget_amount.h"
#include "sources/period_file.h"
#include "xlsx/workbook_reader.h"
#include "xlsx/workbook_writer.h"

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
  if (upper.size() < 2 || upper[0] != 'P') return 0;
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
    if (++count_ <= kListed) list_ += "\r\n" + place + ": " + why;
  }
  bool empty() const { return count_ == 0; }
  std::string text(const std::string& file) const {
    std::string text = kErrorOccurredText + ("the budget workbook " + file) +
                       " holds values that cannot be read as amounts; nothing was reported." +
                       list_;
    if (count_ > kListed) text += "\r\n... and " + std::to_string(count_ - kListed) + " more";
    return text;
  }

 private:
  static constexpr int kListed = 20;
  int count_ = 0;
  std::string list_;
};

std::string Quoted(const std::string& text) {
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

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// One pass over the budget workbook's sheets: the rows of the ticked jobs, and what makes the file
// invalid or unreadable.
class BudgetFileScan {
 public:
  explicit BudgetFileScan(const BudgetFileRequest& request) : request_(request) {}

  Status readSheet(WorkbookReader& workbook, int sheet) {
    headingsFound_ = false;
    tickedJob_.clear();
    // The job rows above the headings are not read as such; they only tell whose rows follow.
    scanJob_ = jobFound_ ? jobNumber_ : std::string();
    sheetName_ = workbook.sheetName(sheet);
    const auto read = workbook.readSheet(sheet, kColumnsRead,
                                         [&](long long row, const std::vector<std::string>& cells) {
                                           if (!headingsFound_)
                                             beforeHeadings(cells);
                                           else
                                             afterHeadings(workbook, row, cells);
                                           return true;
                                         });
    if (!read) return read.failure();
    // Every sheet is read: a job's budget is the sum of all its rows, whichever jobs are
    // ticked. A sheet with neither headings nor a ticked job's rows (notes) is passed over.
    anyHeadings_ = anyHeadings_ || headingsFound_;
    if (!headingsFound_ && !tickedJob_.empty())
      withoutHeadings_.emplace_back(sheetName_, tickedJob_);
    return Done{};
  }

  // Why the file cannot be used; done when it can.
  Status refusal() const {
    const FaultPlace where{request_.workbook.path(), {}, {}, {}, {}};
    if (!unreadable_.empty()) {
      Failure failure(unreadable_.text(request_.workbook.name), where);
      failure.title = kErrorMessageTitle;
      return failure;
    }
    if (!anyHeadings_ || !withoutHeadings_.empty()) {
      std::string text = BudgetFileInvalidText();
      for (const auto& [sheet, job] : withoutHeadings_)
        text += "\r\nSheet '" + sheet + "' holds budget rows of job " + job +
                " but not the headings P1 to P12.";
      Failure failure(text, where);
      if (!withoutHeadings_.empty()) failure.where.sheet = withoutHeadings_.front().first;
      failure.title = kBudgetFileInvalidTitle;
      return failure;
    }
    return Done{};
  }

  std::vector<std::string> tickedWithoutRows() const {
    std::vector<std::string> withoutRows;
    for (const auto& job : request_.SelectedJobNumbers)
      if (!Contains(jobsWithRows_, job)) withoutRows.push_back(job);
    return withoutRows;
  }

  std::vector<BudgetRow> rows;

 private:
  // Periods whose amounts go into the report.
  bool periodUsed(int period) const { return request_.used[static_cast<size_t>(period - 1)]; }

  bool ticked(const std::string& job) const { return Contains(request_.SelectedJobNumbers, job); }

  // Looks for the period headings, and notes a ticked job's row that would count were they there.
  void beforeHeadings(const std::vector<std::string>& cells) {
    int headingCount = 0;
    for (int c = 0; c < kColumnsRead; ++c) {
      if (int k = PeriodCode(cells[static_cast<size_t>(c)])) {
        periodColumn_[static_cast<size_t>(k - 1)] = c + 1;
        ++headingCount;
      }
    }
    if (headingCount == 12) headingsFound_ = true;
    const std::string first = TrimRight(cells[0]);
    if (!tickedJob_.empty() || headingCount != 0 || first.empty()) return;
    if (IsAccountForm(first)) {
      if (!scanJob_.empty() && request_.accounts.findAccount(first)) tickedJob_ = scanJob_;
    } else if (request_.jobs.findJob(first) != 0) {
      scanJob_ = ticked(first) ? first : std::string();
      if (ticked(first)) tickedJob_ = first;
    }
  }

  void afterHeadings(const WorkbookReader& workbook, long long row,
                     const std::vector<std::string>& cells) {
    std::string text = cells[0];
    if (text.empty()) return;
    if (!IsAccountForm(text) && text.size() == 5 && !request_.jobs.hasNumberIgnoringCase(text))
      text = text.substr(0, 1) + "-" + text.substr(1);
    if (!IsAccountForm(text)) {
      // A job row: a job that is not ticked has its rows skipped.
      jobNumber_ = TrimRight(text);
      jobIndex_ = request_.jobs.findJob(jobNumber_);
      jobFound_ = jobIndex_ != 0 && ticked(jobNumber_);
      return;
    }
    if (!IsAccountNumber(text) || !jobFound_) return;
    const int account = request_.accounts.findAccount(text);
    if (account == 0) return;
    std::array<Money, 12> amounts{};
    if (!readAmounts(workbook, row, cells, amounts)) return;
    rows.push_back({jobIndex_, account, amounts, CellPlace(sheetName_, 1, row)});
    if (!Contains(jobsWithRows_, jobNumber_)) jobsWithRows_.push_back(jobNumber_);
  }

  // The amounts of the periods used; false, with each cell that cannot be read noted, when any
  // cannot.
  bool readAmounts(const WorkbookReader& workbook, long long row,
                   const std::vector<std::string>& cells, std::array<Money, 12>& amounts) {
    bool readable = true;
    for (int k = 1; k <= 12; ++k) {
      const int column = periodColumn_[static_cast<size_t>(k - 1)];
      if (column <= 0 || !periodUsed(k)) continue;
      const std::string& cell = cells[static_cast<size_t>(column - 1)];
      const BudgetAmount read = ReadBudgetAmount(cell);
      std::string why;
      if (workbook.valueUnknown(column))
        why = "a formula whose value the workbook does not hold";
      else if (read.status == AmountStatus::Unreadable)
        why = Quoted(cell) + " is not an amount";
      else if (read.status == AmountStatus::OutOfRange)
        why = Quoted(cell) + " is beyond the largest amount that can be reported";
      if (!why.empty()) {
        unreadable_.add(CellPlace(sheetName_, column, row), why);
        readable = false;
      }
      amounts[static_cast<size_t>(k - 1)] = read.amount;
    }
    return readable;
  }

  const BudgetFileRequest& request_;
  std::array<int, 12> periodColumn_{};  // kept from sheet to sheet
  bool jobFound_ = false;
  std::string jobNumber_;
  int jobIndex_ = 0;
  std::string sheetName_;
  bool headingsFound_ = false;
  std::string tickedJob_;  // of a row met before any heading row of the sheet
  std::string scanJob_;
  bool anyHeadings_ = false;
  // Sheets that hold rows of a ticked job but not the period headings, each with its first job.
  std::vector<std::pair<std::string, std::string>> withoutHeadings_;
  std::vector<std::string> jobsWithRows_;
  UnreadableCells unreadable_;
};

}  // namespace

Result<BudgetFileRows> ReadBudgetFile(const BudgetFileRequest& request,
                                      const ReadProgress& progress) {
  const std::string path = request.workbook.path();
  if (!FileReadable(path)) {
    Failure failure(BudgetFileMissingText(request.workbook.name), FaultPlace{path, {}, {}, {}, {}});
    failure.title = kFileNotFoundTitle;
    return failure;
  }
  BudgetFileScan scan(request);
  // The reader's own words after the program's, as the user was always told them.
  auto unreadable = [&](const Failure& failure) {
    progress.hide();
    Failure told(std::string(kErrorOccurredText) + failure.text, FaultPlace{path, {}, {}, {}, {}});
    told.where.sheet = failure.where.sheet;
    told.title = kErrorMessageTitle;
    return told;
  };
  auto workbook = OpenWorkbook(PathFromUtf8(path));
  if (!workbook) return unreadable(workbook.failure());
  const int sheetCount = (*workbook)->sheetCount();
  progress.setCaption(std::string(kReadingBudgetCaption) + "Sheet 0");
  progress.show(sheetCount);
  for (int sheet = 1;; ++sheet) {
    progress.setCaption(std::string(kReadingBudgetCaption) + "Sheet " + std::to_string(sheet));
    progress.at(sheet);
    if (const Status read = scan.readSheet(**workbook, sheet); !read)
      return unreadable(read.failure());
    if (sheet >= sheetCount) break;
  }
  progress.hide();
  if (const Status refused = scan.refusal(); !refused) return refused.failure();
  BudgetFileRows read;
  if (const auto withoutRows = scan.tickedWithoutRows(); !withoutRows.empty())
    read.warning = NoBudgetRowsText(request.workbook.name, withoutRows);
  read.rows = std::move(scan.rows);
  return read;
}

}  // namespace tallis
