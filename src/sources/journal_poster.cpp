/*
 * Turns streamed journal rows into sums per account and job, with lookups built once per read.
 * JournalTables maps account and job IDs, date keys and account signs to plain arrays when their
 * ranges are small, and falls back to the lists and calendar otherwise. A JournalPoster either
 * posts into one ReportLines and writes back at finish, or gives each new account and job pair a
 * place and notes where the pair was first met. PostInReadingOrder then sorts those first meetings
 * by piece and row and makes the lines in that order.
 */
#include "sources/journal_poster.h"

#include <algorithm>
#include <string>

#include "data/job_list.h"
#include "data/row_stream.h"
#include "engine/accounts.h"
#include "sources/journal_reader.h"

namespace tallis {
namespace {

// IDs up to this are looked up in a flat table; larger ones through the lists' own maps.
constexpr std::int64_t kFlatIDs = std::int64_t{1} << 20;
// Date keys spanning more than this (some forty years) are looked up in the calendar itself.
constexpr int kFlatKeys = 400000;

// Builds a table from ID to indexOf's answer, covering 0 up to the highest ID below kFlatIDs.
// Negative and larger IDs are left to the caller's fallback, and slots of IDs not in the list hold
// 0. For example, IDs 3 and 7 give eight slots, with answers at 3 and 7.
template <typename Index>
std::vector<std::int32_t> FlatByID(int count, const auto& idOf, const Index& indexOf) {
  std::int64_t highest = -1;
  for (int i = 1; i <= count; ++i)
    if (const auto id = idOf(i); id >= 0 && id < kFlatIDs) highest = std::max(highest, id);
  // With no ID in range highest stays -1 and the table is empty, so every lookup takes the
  // fallback.
  std::vector<std::int32_t> table(static_cast<size_t>(highest + 1), 0);
  for (int i = 1; i <= count; ++i)
    if (const auto id = idOf(i); id >= 0 && id < kFlatIDs)
      table[static_cast<size_t>(id)] = indexOf(id);
  return table;
}

}  // namespace

JournalTables::JournalTables(const AccountList& accounts, const JobList& jobs,
                             const std::vector<bool>& jobSelected, const PeriodCalendar& calendar,
                             int firstKey, int lastKey)
    : accounts(accounts),
      jobs(jobs),
      jobSelected_(jobSelected),
      calendar_(calendar),
      firstKey_(firstKey) {
  accountByID_ = FlatByID(
      accounts.accountCount(), [&](int i) { return accounts.at(i).ID; },
      [&](std::int64_t id) { return accounts.findAccountById(id); });
  jobByID_ = FlatByID(
      jobs.jobCount(), [&](int i) { return jobs.at(i).ID; },
      [&](std::int64_t id) { return selectedJobOf(id); });
  income_.assign(static_cast<size_t>(accounts.accountCount()) + 1, 0);
  for (int a = 1; a <= accounts.accountCount(); ++a)
    income_[static_cast<size_t>(a)] = IsIncomeAccount(accounts.at(a).Number) ? 1 : 0;
  // Built only for a forward range of fewer than kFlatKeys keys; the calendar's positions are
  // narrowed to int8_t.
  if (lastKey >= firstKey && lastKey - firstKey < kFlatKeys) {
    positionByKey_.resize(static_cast<size_t>(lastKey - firstKey + 1));
    for (int key = firstKey; key <= lastKey; ++key)
      positionByKey_[static_cast<size_t>(key - firstKey)] =
          static_cast<std::int8_t>(calendar.positionOf(key));
  }
}

int JournalTables::accountOf(std::int64_t id) const {
  if (id >= 0 && static_cast<std::uint64_t>(id) < accountByID_.size())
    return accountByID_[static_cast<size_t>(id)];
  return accounts.findAccountById(id);
}

int JournalTables::selectedJobOf(std::int64_t id) const {
  if (id >= 0 && static_cast<std::uint64_t>(id) < jobByID_.size())
    return jobByID_[static_cast<size_t>(id)];
  const int job = jobs.indexOfID(id);
  // An unknown ID (index 0) and an index beyond the ticked flags both read as not selected.
  if (job == 0 || static_cast<size_t>(job) >= jobSelected_.size() ||
      !jobSelected_[static_cast<size_t>(job)])
    return 0;
  return job;
}

int JournalTables::positionOf(int dateKey) const {
  // Taken in 64 bits so that a key far below firstKey_ cannot wrap round into the table.
  const auto offset = static_cast<std::int64_t>(dateKey) - firstKey_;
  if (offset >= 0 && static_cast<std::uint64_t>(offset) < positionByKey_.size())
    return positionByKey_[static_cast<size_t>(offset)];
  return calendar_.positionOf(dateKey);
}

JournalPoster::JournalPoster(const JournalTables& tables, ReportLines& lines, PostingSlot slot,
                             bool postNothing)
    : JournalPoster(tables, slot, postNothing) {
  lines_ = &lines;
}

// placeByPair_ has one slot for every account and job index from 0, laid out by account with
// jobStride_ jobs in each.
JournalPoster::JournalPoster(const JournalTables& tables, PostingSlot slot, bool postNothing)
    : tables_(tables),
      lines_(nullptr),
      sums_(slot),
      jobStride_(static_cast<size_t>(tables.jobs.jobCount()) + 1),
      placeByPair_((static_cast<size_t>(tables.accounts.accountCount()) + 1) * jobStride_, 0),
      postNothing_(postNothing) {}

int JournalPoster::placeOf(int account, int job) {
  int& place = placeByPair_[static_cast<size_t>(account) * jobStride_ + static_cast<size_t>(job)];
  // Slots hold place + 1 so that 0 means not yet met: a stored 3 is place 2.
  if (place != 0) return place - 1;
  // With lines, the place comes from the line found or made now. Without them, a fresh place is
  // taken and its first meeting is noted for PostInReadingOrder.
  if (lines_) {
    place = sums_.placeOf(
                *lines_, lines_->findReportLineByIndex(account, tables_.accounts.at(account).Number,
                                                       tables_.jobs.at(job).Number, job)) +
            1;
  } else {
    place = sums_.newPlace() + 1;
    firstPostings_.push_back({at_, account, job});
  }
  return place - 1;
}

bool JournalPoster::take(const RowView& row) {
  if (overflowed_) return false;
  // Counts every row this poster is handed in the current piece, posted or not.
  ++at_.row;
  // The period first: a row outside the reported periods whose amount reads costs nothing more.
  const auto date = row.date(kJournalDate);
  int position = -1;
  if (date)
    position = tables_.positionOf(DateKey(static_cast<int>(date->year()),
                                          static_cast<unsigned>(date->month()),
                                          static_cast<unsigned>(date->day())));
  // A dated row outside the reported periods is skipped only when its amount reads; an unreadable
  // amount still goes on to be reported if its account and job are listed.
  if (date && position < 0 && row.money(kJournalAmount)) return true;
  const int account = tables_.accountOf(row.integer(kJournalAccount));
  if (account == 0) return true;
  const std::int64_t jobID = row.integer(kJournalJob);
  // A row with no job (ID 0 or below) is passed over before any job lookup.
  if (jobID <= 0) return true;
  const int job = tables_.selectedJobOf(jobID);
  if (job == 0) return true;
  auto record = [&] {
    return "JobJournalRecords record " + std::to_string(row.integer(kJournalRecordID)) + ": ";
  };
  if (!date)
    dateProblems_.push_back(
        {row.integer(kJournalRecordID),
         MalformedDateText(row.integer(kJournalRecordID), row.text(kJournalDate))});
  const auto amount = row.money(kJournalAmount);
  if (!amount)
    problems_.push_back(record() + "the amount " + ShownValue(row.text(kJournalAmount)) +
                        " is not an amount the report can hold");
  // After the first problem of either kind, or with postNothing_, rows are still checked and
  // reported but none is posted.
  if (!date || !amount || !problems_.empty() || !dateProblems_.empty() || postNothing_) return true;
  if (position < 0 || amount->isZero()) return true;
  // An income account's amount is posted with its sign turned: 50 posts as -50.
  const Money signedAmount = tables_.isIncome(account) ? -*amount : *amount;
  try {
    sums_.post(placeOf(account, job), {position, signedAmount});
  } catch (const MoneyOverflow&) {
    problems_.push_back(record() + "the amount " + amount->toString() +
                        " takes a total beyond the largest amount the report can hold");
    // From here on every take answers false at once.
    overflowed_ = true;
    return false;
  }
  // A row is kept only after it posted and only in a position the kept set asks for; its period is
  // firstPeriod plus the position.
  if (keeping_ && static_cast<size_t>(position) < keeping_->keptPositions.size() &&
      keeping_->keptPositions[static_cast<size_t>(position)])
    keeper_->keep({*date, keeping_->firstPeriod + position, job, account,
                   row.integer(kJournalRecordID), signedAmount});
  return true;
}

void JournalPoster::keptInto(KeptTransactions& into) {
  if (keeper_) keeper_->moveInto(into);
}

void PostInReadingOrder(ReportLines& lines, const std::vector<const JournalPoster*>& posters) {
  if (posters.empty()) return;
  // Every poster's places, in the order one reader would first have posted to them: a line is
  // made there. The totals are kept apart from the lines until all are in range, so that a total
  // out of range leaves every line's figures as they were.
  struct Place {
    ScanPlace at;
    const JournalPoster* poster;
    int place;
  };
  std::vector<Place> order;
  for (const JournalPoster* p : posters)
    for (size_t place = 0; place < p->firstPostings_.size(); ++place)
      order.push_back({p->firstPostings_[place].at, p, static_cast<int>(place)});
  // Orders by piece, then by row within it, which is the order a single reader going through the
  // pieces in turn meets them.
  std::stable_sort(order.begin(), order.end(),
                   [](const Place& a, const Place& b) { return a.at < b.at; });
  // One line per place is an upper bound, since posters may share an account and job pair.
  lines.reserve(order.size());
  // ReadStreamed makes every poster of one read with the same slot, so the first one's serves for
  // all.
  PostingSums totals(posters.front()->sums_.slot());
  for (const Place& o : order) {
    const JournalPoster::FirstPosting& f = o.poster->firstPostings_[static_cast<size_t>(o.place)];
    const JournalTables& t = o.poster->tables_;
    const int line = lines.findReportLineByIndex(f.account, t.accounts.at(f.account).Number,
                                                 t.jobs.at(f.job).Number, f.job);
    // Lines made here stay when a later add throws; only their figures are spared, since they are
    // written back after every add.
    totals.add(totals.placeOf(lines, line), o.poster->sums_, o.place);
  }
  totals.writeBack(lines);
}

}  // namespace tallis
