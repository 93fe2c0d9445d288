#include "engine/transactions.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

using namespace std::chrono;

// Sites 1 to 3 and accounts 1 to 3; index 0 stands for nothing, as in the lists.
const TransactionNames kNames{{"", "N102", "N101", "N10"},
                              {"", "4-1000", "5-1000", "4-0500"},
                              {"", "Sales", "Food", "Other Income"}};

Transaction Record(int site, int account, Date date, std::int64_t id) {
  return {date, 1, site, account, id, Money::whole(id)};
}

std::vector<Transaction> Unsorted() {
  return {Record(1, 1, 2026y / April / 5, 7), Record(2, 2, 2026y / April / 3, 3),
          Record(2, 1, 2026y / April / 9, 5), Record(2, 1, 2026y / April / 2, 9),
          Record(3, 3, 2026y / May / 1, 1),   Record(2, 1, 2026y / April / 2, 4)};
}

TEST(Transactions, SortBySiteAccountDateThenRecord) {
  auto records = Unsorted();
  SortTransactions(records, kNames);
  // N10 sorts before N101 (a number that begins another comes first); within N101 4-1000 the two
  // records of 2 April by record, then 9 April; then 5-1000; then N102.
  std::vector<std::int64_t> ids;
  for (const auto& t : records) ids.push_back(t.record);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 4, 9, 5, 3, 7}));
  // The whole record moves with its key.
  EXPECT_EQ(records[1].date, 2026y / April / 2);
  EXPECT_EQ(records[1].amount, Money::whole(4));
}

TEST(Transactions, SheetsAndPlacesWithThreeRowsASheet) {
  // Two records a sheet under the column names.
  struct Case {
    size_t index;
    TransactionPlace place;
  } places[] = {{0, {0, 2}}, {1, {0, 3}}, {2, {1, 2}}, {3, {1, 3}}, {4, {2, 2}}};
  for (const auto& c : places) EXPECT_EQ(PlaceOfTransaction(c.index, 3), c.place) << c.index;
  struct Count {
    size_t records;
    int sheets;
  } counts[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}};
  for (const auto& c : counts) EXPECT_EQ(TransactionSheetCount(c.records, 3), c.sheets);
  // A full sheet holds 1,048,575 records.
  EXPECT_EQ(PlaceOfTransaction(1048574, 1048576), (TransactionPlace{0, 1048576}));
  EXPECT_EQ(PlaceOfTransaction(1048575, 1048576), (TransactionPlace{1, 2}));
  EXPECT_EQ(TransactionSheetCount(4000000, 1048576), 4);
}

TEST(Transactions, FirstRecordOfEachLine) {
  auto records = Unsorted();
  SortTransactions(records, kNames);
  // Every record is of period 1: each line's first of any period (0) is its first of period 1.
  const FirstTransactions bySite{{{"N10", "4-0500", 0}, 0},  {{"N10", "4-0500", 1}, 0},
                                 {{"N101", "4-1000", 0}, 1}, {{"N101", "4-1000", 1}, 1},
                                 {{"N101", "5-1000", 0}, 4}, {{"N101", "5-1000", 1}, 4},
                                 {{"N102", "4-1000", 0}, 5}, {{"N102", "4-1000", 1}, 5}};
  EXPECT_EQ(FirstTransactionsOf(records, kNames, true), bySite);
  // Consolidated: an account's first record of any site, in the sorted order.
  const FirstTransactions byAccount{{{"", "4-0500", 0}, 0}, {{"", "4-0500", 1}, 0},
                                    {{"", "4-1000", 0}, 1}, {{"", "4-1000", 1}, 1},
                                    {{"", "5-1000", 0}, 4}, {{"", "5-1000", 1}, 4}};
  EXPECT_EQ(FirstTransactionsOf(records, kNames, false), byAccount);
}

// Each period of a line begins where the line's records of the periods before end, worked out
// from the counts alone; a consolidated line's period begins at its first site's.
TEST(Transactions, FirstRecordOfEachPeriodFromTheCounts) {
  // N101 (site 2) 4-1000: 3 records in period 1, 2 in period 3; N101 5-1000: 1 in period 2;
  // N102 (site 1) 4-1000: 4 in period 3. Sorted: N101 4-1000 P1 at 0, P3 at 3; N101 5-1000 P2
  // at 5; N102 4-1000 P3 at 6.
  const TransactionGroups groups{{{2, 1, 1}, 3}, {{2, 1, 3}, 2}, {{2, 2, 2}, 1}, {{1, 1, 3}, 4}};
  const FirstTransactions bySite = FirstTransactionsOf(groups, kNames, true);
  struct Case {
    const char* site;
    const char* account;
    int period;
    size_t first;
  } cases[] = {{"N101", "4-1000", 0, 0}, {"N101", "4-1000", 1, 0}, {"N101", "4-1000", 3, 3},
               {"N101", "5-1000", 0, 5}, {"N101", "5-1000", 2, 5}, {"N102", "4-1000", 0, 6},
               {"N102", "4-1000", 3, 6}};
  for (const auto& c : cases) {
    const auto found = bySite.find({c.site, c.account, c.period});
    ASSERT_NE(found, bySite.end()) << c.site << " " << c.account << " P" << c.period;
    EXPECT_EQ(found->second, c.first) << c.site << " " << c.account << " P" << c.period;
  }
  EXPECT_EQ(bySite.count({"N101", "4-1000", 2}), 0u);  // no records of period 2
  EXPECT_EQ(bySite.size(), 7u);
  const FirstTransactions byAccount = FirstTransactionsOf(groups, kNames, false);
  EXPECT_EQ(byAccount, (FirstTransactions{{{"", "4-1000", 0}, 0},
                                          {{"", "4-1000", 1}, 0},
                                          {{"", "4-1000", 3}, 3},
                                          {{"", "5-1000", 0}, 5},
                                          {{"", "5-1000", 2}, 5}}));
}

TEST(Transactions, TooManyNamesTheCount) {
  EXPECT_EQ(TooManyTransactionsText(4000001),
            "The report has 4000001 transactions; a workbook holds at most 4000000 of them. "
            "Report fewer sites or periods, or leave out the transactions.");
}

}  // namespace
}  // namespace tallis
