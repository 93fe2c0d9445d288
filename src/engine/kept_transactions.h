#pragma once
// The records behind a report's figures, kept for its drill-down sheets without holding them all:
// each reader sorts what it keeps in runs of a bounded size, written to a file of working data,
// and the runs are merged in order as the sheets are written.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/transactions.h"

namespace tallis {

class ScratchFile;

// Records a reader holds before it sorts them and writes them out: 1 MiB of them.
inline constexpr std::size_t kRunRecords = (std::size_t{1} << 20) / sizeof(Transaction);

// Records in order: in memory, or written at `offset` of `file`.
struct TransactionRun {
  std::shared_ptr<ScratchFile> file;
  std::uint64_t offset = 0;
  std::size_t count = 0;
  std::vector<Transaction> held;
};

// Which of the records a read posts it keeps for the drill-down sheets, and what it kept.
struct KeptTransactions {
  std::vector<bool> keptPositions;     // by a period's position in the read's calendar
  int firstPeriod = 1;                 // the period number of position 0
  long long most = kMostTransactions;  // a poster holds no more than this, but counts on
  TransactionOrder order;              // set before the read
  std::size_t runRecords = kRunRecords;
  std::vector<TransactionRun> runs;
  TransactionGroups groups;  // the records of each site, account and period
  long long count = 0;       // every record kept or counted, also beyond `most`
};

// One reader's records on their way into a KeptTransactions.
class TransactionKeeper {
 public:
  explicit TransactionKeeper(const KeptTransactions& into) : into_(&into) {}
  // Throws std::runtime_error when a run cannot be written out.
  void keep(const Transaction& t);
  // Moves what was kept into `into` (the same as given), emptying this keeper.
  void moveInto(KeptTransactions& into);

 private:
  void writeOut();
  const KeptTransactions* into_;
  std::vector<Transaction> held_;
  std::vector<TransactionRun> runs_;
  std::shared_ptr<ScratchFile> file_;
  TransactionGroups groups_;
  long long count_ = 0;
};

// The kept records of every run, in order, one at a time.
class TransactionMerge {
 public:
  explicit TransactionMerge(const KeptTransactions& kept);
  ~TransactionMerge();
  // The next record; false after the last. Throws std::runtime_error when a run cannot be read.
  bool next(Transaction& t);
  // How many records next() has given.
  std::size_t given() const { return given_; }

 private:
  struct Reader;
  bool before(std::size_t a, std::size_t b) const;
  const KeptTransactions& kept_;
  std::vector<std::unique_ptr<Reader>> readers_;
  std::vector<std::size_t> heap_;  // readers with a record, by their record's order
  std::size_t given_ = 0;
};

// Every kept record in order (for small reports and tests).
std::vector<Transaction> SortedRecords(const KeptTransactions& kept);

}  // namespace tallis
