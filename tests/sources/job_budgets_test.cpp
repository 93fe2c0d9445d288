/*
 * Builds a company file with budget rows, reads them for the ticked jobs and posts them onto
 * report lines, then checks the monthly share of each yearly amount. The `posted` helper runs the
 * read and the posting together for a chosen tick list, month count and consolidation. Rows for
 * unticked jobs, unknown jobs or unknown accounts must make no line.
 */
#include "sources/job_budgets.h"

#include <gtest/gtest.h>

#include "data/job_list.h"
#include "engine/accounts.h"
#include "engine/report_lines.h"
#include "models/company_connection.h"
#include "reports/read_feedback.h"
#include "sources/account_reader.h"
#include "sources/budget_posting.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

TEST(JobBudgets, MonthlyAmountsTickedJobsAndScaling) {
  test::TempFolder folder;
  // JobBudgets rows are (job ID, account ID, amount). Job 5 has a repeated row for account 1, a
  // row for account 99, which is not in Accounts, and a zero row. Job 9 is not in Jobs.
  test::MakeCompanyFile(folder / "B.MYO",
                        "INSERT INTO Accounts VALUES (1, NULL, '4-1000', 'Sales', '', 2, 0);"
                        "INSERT INTO Accounts VALUES (2, NULL, '5-1000', 'Food', '', 2, 0);"
                        "INSERT INTO Accounts VALUES (3, NULL, '6-1000', 'Rent', '', 2, 0);"
                        "INSERT INTO Jobs VALUES (5, NULL, 'A', 'a', '', 'N', 'N', 1, NULL, '');"
                        "INSERT INTO Jobs VALUES (7, NULL, 'B', 'b', '', 'N', 'N', 1, NULL, '');"
                        "INSERT INTO JobBudgets VALUES (5, 1, 1000), (5, 2, 1006), (5, 3, -18),"
                        " (5, 1, 1000), (7, 1, 5000), (9, 1, 100), (5, 99, 100), (5, 3, 0);");
  auto state = test::NewState();
  ScriptedUi ui;
  test::PointSettingsAt(state->settings, folder / "B.MYO");
  OpenConnection(*state, ui);
  auto read = ReadAccounts(state->DbConnection.get(), ProgressOf(ui));
  ASSERT_TRUE(read);
  const AccountList accounts = std::move(*read);
  JobList jobs;
  jobs = ReadJobsTellingFailure(*state, ui);
  // Positions follow the job list from 1, so position 0 is no job and position 1 ticks A alone.
  const std::vector<bool> onlyA = {false, true, false};
  auto budget = [](const ReportLines& lines, const std::string& account, const std::string& job) {
    for (int i = 1; i <= lines.lineCount(); ++i)
      if (lines.at(i).AccountNumber == account && lines.at(i).JobNumber == job)
        return lines.at(i).Budget;
    // An amount no test expects, so a missing line fails the comparison rather than matching.
    return Money::whole(-999999);
  };
  // The rows read, added up over `months` months as the budget report does.
  auto posted = [&](const std::vector<bool>& ticked, int months, bool consolidating) {
    const auto read =
        ReadJobBudgets(state->DbConnection.get(), accounts, jobs, ticked, ProgressOf(ui));
    EXPECT_TRUE(read);
    ReportLines lines(consolidating);
    EXPECT_TRUE(
        PostBudgetRows(read ? read->rows : std::vector<BudgetRow>{}, BudgetSums::ReportedRange,
                       BudgetPeriodsUsed(PeriodRange::YearToDate, months), accounts, jobs, lines)
            .empty());
    return lines;
  };
  const ReportLines lines = posted(onlyA, 1, false);
  EXPECT_EQ(budget(lines, "4-1000", "A"), Money::whole(166));  // 83 twice
  // 1006 spread over 12 months is about 83.83 a month, shown as 84.
  EXPECT_EQ(budget(lines, "5-1000", "A"), Money::whole(84));
  EXPECT_EQ(budget(lines, "6-1000", "A"), Money::whole(-2));
  EXPECT_EQ(lines.lineCount(), 3);  // B is not ticked; unknown job and account skipped
  EXPECT_EQ(ui.captions.back(), "Reading Budget figures ...");
  EXPECT_FALSE(ui.progressVisible);

  // Three months of 1006 a year is 251.5, shown as 252.
  EXPECT_EQ(budget(posted(onlyA, 3, false), "5-1000", "A"), Money::whole(252));
  // Consolidating puts every ticked job under CONS: A's two rows plus B's 5000 a year, about
  // 416.67 a month, shown as 417.
  EXPECT_EQ(budget(posted({false, true, true}, 1, true), "4-1000", "CONS"),
            Money::whole(83 + 83 + 417));
}

}  // namespace
}  // namespace tallis
