#pragma once
// Posting streamed journal rows onto report lines: what a row needs is looked up once per run in
// flat tables, so a row costs array reads and, for a line met before, no hashing at all.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/posting.h"
#include "engine/report_lines.h"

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

// Thrown by a poster after an amount took a total out of range: its scan ends there.
struct PostingStopped {};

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

// A record whose date cannot be read, kept by record so that such records are listed in order
// however they were found.
struct DateProblem {
  std::int64_t record;
  std::string text;
};

// Posts rows onto one table of lines; one poster per thread. A record of a listed account and a
// ticked job whose date or amount cannot be read is a problem; after the first problem nothing
// more is posted, but the rows are still looked through for more.
class JournalPoster {
 public:
  JournalPoster(const JournalTables& tables, ReportLines& lines, PostingSlot slot,
                bool postNothing);
  // Throws PostingStopped once a total went out of range.
  void take(const RowView& row);
  // Puts what was posted onto the lines; once, when the rows have ended.
  void finish() { sums_.writeBack(lines_); }
  // Unreadable dates; then the other problems in the order met.
  const std::vector<DateProblem>& dateProblems() const { return dateProblems_; }
  const std::vector<std::string>& problems() const { return problems_; }
  bool overflowed() const { return overflowed_; }

 private:
  int placeOf(int account, int job);
  const JournalTables& tables_;
  ReportLines& lines_;
  PostingSums sums_;
  size_t jobStride_;
  std::vector<int> placeByPair_;  // (account, job) to its place in sums_ + 1, 0 before the first
  std::vector<DateProblem> dateProblems_;
  std::vector<std::string> problems_;
  bool postNothing_;
  bool overflowed_ = false;
};

// Adds every line of `part` into `into`, appending lines `into` does not have in `part`'s order.
void MergeLines(ReportLines& into, const ReportLines& part);

}  // namespace tallis
