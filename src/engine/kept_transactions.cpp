/*
 * Collects the records a read keeps into sorted runs, then merges them back in order. Each
 * TransactionKeeper counts every record, tallies its group, and buffers records until runRecords
 * of them are held. It then sorts the buffer with the kept order and appends it as bytes to a
 * scratch file shared by its runs. moveInto hands the runs over, and a last buffer that never
 * reached a file stays as an in-memory run. TransactionMerge keeps one reader per non-empty run
 * and a heap of readers keyed by each reader's current record, so next() gives the earliest
 * remaining record.
 */
#include "engine/kept_transactions.h"

#include <algorithm>
#include <type_traits>

#include "platform/scratch_file.h"

namespace tallis {

static_assert(std::is_trivially_copyable_v<Transaction>, "records are written out as bytes");

void TransactionKeeper::keep(const Transaction& t) {
  ++count_;
  // Once the count passes `most`, everything held or written is dropped at once, and later records
  // are only counted.
  if (count_ > into_->most) {
    // Beyond the most a report takes, only the count matters: the report will be refused.
    if (!runs_.empty() || !held_.empty()) {
      runs_.clear();
      file_.reset();
      std::vector<Transaction>().swap(held_);
    }
    return;
  }
  ++groups_[{t.site, t.account, t.period}];
  // At most 4096 records are reserved up front, so a small read does not take a whole run's
  // memory.
  if (held_.empty()) held_.reserve(std::min<std::size_t>(into_->runRecords, 4096));
  held_.push_back(t);
  if (held_.size() >= into_->runRecords) writeOut();
}

void TransactionKeeper::writeOut() {
  std::sort(held_.begin(), held_.end(), into_->order);
  if (!file_) file_ = std::make_shared<ScratchFile>();
  TransactionRun run;
  run.file = file_;
  run.count = held_.size();
  run.offset = file_->append(held_.data(), held_.size() * sizeof(Transaction));
  runs_.push_back(std::move(run));
  held_.clear();
}

void TransactionKeeper::moveInto(KeptTransactions& into) {
  into.count += count_;
  // The total includes what earlier keepers moved in, so crossing the limit here drops their runs
  // and groups too.
  if (into.count > into.most) {
    into.runs.clear();
    into.groups.clear();
  } else {
    // A reader that wrote runs out writes the rest too; a small read stays in memory.
    if (file_ && !held_.empty()) writeOut();
    for (TransactionRun& run : runs_) into.runs.push_back(std::move(run));
    if (!held_.empty()) {
      std::sort(held_.begin(), held_.end(), into_->order);
      TransactionRun run;
      run.count = held_.size();
      run.held = std::move(held_);
      into.runs.push_back(std::move(run));
    }
    AddGroups(into.groups, groups_);
  }
  runs_.clear();
  file_.reset();
  // Assigning an empty vector releases the buffer's memory as well as emptying it.
  held_ = {};
  groups_.clear();
  count_ = 0;
}

// One run read through a small window.
struct TransactionMerge::Reader {
  static constexpr std::size_t kWindow = 1024;
  const TransactionRun& run;
  std::vector<Transaction> window;
  std::size_t read = 0;  // records of the run in windows so far
  std::size_t at = 0;    // in the window
  const Transaction* current = nullptr;

  explicit Reader(const TransactionRun& run) : run(run) {}
  bool advance() {
    if (!run.file) {
      current = read < run.count ? &run.held[read++] : nullptr;
      return current != nullptr;
    }
    if (at == window.size()) {
      // Records are read up to 1024 at a time, so a run of 2500 is read as 1024, 1024 and 452.
      const std::size_t n = std::min(kWindow, run.count - read);
      if (n == 0) {
        current = nullptr;
        return false;
      }
      window.resize(n);
      run.file->read(run.offset + read * sizeof(Transaction), window.data(),
                     n * sizeof(Transaction));
      read += n;
      at = 0;
    }
    // current points into the window, so it stays valid only until the next advance reloads the
    // window.
    current = &window[at++];
    return true;
  }
};

TransactionMerge::TransactionMerge(const KeptTransactions& kept) : kept_(kept) {
  for (const TransactionRun& run : kept.runs) {
    auto reader = std::make_unique<Reader>(run);
    if (reader->advance()) {
      heap_.push_back(readers_.size());
      readers_.push_back(std::move(reader));
    }
  }
  // The comparison is reversed so the heap's front is the reader whose current record comes first.
  std::make_heap(heap_.begin(), heap_.end(),
                 [this](std::size_t a, std::size_t b) { return before(b, a); });
}

TransactionMerge::~TransactionMerge() = default;

bool TransactionMerge::before(std::size_t a, std::size_t b) const {
  return kept_.order(*readers_[a]->current, *readers_[b]->current);
}

bool TransactionMerge::next(Transaction& t) {
  if (heap_.empty()) return false;
  auto later = [this](std::size_t a, std::size_t b) { return before(b, a); };
  // pop_heap moves the earliest reader to the back. It is pushed back with its next record, or
  // dropped when its run has no more.
  std::pop_heap(heap_.begin(), heap_.end(), later);
  Reader& r = *readers_[heap_.back()];
  t = *r.current;
  ++given_;
  if (r.advance())
    std::push_heap(heap_.begin(), heap_.end(), later);
  else
    heap_.pop_back();
  return true;
}

std::vector<Transaction> SortedRecords(const KeptTransactions& kept) {
  std::vector<Transaction> all;
  TransactionMerge merge(kept);
  for (Transaction t; merge.next(t);) all.push_back(t);
  return all;
}

}  // namespace tallis
