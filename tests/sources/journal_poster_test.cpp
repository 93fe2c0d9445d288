// Posters that read pieces of one read apart give the lines one reader going through the pieces
// in turn would have made, whichever poster read which piece.
#include "sources/journal_poster.h"

#include <gtest/gtest.h>

#include "data/job_list.h"
#include "data/row_stream.h"
#include "engine/accounts.h"

namespace tallis {
namespace {

using std::chrono::April;
using std::chrono::day;
using std::chrono::year;

struct Row : RowView {
  Row(std::int64_t account, std::int64_t job, std::int64_t units, Date date)
      : account(account), job(job), units(units), on(date) {}
  bool isNull(int) const override { return false; }
  std::int64_t integer(int column) const override {
    return column == kJournalAccount ? account : column == kJournalJob ? job : 1;
  }
  std::optional<Money> money(int) const override { return Money::fromUnits(units); }
  std::optional<Date> date(int) const override { return on; }
  std::string text(int) const override { return {}; }
  std::int64_t account, job, units;
  Date on;
};

AccountList TwoAccounts() {
  AccountList accounts;
  for (auto [id, number] : {std::pair{10, "4-1000"}, {11, "5-1000"}}) {
    Account a;
    a.ID = id;
    a.Number = number;
    accounts.store(a);
  }
  return accounts;
}

JobList ThreeSites() {
  JobList jobs;
  for (auto [id, number] : {std::pair{1, "A1"}, {2, "B2"}, {3, "C3"}}) {
    Job& j = jobs.next();
    j.ID = id;
    j.Number = number;
  }
  jobs.finish();
  return jobs;
}

// Accounts 4-1000 (ID 10) and 5-1000 (ID 11); sites A1, B2, C3 (IDs 1-3), all ticked; April 2025.
PeriodCalendar April2025() {
  PeriodCalendar calendar;
  calendar.add(20250401, 20250430);
  return calendar;
}

// The members the tables read are made before them.
struct Tables {
  AccountList accounts = TwoAccounts();
  JobList jobs = ThreeSites();
  const std::vector<bool> selected{false, true, true, true};
  PeriodCalendar calendar = April2025();
  const JournalTables tables{accounts, jobs, selected, calendar, 20250401, 20250430};
  const Date d = year(2025) / April / day(3);
};

TEST(JournalPoster, PiecesReadApartMakeLinesInReadingOrder) {
  Tables t;
  const auto& tables = t.tables;
  const Date d = t.d;

  // Piece 0 meets B2, then A1; piece 1 meets C3 first, then B2 again; piece 2 meets A1/5-1000.
  // The second poster reads pieces 2 and 1 before the first poster reads piece 0.
  JournalPoster first(tables, PostingSlot::Actual, false),
      second(tables, PostingSlot::Actual, false);
  second.beginPiece(2);
  second.take(Row(11, 1, 5, d));
  second.beginPiece(1);
  second.take(Row(11, 3, 7, d));
  second.take(Row(11, 2, 11, d));
  first.beginPiece(0);
  first.take(Row(11, 2, 13, d));
  first.take(Row(10, 1, -17, d));

  ReportLines lines;
  PostInReadingOrder(lines, {&first, &second});
  ASSERT_EQ(lines.lineCount(), 4);
  struct Expected {
    const char *account, *job;
    std::int64_t units;
  } expected[] = {
      {"5-1000", "B2", 24}, {"4-1000", "A1", 17}, {"5-1000", "C3", 7}, {"5-1000", "A1", 5}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(lines.at(i).AccountNumber, expected[i - 1].account) << i;
    EXPECT_EQ(lines.at(i).JobNumber, expected[i - 1].job) << i;
    EXPECT_EQ(lines.at(i).Actual.units(), expected[i - 1].units) << i;
  }
}

// A total out of range when the readers' sums are joined leaves every line's figures as they were,
// so that the range can be read again.
TEST(JournalPoster, ATotalOutOfRangeLeavesTheLinesAsTheyWere) {
  Tables t;
  ReportLines lines;
  const int b2 = lines.findReportLineByIndex(2, "5-1000", "B2", 2);
  lines.at(b2).Actual = Money::fromUnits(50000);
  JournalPoster first(t.tables, PostingSlot::Actual, false),
      second(t.tables, PostingSlot::Actual, false);
  first.beginPiece(0);
  first.take(Row(11, 1, 7, t.d));
  first.take(Row(11, 2, 6'000'000'000'000'000'000, t.d));
  second.beginPiece(1);
  second.take(Row(11, 2, 6'000'000'000'000'000'000, t.d));
  EXPECT_THROW(PostInReadingOrder(lines, {&first, &second}), MoneyOverflow);
  EXPECT_EQ(lines.at(b2).Actual.units(), 50000);
  for (int i = 1; i <= lines.lineCount(); ++i)
    EXPECT_TRUE(i == b2 || lines.at(i).Actual.isZero()) << i;
}

}  // namespace
}  // namespace tallis
