#include "reports/job_budgets.h"

#include <gtest/gtest.h>

#include "data/job_list.h"
#include "data/open_connection.h"
#include "engine/accounts.h"
#include "engine/report_lines.h"
#include "reports/account_reader.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

TEST(JobBudgets, MonthlyAmountsTickedJobsAndScaling) {
  test::TempFolder folder;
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
  AccountList accounts;
  ASSERT_TRUE(ReadAccounts(*state, ui, accounts));
  JobList jobs;
  jobs = ReadJobList(*state, ui);
  const std::vector<bool> onlyA = {false, true, false};
  auto budget = [](const ReportLines& lines, const std::string& account, const std::string& job) {
    for (int i = 1; i <= lines.LineCount(); ++i)
      if (lines.at(i).AccountNumber == account && lines.at(i).JobNumber == job)
        return lines.at(i).Budget;
    return Money::whole(-999999);
  };
  ReportLines lines;
  EXPECT_TRUE(ReadJobBudgets(*state, ui, accounts, jobs, onlyA, lines).read);
  EXPECT_EQ(budget(lines, "4-1000", "A"), Money::whole(166));  // 83 twice
  EXPECT_EQ(budget(lines, "5-1000", "A"), Money::whole(84));
  EXPECT_EQ(budget(lines, "6-1000", "A"), Money::whole(-2));
  EXPECT_EQ(lines.LineCount(), 3);  // B is not ticked; unknown job and account skipped
  EXPECT_EQ(ui.captions.back(), "Reading Budget figures ...");
  EXPECT_FALSE(ui.progressVisible);

  ReportLines scaled;
  ReadJobBudgets(*state, ui, accounts, jobs, onlyA, scaled, 3);
  EXPECT_EQ(budget(scaled, "5-1000", "A"), Money::whole(252));

  ReportLines consolidated(true);
  ReadJobBudgets(*state, ui, accounts, jobs, {false, true, true}, consolidated);
  EXPECT_EQ(budget(consolidated, "4-1000", "CONS"), Money::whole(83 + 83 + 417));
}

TEST(JobBudgets, BinarySearchBothWays) {
  const std::vector<std::int64_t> up = {2, 5, 9, 14, 20};
  const std::vector<std::int64_t> down = {20, 14, 9, 5, 2};
  for (std::int64_t v : {2, 5, 9, 14, 20}) {
    const int i = BinarySearch(up, v);
    ASSERT_GT(i, 0);
    EXPECT_EQ(up[static_cast<size_t>(i - 1)], v);
    EXPECT_EQ(down[static_cast<size_t>(BinarySearch(down, v) - 1)], v);
  }
  EXPECT_EQ(BinarySearch(up, 6), 0);
  EXPECT_EQ(BinarySearch(down, 21), 0);
  EXPECT_EQ(BinarySearch(up, 20, 3), 0);  // beyond the given upper bound
  EXPECT_EQ(BinarySearch({}, 1), 0);
}

}  // namespace
}  // namespace tallis
