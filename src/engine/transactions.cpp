#include "engine/transactions.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace tallis {
namespace {

// Each text's rank among `texts`, equal texts sharing one, so records compare by integers.
std::vector<int> RanksOf(const std::vector<std::string>& texts) {
  std::vector<size_t> order(texts.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return texts[a] < texts[b]; });
  std::vector<int> rank(texts.size(), 0);
  int next = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && texts[order[i]] != texts[order[i - 1]]) ++next;
    rank[order[i]] = next;
  }
  return rank;
}

}  // namespace

std::string TooManyTransactionsText(long long count, long long most) {
  return "The report has " + std::to_string(count) + " transactions; a workbook holds at most " +
         std::to_string(most) +
         " of them. Report fewer sites or periods, or leave out the transactions.";
}

void SortTransactions(std::vector<Transaction>& records, const TransactionNames& names) {
  const std::vector<int> site = RanksOf(names.siteNumbers), account = RanksOf(names.accountNumbers);
  // The record's ID makes every key different, so no stable sort (and its buffer of a copy of
  // every record) is needed.
  auto key = [&](const Transaction& t) {
    return std::tuple(site[static_cast<size_t>(t.site)], account[static_cast<size_t>(t.account)],
                      t.date, t.record);
  };
  std::sort(records.begin(), records.end(),
            [&](const Transaction& a, const Transaction& b) { return key(a) < key(b); });
}

TransactionPlace PlaceOfTransaction(size_t index, long long rowsPerSheet) {
  const auto perSheet = static_cast<size_t>(rowsPerSheet - 1);
  return {static_cast<int>(index / perSheet), static_cast<long long>(index % perSheet) + 2};
}

int TransactionSheetCount(size_t count, long long rowsPerSheet) {
  const auto perSheet = static_cast<size_t>(rowsPerSheet - 1);
  return std::max(1, static_cast<int>((count + perSheet - 1) / perSheet));
}

FirstTransactions FirstTransactionsOf(const std::vector<Transaction>& sorted,
                                      const TransactionNames& names, bool bySite) {
  FirstTransactions first;
  for (size_t i = 0; i < sorted.size(); ++i) {
    const Transaction& t = sorted[i];
    // A line's records lie together: only the first of a run can be new.
    if (i > 0 && sorted[i - 1].site == t.site && sorted[i - 1].account == t.account) continue;
    first.try_emplace({bySite ? names.siteNumbers[static_cast<size_t>(t.site)] : std::string(),
                       names.accountNumbers[static_cast<size_t>(t.account)]},
                      i);
  }
  return first;
}

}  // namespace tallis
