#pragma once
// Posting streamed journal rows onto report lines: what a row needs is looked up once per run in
// flat tables, so a row costs array reads and, for a line met before, no hashing at all.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/kept_transactions.h"
#include "engine/posting.h"
#include "engine/report_lines.h"
#include "engine/transactions.h"

namespace tallis {

class AccountList;
class JobList;
class RowView;

// The columns of JournalSql.
enum JournalColumn : int {
  kJournalRecordID,
  kJournalDate,
  kJournalAccount,
  kJournalJob,
  kJournalAmount
};

// What every poster of one read shares, read-only: accounts and ticked jobs by ID, the sign of
// each account, the period of each date key between the read's first and last day.
class JournalTables {
 public:
  JournalTables(const AccountList& accounts, const JobList& jobs,
                const std::vector<bool>& jobSelected, const PeriodCalendar& calendar, int firstKey,
                int lastKey);

  int accountOf(std::int64_t id) const;
  // The job's index when it is ticked, else 0.
  int selectedJobOf(std::int64_t id) const;
  int positionOf(int dateKey) const;
  bool isIncome(int account) const { return income_[static_cast<size_t>(account)] != 0; }

  const AccountList& accounts;
  const JobList& jobs;

 private:
  const std::vector<bool>& jobSelected_;
  const PeriodCalendar& calendar_;
  std::vector<std::int32_t> accountByID_, jobByID_;
  std::vector<char> income_;
  int firstKey_;
  std::vector<std::int8_t> positionByKey_;
};

// Where a row was met: the piece of a read in pieces, and the row within it.
struct ScanPlace {
  int piece = 0;
  long long row = 0;
  auto operator<=>(const ScanPlace&) const = default;
};

// A record whose date cannot be read, kept by record so that such records are listed in order
// however they were found.
struct DateProblem {
  std::int64_t record;
  std::string text;
};

// Posts rows onto one table of lines, or, for a read in pieces, keeps its sums by account and job
// until PostInReadingOrder; one poster per thread. A record of a listed account and a ticked job
// whose date or amount cannot be read is a problem; after the first problem nothing more is
// posted, but the rows are still looked through for more.
class JournalPoster {
 public:
  JournalPoster(const JournalTables& tables, ReportLines& lines, PostingSlot slot,
                bool postNothing);
  JournalPoster(const JournalTables& tables, PostingSlot slot, bool postNothing);
  // The rows from now on are of this piece of the read, in order.
  void beginPiece(int piece) {
    at_.piece = piece;
    at_.row = 0;
  }
  // False once a total went out of range: the rows after it are not taken, and its scan ends
  // there.
  bool take(const RowView& row);
  // Puts what was posted onto the lines; once, when the rows have ended.
  void finish() {
    if (lines_) sums_.writeBack(*lines_);
  }
  // Keeps the records it posts into the positions `into` names; their rows go there with
  // keptInto once the read is known to stand.
  void keepTransactions(const KeptTransactions& into) {
    keeping_ = &into;
    keeper_.emplace(into);
  }
  void keptInto(KeptTransactions& into);
  // Unreadable dates; then the other problems in the order met.
  const std::vector<DateProblem>& dateProblems() const { return dateProblems_; }
  const std::vector<std::string>& problems() const { return problems_; }
  bool overflowed() const { return overflowed_; }

 private:
  friend void PostInReadingOrder(ReportLines&, const std::vector<const JournalPoster*>&);
  struct FirstPosting {
    ScanPlace at;
    int account, job;
  };
  int placeOf(int account, int job);
  const JournalTables& tables_;
  ReportLines* lines_;
  PostingSums sums_;
  size_t jobStride_;
  std::vector<int> placeByPair_;  // (account, job) to its place in sums_ + 1, 0 before the first
  std::vector<FirstPosting> firstPostings_;  // by place, when posting apart from lines
  std::vector<DateProblem> dateProblems_;
  std::vector<std::string> problems_;
  ScanPlace at_;
  const KeptTransactions* keeping_ = nullptr;
  std::optional<TransactionKeeper> keeper_;
  bool postNothing_;
  bool overflowed_ = false;
};

// Adds the sums of posters that read the pieces of one read apart onto `lines`, making the lines
// it lacks in the order one poster reading the pieces in turn would have made them. Throws
// MoneyOverflow, with the lines' figures left as they were.
void PostInReadingOrder(ReportLines& lines, const std::vector<const JournalPoster*>& posters);

}  // namespace tallis
