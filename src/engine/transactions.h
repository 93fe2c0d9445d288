#pragma once
// The journal records that went into a report's figures, for its drill-down sheets: their order,
// how they split over sheets, and where each line's records begin.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/date.h"
#include "platform/money.h"

namespace tallis {

// One journal record posted into a shown figure. Sites and accounts are kept by their place in
// TransactionNames, so that millions of records cost no text each.
struct Transaction {
  Date date{};
  int period = 0;  // 1 to 12
  int site = 0;
  int account = 0;
  std::int64_t record = 0;  // the record's ID in the company file
  Money amount;             // with the report's sign: income turned positive
};

struct TransactionNames {
  std::vector<std::string> siteNumbers;     // by Transaction::site
  std::vector<std::string> accountNumbers;  // by Transaction::account
  std::vector<std::string> accountNames;    // by Transaction::account
};

// The most records a report takes with its transactions: four sheets' worth, about.
inline constexpr long long kMostTransactions = 4000000;

// Why a report with `count` records (more than `most`) cannot list them.
std::string TooManyTransactionsText(long long count, long long most = kMostTransactions);

// By site number, account number and date as the report orders them (texts byte by byte), then
// in the company file's record order: every two records differ.
class TransactionOrder {
 public:
  TransactionOrder() = default;
  explicit TransactionOrder(const TransactionNames& names);
  // Without names, sites and accounts go in the order of their lists.
  int siteRank(int site) const { return site_.empty() ? site : site_[static_cast<size_t>(site)]; }
  int accountRank(int account) const {
    return account_.empty() ? account : account_[static_cast<size_t>(account)];
  }
  bool operator()(const Transaction& a, const Transaction& b) const {
    return std::tuple(siteRank(a.site), accountRank(a.account), a.date, a.record) <
           std::tuple(siteRank(b.site), accountRank(b.account), b.date, b.record);
  }

 private:
  std::vector<int> site_, account_;
};
void SortTransactions(std::vector<Transaction>& records, const TransactionNames& names);

// How many records each site, account and period holds: where each group begins follows from
// these alone, so links can be made before the records are sorted.
struct TransactionGroup {
  int site = 0, account = 0, period = 0;
  bool operator==(const TransactionGroup&) const = default;
};
struct TransactionGroupHash {
  size_t operator()(const TransactionGroup& g) const {
    return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(g.site) << 36) ^
                                      (static_cast<std::uint64_t>(g.account) << 8) ^
                                      static_cast<std::uint64_t>(g.period));
  }
};
using TransactionGroups = std::unordered_map<TransactionGroup, long long, TransactionGroupHash>;
void AddGroups(TransactionGroups& into, const TransactionGroups& more);
TransactionGroups GroupsOf(const std::vector<Transaction>& records);

// Where record `index` of the sorted list lands when each sheet holds `rowsPerSheet` rows, the
// first `headRows` being the title and column names: the sheet (from 0) and the row (from 1).
struct TransactionPlace {
  int sheet = 0;
  long long row = 0;
  bool operator==(const TransactionPlace&) const = default;
};
TransactionPlace PlaceOfTransaction(size_t index, long long rowsPerSheet, int headRows = 1);
// The sheets `count` records take: at least one, which then holds the names alone.
int TransactionSheetCount(size_t count, long long rowsPerSheet, int headRows = 1);

// The first of the sorted records of each site, account and period: by (site number, account
// number, period), or, for a consolidated report, by ("", account number, period), the first in
// the sorted order; period 0 stands for the line's first record of any period.
using FirstTransactions = std::map<std::tuple<std::string, std::string, int>, size_t>;
FirstTransactions FirstTransactionsOf(const TransactionGroups& groups,
                                      const TransactionNames& names, bool bySite);
FirstTransactions FirstTransactionsOf(const std::vector<Transaction>& sorted,
                                      const TransactionNames& names, bool bySite);

}  // namespace tallis
