/*
 * Checks the generated sample company file. Writing it twice gives byte-identical files, and the
 * file opens through the program's own connection, company-info and job readers with the expected
 * first month, current year, job count and span of journal records. A second test writes a file
 * with the arguments {3, 1000}, which yields 1000 journal records. It then connects as a
 * restricted user, who can count those records but whose budget query fails with an access-denied
 * failure.
 */
#include "sample/sample_company.h"

#include <gtest/gtest.h>

#include "data/job_list.h"
#include "data/query.h"
#include "models/company_connection.h"
#include "models/company_info.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// Each copy goes to a separate folder, so the second write cannot reuse the first file; equal
// contents are what make the sample deterministic.
TEST(SampleCompany, IsDeterministicAndReadable) {
  test::TempFolder folder;
  ASSERT_TRUE(test::Succeeded(WriteSampleCompany(folder / "a" / kSampleCompanyFileName)));
  ASSERT_TRUE(test::Succeeded(WriteSampleCompany(folder / "b" / kSampleCompanyFileName)));
  EXPECT_EQ(test::ReadFile(folder / "a" / kSampleCompanyFileName),
            test::ReadFile(folder / "b" / kSampleCompanyFileName));

  auto state = test::NewState();
  ScriptedUi ui;
  test::PointSettingsAt(state->settings, folder / "a" / kSampleCompanyFileName);
  OpenConnection(*state, ui);
  ASSERT_TRUE(state->Connected);
  ASSERT_TRUE(ReadCompanyInfo(*state, ui));
  EXPECT_EQ(state->DataFileCompanyName, "Orvik Services NZ Ltd");
  EXPECT_EQ(state->settings.FirstMonth, 4);
  EXPECT_EQ(state->settings.CurrentYear, 2027);

  JobList jobs;
  jobs = ReadJobsTellingFailure(*state, ui);
  EXPECT_EQ(jobs.jobCount(), 22);  // two regions and twenty sites; the closed site is left out

  // The comparison TaxExclusiveAmount = 0 is 1 or 0 for each row, so its sum counts the records
  // with a zero amount. The test requires at least one of them besides the first and last dates.
  auto span = QueryRecords(state->DbConnection.get(),
                           "SELECT min(TransactionDate) AS f, max(TransactionDate) AS l, "
                           "sum(TaxExclusiveAmount = 0) AS z FROM MYOB.JobJournalRecords ;");
  ASSERT_TRUE(span);
  EXPECT_EQ((*span)->asText(0), "2025-04-01");
  EXPECT_EQ((*span)->asText(1), "2026-11-30");
  EXPECT_GT((*span)->asInteger(2), 0);
  // The scripted UI keeps every message shown, so an empty list means the connection and all reads
  // succeeded without telling the user anything.
  EXPECT_TRUE(ui.messages.empty());
}

TEST(SampleCompany, TheRestrictedUserCannotReadBudgets) {
  test::TempFolder folder;
  ASSERT_TRUE(test::Succeeded(WriteSampleCompany(folder / kSampleCompanyFileName, {3, 1000})));
  auto state = test::NewState();
  ScriptedUi ui;
  test::PointSettingsAt(state->settings, folder / kSampleCompanyFileName);
  // The restricted user's login replaces the one the settings were given, and the connection must
  // still open.
  state->settings.ODBCUserID = "Kitchen";
  state->settings.ODBCPassword = "Kitchen27";
  OpenConnection(*state, ui);
  ASSERT_TRUE(state->Connected);
  auto count =
      QueryRecords(state->DbConnection.get(), "SELECT count(*) FROM MYOB.JobJournalRecords ;");
  ASSERT_TRUE(count);
  EXPECT_EQ((*count)->asInteger(0), 1000);
  const auto budgets = QueryRecords(state->DbConnection.get(),
                                    "SELECT JobID, AccountID, Amount FROM MYOB.JobBudgets ;");
  // The budget query must fail, not return an empty set, and the failure kind must mark it as a
  // denied read rather than any other error.
  ASSERT_FALSE(budgets);
  EXPECT_EQ(budgets.failure().kind, FailureKind::AccessDenied);
}

}  // namespace
}  // namespace tallis
