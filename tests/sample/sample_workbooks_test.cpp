/*
 * Checks that the sample period and budget workbooks are written identically every time and that
 * the program's own readers accept them. In each folder the company file is written first, because
 * WriteSampleWorkbooks is given its path. The period file is then read as 24 periods, and the
 * budget file is read against the accounts and every non-header job of that company. It must
 * produce rows with no warning and no message.
 */
#include "sample/sample_workbooks.h"

#include <gtest/gtest.h>

#include "data/job_list.h"
#include "engine/accounts.h"
#include "engine/report_lines.h"
#include "models/company_connection.h"
#include "sample/sample_company.h"
#include "sources/account_reader.h"
#include "sources/budget_file.h"
#include "sources/period_file.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

TEST(SampleWorkbooks, AreDeterministicAndReadByTheReports) {
  test::TempFolder folder;
  // Each folder gets its own company and workbooks, so comparing folder a with folder b checks
  // both writers for determinism.
  for (const char* sub : {"a", "b"}) {
    const auto company = folder / sub / kSampleCompanyFileName;
    ASSERT_TRUE(test::Succeeded(WriteSampleCompany(company)));
    ASSERT_TRUE(test::Succeeded(WriteSampleWorkbooks(folder / sub, company)));
  }
  for (const char* name : {kSamplePeriodFileName, kSampleBudgetFileName})
    EXPECT_EQ(test::ReadFile(folder / "a" / name), test::ReadFile(folder / "b" / name)) << name;

  auto state = test::NewState();
  ScriptedUi ui;
  test::PointSettingsAt(state->settings, folder / "a" / kSampleCompanyFileName);
  state->settings.OVKPDPath = state->settings.BudgetPath = (folder / "a").string() + "/";
  state->settings.OVKPDFile = kSamplePeriodFileName;
  state->settings.BudgetFile = kSampleBudgetFileName;
  // Read with 24, 0 and 4, the file must give 24 periods. Periods 0 to 11 make up the later year,
  // and period 12 starts the year before it.
  const auto read =
      ReadPeriodFile(NamedFile{state->settings.OVKPDPath, state->settings.OVKPDFile}, 24, 0, 4);
  ASSERT_TRUE(read) << read.failure().text;
  const PeriodFile& periods = *read;
  ASSERT_EQ(periods.periods.size(), 24u);
  using namespace std::chrono;
  EXPECT_EQ(periods.periods[0].first, 2026y / April / 1);
  EXPECT_EQ(periods.periods[11].last, 2027y / March / 31);
  EXPECT_EQ(periods.periods[12].first, 2025y / April / 1);

  OpenConnection(*state, ui);
  ASSERT_TRUE(state->Connected);
  auto accountsRead = ReadAccounts(state->DbConnection.get());
  ASSERT_TRUE(accountsRead);
  const AccountList& accounts = *accountsRead;
  const JobList jobs = ReadJobsTellingFailure(*state, ui);
  std::vector<std::string> selected;
  // Jobs are 1-based in JobList. Header jobs are left out, so every non-header job is selected,
  // and the read must find budget rows for them.
  for (int j = 1; j <= jobs.jobCount(); ++j)
    if (!jobs.at(j).Header) selected.push_back(jobs.at(j).Number);
  const auto rows = ReadBudgetFile(
      {{state->settings.BudgetPath, state->settings.BudgetFile}, accounts, jobs, selected});
  ASSERT_TRUE(rows) << rows.failure().text;
  // More than 20 × 15 = 300 rows must be read.
  EXPECT_GT(rows->rows.size(), 20u * 15);
  EXPECT_EQ(rows->warning, "");
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace tallis
