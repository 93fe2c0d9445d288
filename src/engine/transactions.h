#pragma once
// The journal records that went into a report's figures, for its drill-down sheets: their order,
// how they split over sheets, and where each line's records begin.
#include <cstdint>
#include <map>
#include <string>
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
// in the company file's record order.
void SortTransactions(std::vector<Transaction>& records, const TransactionNames& names);

// Where record `index` of the sorted list lands when each sheet holds `rowsPerSheet` rows, the
// first being the column names: the sheet (from 0) and the row (from 1).
struct TransactionPlace {
  int sheet = 0;
  long long row = 0;
  bool operator==(const TransactionPlace&) const = default;
};
TransactionPlace PlaceOfTransaction(size_t index, long long rowsPerSheet);
// The sheets `count` records take: at least one, which then holds the names alone.
int TransactionSheetCount(size_t count, long long rowsPerSheet);

// The first of the sorted records of each site and account: by (site number, account number),
// or, for a consolidated report, by ("", account number), the first in the sorted order.
using FirstTransactions = std::map<std::pair<std::string, std::string>, size_t>;
FirstTransactions FirstTransactionsOf(const std::vector<Transaction>& sorted,
                                      const TransactionNames& names, bool bySite);

}  // namespace tallis
