/*
 * Tests the command-line runner: ParsePeriods on a range text, then the sample and report commands
 * end to end on a sample company written into a temporary folder. The per-user configuration is
 * redirected there too, so the run leaves nothing outside it.
 */
#include "app/headless.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "core/settings_file.h"
#include "data/sample_company.h"
#include "workbook/sample_workbooks.h"
#include "workbook/workbook_reader.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// Accepted forms are one period or "first-last" within 1 to 12 with first not after last; trailing
// text is refused. The outputs are checked only when parsing succeeds.
TEST(Headless, ParsesPeriods) {
  struct Case {
    const char* text;
    bool ok;
    int first, last;
  } cases[] = {{"8", true, 8, 8},     {"1-8", true, 1, 8},  {"0", false, 0, 0},
               {"3-13", false, 0, 0}, {"8-3", false, 0, 0}, {"x", false, 0, 0},
               {"1-8x", false, 0, 0}};
  for (const auto& c : cases) {
    int first = 1, last = 12;
    EXPECT_EQ(ParsePeriods(c.text, first, last), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(first, c.first);
      EXPECT_EQ(last, c.last);
    }
  }
}

// The runner end to end on the sample, with the program's own per-user files kept in the test's
// folder.
TEST(Headless, WritesTheSampleReportsAndKeepsExistingFiles) {
  test::TempFolder folder;
  // The third argument 1 overwrites any XDG_CONFIG_HOME already set.
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  SampleOptions sample;
  sample.folder = (folder / "sample").string();
  ASSERT_EQ(RunSampleCommand(sample), 0);
  const std::string settings = (folder / "sample" / kSettingsFileName).string();
  const std::string company = test::ReadFile(folder / "sample" / kSampleCompanyFileName);

  ReportOptions trd;
  trd.code = "TRD";
  trd.format = "AB";
  trd.periods = "1-8";
  trd.changeDateFormat = true;
  trd.output = (folder / "trading").string();
  EXPECT_EQ(RunReportCommand(trd, settings), 0);
  // The report's file name is `output` with .XLSX appended.
  const auto written = folder / "trading.XLSX";
  ASSERT_TRUE(std::filesystem::exists(written));
  EXPECT_EQ(OpenWorkbook(written)->sheetCount(), 2);  // the summary, then all sites

  // A second run without --replace keeps the file and fails.
  const std::string before = test::ReadFile(written);
  // Changing the jobs makes the replacing run's file differ, so the EXPECT_NE below can tell
  // whether the file was rewritten.
  trd.jobs = "N101";
  EXPECT_NE(RunReportCommand(trd, settings), 0);
  EXPECT_EQ(test::ReadFile(written), before);
  trd.replace = true;
  EXPECT_EQ(RunReportCommand(trd, settings), 0);
  EXPECT_NE(test::ReadFile(written), before);

  ReportOptions bgt;
  bgt.code = "BGT";
  bgt.periods = "8";
  bgt.changeDateFormat = true;
  bgt.output = (folder / "budget").string();
  EXPECT_EQ(RunReportCommand(bgt, settings), 0);
  ReportOptions cons;
  cons.code = "CONS";
  cons.name = "All sites";
  cons.changeDateFormat = true;
  cons.output = (folder / "cons").string();
  EXPECT_EQ(RunReportCommand(cons, settings), 0);

  // A job number unknown to the sample company makes the command fail.
  ReportOptions unknown = bgt;
  unknown.jobs = "ZZZ";
  unknown.output = (folder / "nothing").string();
  EXPECT_NE(RunReportCommand(unknown, settings), 0);

  // The company file is read, never written.
  EXPECT_EQ(test::ReadFile(folder / "sample" / kSampleCompanyFileName), company);
}

}  // namespace
}  // namespace tallis
