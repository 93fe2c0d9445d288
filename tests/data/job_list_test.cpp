#include "data/job_list.h"

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "models/company_connection.h"
#include "support/company_fixture.h"
#include "support/job_rows.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

TEST(ReadJobList, LoadsActiveJobsInIdOrder) {
  test::TempFolder folder;
  test::MakeCompanyFile(
      folder / "J.MYO",
      "INSERT INTO Jobs VALUES (9, 1, 'LONGNUM9', 'Nine', NULL, 'N', 'N', 2, "
      "'2025-01-01', NULL);"
      "INSERT INTO Jobs VALUES (1, NULL, 'H', 'Head', 'd', 'Y', 'N', 1, NULL, 'M');"
      "INSERT INTO Jobs VALUES (4, 1, 'GONE', 'Closed', '', 'N', 'Y', 2, NULL, '');"
      "INSERT INTO Jobs VALUES (6, 1, 'S6', NULL, NULL, 'N', 'N', 2, NULL, NULL);");
  auto state = test::NewState();
  ScriptedUi ui;
  test::PointSettingsAt(state->settings, folder / "J.MYO");
  OpenConnection(*state, ui);

  auto read = ReadJobList(state->DbConnection.get());
  ASSERT_TRUE(read) << read.failure().message();
  const JobList& jobs = *read;
  ASSERT_EQ(jobs.jobCount(), 3);
  EXPECT_EQ(jobs.at(1).ID, 1);
  EXPECT_TRUE(jobs.at(1).Header);
  EXPECT_EQ(jobs.at(2).Number, "S6");
  EXPECT_EQ(jobs.at(2).Name, "");
  EXPECT_FALSE(jobs.at(2).Header);
  EXPECT_EQ(jobs.at(3).ParentID, 1);
  EXPECT_EQ(jobs.indexOfID(6), 2);
  EXPECT_EQ(jobs.indexOfID(4), 0);
  EXPECT_TRUE(ui.messages.empty());
}

// A company file whose user may not read the jobs, opened as that user.
struct JobsRefused {
  JobsRefused() {
    test::MakeCompanyFile(
        folder / "J.MYO",
        "INSERT INTO Users VALUES ('Clerk', '', 'Jobs');"
        "INSERT INTO Jobs VALUES (1, NULL, 'A', 'a', '', 'N', 'N', 1, NULL, '');");
    test::PointSettingsAt(state->settings, folder / "J.MYO");
    state->settings.ODBCUserID = "Clerk";
    OpenConnection(*state, ui);
  }
  test::TempFolder folder;
  std::unique_ptr<AppState> state = test::NewState();
  ScriptedUi ui;
};

// A list the user may not read, or no connection, is a failure in the user's words; nothing is
// shown from here.
TEST(ReadJobList, FailsInTheUsersWords) {
  JobsRefused f;
  auto& state = f.state;
  auto& ui = f.ui;
  auto denied = ReadJobList(state->DbConnection.get());
  ASSERT_FALSE(denied);
  EXPECT_EQ(denied.failure().kind, FailureKind::AccessDenied);
  EXPECT_EQ(denied.failure().message(), "UserID restrictions in MYOB prevent access to the data");

  auto closed = ReadJobList(nullptr);
  ASSERT_FALSE(closed);
  EXPECT_EQ(closed.failure().kind, FailureKind::Fault);
  EXPECT_EQ(closed.failure().message().rfind("An error has occurred - ", 0), 0u);
  EXPECT_TRUE(ui.messages.empty());
}

// The front ends' form tells the failure with the same words and goes on with no jobs.
TEST(ReadJobsTellingFailure, TellsTheFailureAndGivesNoJobs) {
  JobsRefused f;
  auto& state = f.state;
  auto& ui = f.ui;
  EXPECT_EQ(ReadJobsTellingFailure(*state, ui).jobCount(), 0);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "UserID restrictions in MYOB prevent access to the data");
}

// Headers are left out wherever they stand; order and repeated numbers are kept.
TEST(OfferedJobs, TheNonHeaderNumbersInListOrder) {
  struct Case {
    std::vector<std::pair<std::string, bool>> jobs;  // number, header
    std::vector<std::string> offered;
  };
  const Case cases[] = {
      {{}, {}},
      {{{"H", true}}, {}},
      {{{"H", true}, {"S2", false}, {"S1", false}}, {"S2", "S1"}},
      {{{"S1", false}, {"H", true}, {"S1", false}, {"H2", true}}, {"S1", "S1"}},
  };
  for (const Case& c : cases) {
    JobList jobs;
    for (const auto& [number, header] : c.jobs) {
      Job& job = jobs.next();
      job.Number = number;
      job.Header = header;
    }
    jobs.finish();
    EXPECT_EQ(OfferedJobs(jobs), c.offered) << c.jobs.size();
  }
}

// A site is reported under the nearest header above it; a chain that breaks or loops ends at
// none.
TEST(NearestRegion, TheClosestHeaderAbove) {
  JobList jobs = test::JobListOf({
      {1, 0, "NTH", "", true},
      {2, 1, "AKL", "", true},
      {10, 2, "A1", "", false},
      {11, 1, "N1", "", false},
      {12, 0, "X1", "", false},
      {13, 99, "G1", "", false},
      {20, 21, "L1", "", false},
      {21, 20, "L2", "", false},
      {30, 12, "U1", "", false},
  });
  const struct {
    const char* site;
    const char* region;  // "" for none
  } cases[] = {
      {"A1", "AKL"},                           // under AKL, itself under NTH: the nearer one
      {"N1", "NTH"},  {"X1", ""}, {"G1", ""},  // its parent is not in the list
      {"L1", ""},                              // a loop without a header
      {"U1", ""},                              // under a site under none
      {"AKL", "NTH"},
  };
  for (const auto& c : cases) {
    const int region = NearestRegion(jobs, jobs.findJob(c.site));
    EXPECT_EQ(region == 0 ? "" : jobs.at(region).Number, c.region) << c.site;
  }
}

// A site counts in every header above it, outermost first; a chain that breaks or loops ends
// where it does, each header once.
TEST(RegionsAbove, EveryHeaderOutermostFirst) {
  JobList jobs = test::JobListOf({
      {1, 0, "NTH", "", true},
      {2, 1, "AKL", "", true},
      {3, 2, "CBD", "", true},
      {10, 3, "C1", "", false},
      {11, 1, "N1", "", false},
      {12, 0, "X1", "", false},
      {13, 99, "G1", "", false},
      {40, 41, "H1", "", true},
      {41, 40, "H2", "", true},
      {42, 40, "L3", "", false},
  });
  const struct {
    const char* site;
    std::vector<std::string> regions;
  } cases[] = {
      {"C1", {"NTH", "AKL", "CBD"}}, {"N1", {"NTH"}}, {"X1", {}}, {"G1", {}},
      {"L3", {"H2", "H1"}},  // two headers over each other in a loop: each once
  };
  for (const auto& c : cases) {
    std::vector<std::string> numbers;
    for (int r : RegionsAbove(jobs, jobs.findJob(c.site))) numbers.push_back(jobs.at(r).Number);
    EXPECT_EQ(numbers, c.regions) << c.site;
  }
}

}  // namespace
}  // namespace tallis
