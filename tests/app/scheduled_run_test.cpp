// A scheduled run: only options and TALLIS_PASSWORD, the sample's files, no settings file written.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <sstream>

#include "app/info_commands.h"
#include "app/report_command.h"
#include "app/sample_command.h"
#include "core/settings_file.h"
#include "data/sample_company.h"
#include "support/environment.h"
#include "support/report_fixture.h"
#include "support/temp_folder.h"
#include "workbook/sample_workbooks.h"

namespace tallis {
namespace {

class ScheduledRun : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test::TempFolder;
    test::SetEnvironment("XDG_CONFIG_HOME", (*folder_ / "config").string());
    SampleOptions sample;
    sample.folder = (*folder_ / "sample").string();
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunSampleCommand(sample), 0);
    testing::internal::GetCapturedStdout();
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void TearDown() override { test::UnsetEnvironment(kPasswordVariable); }

  static std::filesystem::path Sample(const std::string& name) {
    return *folder_ / "sample" / name;
  }

  // Options naming every file, over a settings path where there is no file.
  static RunOptions KitchenOptions() {
    RunOptions o;
    o.settingsFile = (*folder_ / kSettingsFileName).string();
    o.companyFile = Sample(kSampleCompanyFileName).string();
    o.user = "Kitchen";
    o.periodFile = Sample(kSamplePeriodFileName).string();
    o.budgetFile = Sample(kSampleBudgetFileName).string();
    return o;
  }

  struct Result {
    int status;
    std::string err;
  };
  static Result Report(ReportOptions report, const RunOptions& run, const std::string& name) {
    report.changeDateFormat = true;
    report.output = (*folder_ / "out" / name).string();
    report.replace = true;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = RunReportCommand(report, run.settingsFile, run);
    testing::internal::GetCapturedStdout();
    return {status, testing::internal::GetCapturedStderr()};
  }

  static test::TempFolder* folder_;
};
test::TempFolder* ScheduledRun::folder_ = nullptr;

TEST_F(ScheduledRun, TheRestrictedUserWritesAllThreeReportsFromOptionsAlone) {
  test::SetEnvironment(kPasswordVariable, "Kitchen27");
  const RunOptions run = KitchenOptions();
  ReportOptions trd;
  trd.code = "TRD";
  trd.format = "AB";
  trd.periods = "1-8";
  ReportOptions bgt;
  bgt.code = "BGT";
  bgt.periods = "8";
  ReportOptions cons;
  cons.code = "CONS";
  cons.name = "All sites";
  // Each report's figures for Albany Cafe, or the consolidated result, are those the reference
  // dumps hold (and tests/reference/*.check work out from the sample's postings).
  struct Figure {
    int row, column;  // from 1
    const char* text;
  };
  struct Case {
    ReportOptions report;
    const char* name;
    std::vector<Figure> figures;
  } cases[] = {
      {trd,
       "trading",
       {{7, 1, "N101"}, {7, 3, "692835.67"}, {7, 6, "306810.66"}, {7, 18, "224254.13"}}},
      {bgt, "budget", {{7, 1, "N101"}, {7, 3, "54023.58"}, {7, 4, "48001"}, {7, 5, "6022.58"}}},
      {cons, "cons", {{44, 2, "Consolidated Result"}, {44, 15, "4173888"}}},
  };
  for (const auto& c : cases) {
    const auto r = Report(c.report, run, c.name);
    EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
    const auto written = *folder_ / "out" / (std::string(c.name) + ".XLSX");
    ASSERT_TRUE(std::filesystem::exists(written)) << c.name;
    const test::Grid g = test::ReadGrid(written, 1, 20);
    for (const auto& f : c.figures) {
      ASSERT_GE(g.size(), static_cast<size_t>(f.row)) << c.name;
      EXPECT_EQ(g[static_cast<size_t>(f.row - 1)][static_cast<size_t>(f.column - 1)], f.text)
          << c.name << " row " << f.row << " column " << f.column;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(run.settingsFile));
}

TEST_F(ScheduledRun, WhatTheUserMayNotReadIsToldAndNoBudgetIsMadeUp) {
  test::SetEnvironment(kPasswordVariable, "Kitchen27");
  RunOptions run = KitchenOptions();
  run.budgetFile.clear();
  run.noBudgetFile = true;  // the job budgets, which Kitchen may not read
  ReportOptions bgt;
  bgt.code = "BGT";
  bgt.periods = "8";
  const auto r = Report(bgt, run, "budget-restricted");
  EXPECT_EQ(r.status, 1) << r.err;
  // Only these two statements, whatever the locale adds before them.
  const std::string told =
      "error: The job budgets could not be read from the company file, so the report has "
      "stopped. [Tallis Company File] This user may not read the table JobBudgets.\n"
      "note: this user may not read the company file's job budgets: name a budget workbook with "
      "--budget-file instead\n"
      "error: no workbook was written\n";
  ASSERT_GE(r.err.size(), told.size()) << r.err;
  EXPECT_EQ(r.err.substr(r.err.size() - told.size()), told);
  EXPECT_FALSE(std::filesystem::exists(*folder_ / "out" / "budget-restricted.XLSX"));
}

TEST_F(ScheduledRun, AWrongPasswordIsToldOnceAndNeverShown) {
  test::SetEnvironment(kPasswordVariable, "NotTheKitchenPassword");
  ReportOptions trd;
  trd.code = "TRD";
  const auto r = Report(trd, KitchenOptions(), "never");
  EXPECT_EQ(r.status, 1);
  const std::string told = "error: Sorry, error connecting to MYOB database.";
  ASSERT_NE(r.err.find(told), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(told, r.err.find(told) + 1), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("NotTheKitchenPassword"), std::string::npos);
  EXPECT_EQ(r.err.find("Click OK"), std::string::npos);
  EXPECT_EQ(r.err.find("\n\n"), std::string::npos);
}

TEST_F(ScheduledRun, TheSettingsFileIsReadButNeverRewritten) {
  const auto settings = Sample(kSettingsFileName);
  const std::string before = test::ReadFile(settings);
  const auto modified = std::filesystem::last_write_time(settings);
  RunOptions run;
  run.settingsFile = settings.string();
  run.budgetFile = Sample(kSampleBudgetFileName).string();
  ReportOptions bgt;
  bgt.code = "BGT";
  bgt.periods = "1-8";
  bgt.jobs = "N101";
  const auto r = Report(bgt, run, "budget-n101");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::ReadFile(settings), before);
  EXPECT_EQ(std::filesystem::last_write_time(settings), modified);
}

TEST_F(ScheduledRun, JobsListsTheActiveSitesWithTheirRegion) {
  test::SetEnvironment(kPasswordVariable, "Kitchen27");
  std::istringstream in;
  std::ostringstream out, err;
  InfoOptions info;
  info.changeDateFormat = true;
  ASSERT_EQ(RunJobsCommand(info, KitchenOptions(), in, out, err), 0) << err.str();
  std::istringstream lines(out.str());
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  // Twenty sites; the closed one and the two region headers are not listed.
  ASSERT_EQ(all.size(), 20u);
  EXPECT_EQ(all[0].substr(0, 5), "N101\t");
  EXPECT_EQ(all[0].substr(all[0].rfind('\t')), "\tNorth Island Sites");
  EXPECT_EQ(all[1].substr(0, 5), "S101\t");
  EXPECT_EQ(all[1].substr(all[1].rfind('\t')), "\tSouth Island Sites");
  EXPECT_EQ(out.str().find("S199"), std::string::npos);
}

TEST_F(ScheduledRun, JobsAndInfoShowControlCharactersFromTheCompanyFileAsEscapes) {
  test::SetEnvironment(kPasswordVariable, "Kitchen27");
  // A copy of the sample whose names carry what a terminal would act on.
  const auto copy = *folder_ / "hostile.MYO";
  std::filesystem::copy_file(Sample(kSampleCompanyFileName), copy,
                             std::filesystem::copy_options::overwrite_existing);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(copy.string().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "UPDATE Jobs SET JobName = 'Albany' || char(27) || '[2J' || char(9) || "
                         "'Cafe' WHERE JobNumber = 'N101';"
                         "UPDATE Jobs SET JobNumber = 'S101' || char(7) WHERE JobNumber = 'S101';"
                         "UPDATE DataFileInformation SET CompanyName = 'Orvik' || char(8238);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  RunOptions run = KitchenOptions();
  run.companyFile = copy.string();
  std::istringstream in;
  std::ostringstream out, err;
  InfoOptions info;
  info.changeDateFormat = true;
  ASSERT_EQ(RunJobsCommand(info, run, in, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("N101\tAlbany\\x1B[2J\\tCafe\tNorth Island Sites\n"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("S101\\x07\tNelson Cafe\t"), std::string::npos) << out.str();
  std::ostringstream infoOut;
  ASSERT_EQ(RunInfoCommand(info, run, in, infoOut, err), 0) << err.str();
  EXPECT_NE(infoOut.str().find("Company: Orvik\\u202E\n"), std::string::npos) << infoOut.str();
  for (const std::string& text : {out.str(), infoOut.str(), err.str()})
    for (char c : text)
      EXPECT_TRUE(c == '\t' || c == '\n' || static_cast<unsigned char>(c) >= 0x20);
}

TEST_F(ScheduledRun, InfoShowsTheYearThePeriodsAndTheBudgetSource) {
  std::istringstream in;
  InfoOptions info;
  info.changeDateFormat = true;
  RunOptions run;
  run.settingsFile = Sample(kSettingsFileName).string();
  std::ostringstream out, err;
  ASSERT_EQ(RunInfoCommand(info, run, in, out, err), 0) << err.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("Company: Orvik Services NZ Ltd\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Financial year: 2027 (April 2026 to March 2027)\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Period workbook: " + Sample(kSamplePeriodFileName).string() + "\n"),
            std::string::npos);
  // Twenty-four periods: the twelve of 2027, then those of 2026.
  int periods = 0;
  for (size_t at = text.find("  period "); at != std::string::npos;
       at = text.find("  period ", at + 1))
    ++periods;
  EXPECT_EQ(periods, 24);
  EXPECT_NE(
      text.find("Budgets: the budget workbook " + Sample(kSampleBudgetFileName).string() + "\n"),
      std::string::npos);

  run.noBudgetFile = true;
  std::ostringstream out2;
  ASSERT_EQ(RunInfoCommand(info, run, in, out2, err), 0);
  EXPECT_NE(out2.str().find("Budgets: the company file's job budgets\n"), std::string::npos);
}

}  // namespace
}  // namespace tallis
