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

TransactionOrder::TransactionOrder(const TransactionNames& names)
    : site_(RanksOf(names.siteNumbers)), account_(RanksOf(names.accountNumbers)) {}

void SortTransactions(std::vector<Transaction>& records, const TransactionNames& names) {
  // The record's ID makes every key different, so no stable sort (and its buffer of a copy of
  // every record) is needed.
  std::sort(records.begin(), records.end(), TransactionOrder(names));
}

void AddGroups(TransactionGroups& into, const TransactionGroups& more) {
  for (const auto& [group, count] : more) into[group] += count;
}

TransactionGroups GroupsOf(const std::vector<Transaction>& records) {
  TransactionGroups groups;
  for (const Transaction& t : records) ++groups[{t.site, t.account, t.period}];
  return groups;
}

TransactionPlace PlaceOfTransaction(size_t index, long long rowsPerSheet, int headRows) {
  const auto perSheet = static_cast<size_t>(rowsPerSheet - headRows);
  return {static_cast<int>(index / perSheet),
          static_cast<long long>(index % perSheet) + headRows + 1};
}

int TransactionSheetCount(size_t count, long long rowsPerSheet, int headRows) {
  const auto perSheet = static_cast<size_t>(rowsPerSheet - headRows);
  return std::max(1, static_cast<int>((count + perSheet - 1) / perSheet));
}

FirstTransactions FirstTransactionsOf(const TransactionGroups& groups,
                                      const TransactionNames& names, bool bySite) {
  // The groups in the records' order (a period's days follow the one before's), each beginning
  // where the ones before it end.
  const TransactionOrder order(names);
  std::vector<std::pair<TransactionGroup, long long>> sorted(groups.begin(), groups.end());
  auto key = [&](const TransactionGroup& g) {
    return std::tuple(order.siteRank(g.site), order.accountRank(g.account), g.period);
  };
  std::sort(sorted.begin(), sorted.end(),
            [&](const auto& a, const auto& b) { return key(a.first) < key(b.first); });
  FirstTransactions first;
  size_t at = 0;
  for (const auto& [g, count] : sorted) {
    if (count <= 0) continue;
    const std::string site =
        bySite ? names.siteNumbers[static_cast<size_t>(g.site)] : std::string();
    const std::string& account = names.accountNumbers[static_cast<size_t>(g.account)];
    // The first met is the first in order: a consolidated line keeps its first site's.
    first.try_emplace({site, account, 0}, at);
    first.try_emplace({site, account, g.period}, at);
    at += static_cast<size_t>(count);
  }
  return first;
}

FirstTransactions FirstTransactionsOf(const std::vector<Transaction>& sorted,
                                      const TransactionNames& names, bool bySite) {
  return FirstTransactionsOf(GroupsOf(sorted), names, bySite);
}

}  // namespace tallis
