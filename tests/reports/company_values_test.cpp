// Values in the company file that cannot be read, or do not fit, are reported with their table
// and record; a budget read that fails says so and why.
#include <gtest/gtest.h>

#include <optional>

#include "data/connection.h"
#include "data/job_list.h"
#include "engine/accounts.h"
#include "engine/report_lines.h"
#include "models/company_connection.h"
#include "sources/account_reader.h"
#include "sources/job_budgets.h"
#include "sources/journal_reader.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

constexpr const char* kAccountsAndJobs =
    "INSERT INTO Accounts VALUES (1, NULL, '4-1000', 'Sales', '', 2, 0);"
    "INSERT INTO Jobs VALUES (5, NULL, 'A', 'a', '', 'N', 'N', 1, NULL, '');"
    "INSERT INTO Jobs VALUES (7, NULL, 'B', 'b', '', 'N', 'N', 1, NULL, '');"
    "INSERT INTO Users VALUES ('Clerk', '', 'JobBudgets');";

struct Company {
  explicit Company(const std::string& sql, const std::string& user = "Administrator") {
    test::MakeCompanyFile(folder / "C.MYO", std::string(kAccountsAndJobs) + sql);
    test::PointSettingsAt(state->settings, folder / "C.MYO");
    state->settings.ODBCUserID = user;
    OpenConnection(*state, ui);
    auto read = ReadAccounts(state->DbConnection.get());
    EXPECT_TRUE(read);
    if (read) accounts = std::move(*read);
    jobs = ReadJobsTellingFailure(*state, ui);
  }
  // Reads April 2026 for job A; the amounts taken are summed.
  bool readJournal(Money& sum) {
    PeriodCalendar april;
    april.add(20260401, 20260430);
    const std::vector<bool> jobA{false, true, false};
    const JournalRequest request{accounts,
                                 jobs,
                                 jobA,
                                 april,
                                 PostingSlot::Actual,
                                 std::chrono::year(2026) / 4 / 1,
                                 std::chrono::year(2026) / 4 / 30};
    ReportLines lines;
    const Status read = ReadJournal(state->DbConnection.get(), true, request, lines);
    if (!read) failure = read.failure();
    // The one account takes income, whose postings are turned.
    for (int i = 1; i <= lines.lineCount(); ++i) sum -= lines.at(i).Actual;
    return read.ok();
  }
  test::TempFolder folder;
  std::unique_ptr<AppState> state = test::NewState();
  ScriptedUi ui;
  AccountList accounts;
  JobList jobs;
  std::optional<Failure> failure;  // of the journal's read
};

TEST(CompanyValues, TextAmountsInTheAccountingFormsAreRead) {
  Company c(
      "INSERT INTO JobJournalRecords VALUES (1, '2026-04-01', 1, 5, '1,234.50');"
      "INSERT INTO JobJournalRecords VALUES (2, '2026-04-02', 1, 5, '(100)');"
      "INSERT INTO JobJournalRecords VALUES (3, '2026-04-03', 1, 5, 0.25);");
  Money sum;
  EXPECT_TRUE(c.readJournal(sum));
  EXPECT_EQ(sum, Money::fromUnits(11'347'500));  // 1234.50 - 100 + 0.25
  EXPECT_FALSE(c.failure);
  EXPECT_TRUE(c.ui.messages.empty());
}

TEST(CompanyValues, UnreadableValuesAreListedInOneMessageAndStopTheReading) {
  Company c(
      "INSERT INTO JobJournalRecords VALUES (10, '2026-04-01', 1, 5, 'abc');"
      "INSERT INTO JobJournalRecords VALUES (11, '2026-04-02', 1, 5, 1e19);"
      "INSERT INTO JobJournalRecords VALUES (12, '2026-04-03', 1, 5, 1000000000000000);"
      "INSERT INTO JobJournalRecords VALUES (13, '2026-04-1', 1, 5, 5);"
      "INSERT INTO JobJournalRecords VALUES (14, '2026-04-04', 1, 5, 5);"
      "INSERT INTO JobJournalRecords VALUES (15, '2026-04-05', 1, 7, 'not job A');"
      "INSERT INTO JobJournalRecords VALUES (16, '13/04/2026', 1, 5, 5);"
      "INSERT INTO JobJournalRecords VALUES (17, 46125, 1, 5, 5);"
      "INSERT INTO JobJournalRecords VALUES (18, '2026-02-30', 1, 5, 5);"
      "INSERT INTO JobJournalRecords VALUES (19, '13/04/2026', 1, 7, 5);");
  Money sum;
  EXPECT_FALSE(c.readJournal(sum));
  ASSERT_TRUE(c.failure);
  EXPECT_EQ(c.failure->text,
            std::string(kUnreadableValuesText) +
                // Dates no range can find come first, then the records of the range.
                "\r\nJobJournalRecords record 13: the date \"2026-04-1\" is not a date "
                "(yyyy-mm-dd)"
                "\r\nJobJournalRecords record 16: the date \"13/04/2026\" is not a date "
                "(yyyy-mm-dd)"
                "\r\nJobJournalRecords record 17: the date \"46125\" is a number, not a date "
                "(yyyy-mm-dd)"
                "\r\nJobJournalRecords record 18: the date \"2026-02-30\" is not a date "
                "(yyyy-mm-dd)"
                "\r\nJobJournalRecords record 10: the amount \"abc\" is not an amount the report "
                "can hold"
                "\r\nJobJournalRecords record 11: the amount \"1.0e+19\" is not an amount the "
                "report can hold"
                "\r\nJobJournalRecords record 12: the amount \"1000000000000000\" is not an "
                "amount the report can hold");
}

TEST(CompanyValues, TextAfterTheDayIsNoDateInsideTheRangeOrOutside) {
  Company c(
      "INSERT INTO JobJournalRecords VALUES (1, '2026-04-03', 1, 5, 5);"
      "INSERT INTO JobJournalRecords VALUES (2, '2026-05-01 10:00', 1, 5, 5);"
      "INSERT INTO JobJournalRecords VALUES (3, '2026-04-02 10:00', 1, 5, 5);"
      "INSERT INTO JobJournalRecords VALUES (4, x'323032362d30342d3034', 1, 5, 5);");
  Money sum;
  EXPECT_FALSE(c.readJournal(sum));
  ASSERT_TRUE(c.failure);
  EXPECT_EQ(c.failure->text,
            std::string(kUnreadableValuesText) +
                "\r\nJobJournalRecords record 2: the date \"2026-05-01 10:00\" is not a date "
                "(yyyy-mm-dd)"
                "\r\nJobJournalRecords record 3: the date \"2026-04-02 10:00\" is not a date "
                "(yyyy-mm-dd)"
                "\r\nJobJournalRecords record 4: the date is binary data (10 bytes), not a date "
                "(yyyy-mm-dd)");
}

TEST(CompanyValues, AnOutOfRangeTotalStillListsEveryDateThatIsNoDate) {
  // The total overflows at record 2; the scan ends there, before it meets record 3.
  Company c(
      "INSERT INTO JobJournalRecords VALUES (1, '2026-04-01', 1, 5, 900000000000000);"
      "INSERT INTO JobJournalRecords VALUES (2, '2026-04-02', 1, 5, 900000000000000);"
      "INSERT INTO JobJournalRecords VALUES (3, '2026-04-03 x', 1, 5, 5);"
      "INSERT INTO JobJournalRecords VALUES (4, '2026-04-04', 1, 5, 'abc');");
  Money sum;
  EXPECT_FALSE(c.readJournal(sum));
  ASSERT_TRUE(c.failure);
  // As when the dates are found first: nothing is posted, so no total goes out of range.
  EXPECT_EQ(c.failure->text,
            std::string(kUnreadableValuesText) +
                "\r\nJobJournalRecords record 3: the date \"2026-04-03 x\" is not a date "
                "(yyyy-mm-dd)"
                "\r\nJobJournalRecords record 4: the amount \"abc\" is not an amount the "
                "report can hold");
}

TEST(CompanyValues, DatesOutsideTheRangeAreFoundWithOrWithoutAnIndexToWalk) {
  const struct {
    const char* index;
    bool walked;
  } cases[] = {
      {"", false},
      {"CREATE INDEX d ON JobJournalRecords (TransactionDate);", true},
      {"CREATE INDEX d ON JobJournalRecords ( \"TransactionDate\" DESC, JobID);", true},
      {"CREATE INDEX d ON JobJournalRecords (TransactionDate COLLATE NOCASE);", false},
      {"CREATE INDEX d ON JobJournalRecords (TransactionDate) WHERE JobID > 0;", false},
      {"CREATE INDEX d ON JobJournalRecords (AccountID, TransactionDate);", false},
  };
  for (const auto& t : cases) {
    Company c(std::string("DROP INDEX JobJournalRecordsByDate;") + t.index +
              "INSERT INTO JobJournalRecords VALUES (1, '2026-04-03', 1, 5, 5);"
              "INSERT INTO JobJournalRecords VALUES (2, '2025-13-01', 1, 5, 5);"
              "INSERT INTO JobJournalRecords VALUES (3, 'May 2026', 1, 5, 5);");
    EXPECT_EQ(JournalDatesIndexed(*c.state->DbConnection), t.walked) << t.index;
    Money sum;
    EXPECT_FALSE(c.readJournal(sum));
    ASSERT_TRUE(c.failure);
    EXPECT_EQ(c.failure->text,
              std::string(kUnreadableValuesText) +
                  "\r\nJobJournalRecords record 2: the date \"2025-13-01\" is not a date "
                  "(yyyy-mm-dd)"
                  "\r\nJobJournalRecords record 3: the date \"May 2026\" is not a date "
                  "(yyyy-mm-dd)")
        << t.index;
  }
}

TEST(CompanyValues, BudgetsReportWhetherTheyWereReadAndWhyNot) {
  const std::string budgets = "INSERT INTO JobBudgets VALUES (5, 1, 1200);";
  const std::string unreadable =
      "The job budgets could not be read from the company file, so the report has "
      "stopped.\r\n\r\n";
  {
    Company c(budgets);
    const auto result =
        ReadJobBudgets(c.state->DbConnection.get(), c.accounts, c.jobs, {false, true});
    ASSERT_TRUE(result);
    ASSERT_EQ(result->rows.size(), 1u);
    EXPECT_EQ(result->rows[0].amounts[11], Money::whole(100));
  }
  {
    // A user who may not read the budgets.
    Company c(budgets, "Clerk");
    const auto result =
        ReadJobBudgets(c.state->DbConnection.get(), c.accounts, c.jobs, {false, true});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.failure().kind, FailureKind::AccessDenied);
    EXPECT_EQ(result.failure().text.rfind(unreadable, 0), 0u) << result.failure().text;
    EXPECT_NE(result.failure().text.find("may not read the table JobBudgets"), std::string::npos)
        << result.failure().text;
    EXPECT_TRUE(c.ui.messages.empty());  // the caller decides how to tell the user
  }
  {
    Company c(budgets + "INSERT INTO JobBudgets VALUES (5, 1, '12 00');");
    const auto result =
        ReadJobBudgets(c.state->DbConnection.get(), c.accounts, c.jobs, {false, true});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.failure().kind, FailureKind::Fault);
    EXPECT_EQ(result.failure().where.table, "JobBudgets");
    EXPECT_EQ(result.failure().text.rfind(unreadable, 0), 0u) << result.failure().text;
    EXPECT_NE(result.failure().text.find(
                  "JobBudgets record of JobID 5, AccountID 1: the amount \"12 00\""),
              std::string::npos)
        << result.failure().text;
  }
  {
    Company c(budgets);
    const auto result = ReadJobBudgets(nullptr, c.accounts, c.jobs, {false, true});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.failure().text, unreadable + "There is no connection to the company file.");
  }
}

}  // namespace
}  // namespace tallis
