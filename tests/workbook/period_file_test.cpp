/*
 * Tests ReadPeriodFile against period workbooks written on the spot: which rows it takes, in what
 * order, and how many for each report code. It also tests the message and state it leaves when the
 * file is missing, too short, lacks the heading or is not a workbook. PeriodRun points a fresh
 * state's period-file settings into its own temporary folder, so each case reads only the file
 * written there. The messages raised go to ScriptedUi, where the tests read them back.
 */
#include "workbook/period_file.h"

#include <gtest/gtest.h>

#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "workbook/workbook_writer.h"

namespace tallis {
namespace {

// A period sheet: heading (in the given case) after a title row, then `rows` periods numbered
// from `first` and wrapping after 12, each four weeks long from 1 April 2026 as real dates.
void WritePeriods(const std::filesystem::path& path, int rows, int first = 4,
                  const char* heading = "Period") {
  WorkbookWriter w;
  w.setText(1, 1, "Orvik periods 2027");
  w.setText(3, 1, heading);
  w.setText(3, 2, "From");
  w.setText(3, 3, "To");
  // The serial day number of 1 April 2026, which the first test reads back as 20260401.
  const double april2026 = 46113;
  for (int i = 0; i < rows; ++i) {
    // Numbers run on from first and wrap after 12: with first 4, rows 0 to 8 hold 4 to 12 and row
    // 9 holds 1.
    w.setNumber(4 + i, 1, (first - 1 + i) % 12 + 1);
    // Periods are 28 days apart and each ends 27 days after its start, so row 0 runs 46113 to
    // 46140, read back as 20260401 to 20260428.
    w.setNumber(4 + i, 2, april2026 + 28 * i);
    // The two date columns get different formats; the first test reads row 0's From cell back as
    // the text 01/04/2026.
    w.setNumberFormat(4 + i, 2, "dd/mm/yyyy");
    w.setNumber(4 + i, 3, april2026 + 28 * i + 27);
    w.setNumberFormat(4 + i, 3, "d mmm yyyy");
    w.setText(4 + i, 4, "note " + std::to_string(i));
  }
  // A trailing Total row, which the counts below show is never taken as a period: CONS reads all
  // 30 rows and gets 30.
  w.setText(4 + rows, 1, "Total");
  ASSERT_EQ(w.save(path), "");
}

struct PeriodRun {
  // The trading report reads 12 periods, the budget report 24, the consolidated report all.
  explicit PeriodRun(const std::string& code)
      : state(test::NewState()),
        limit(code == "TRD"   ? 12
              : code == "BGT" ? 24
                              : 0) {
    // The folder keeps a trailing slash and the name sits in its own setting; file() must name the
    // same place for the reader to find what WritePeriods wrote.
    state->settings.OVKPDPath = folder.path().string() + "/";
    state->settings.OVKPDFile = "OVKPD2027.xlsx";
  }
  std::filesystem::path file() const { return folder / "OVKPD2027.xlsx"; }
  test::TempFolder folder;
  std::unique_ptr<AppState> state;
  size_t limit;
  ScriptedUi ui;
  PeriodTables periods;
};

TEST(ReadPeriodFile, TakesPeriodRowsInFileOrder) {
  PeriodRun run("TRD");
  // The heading is written in lower case and the file still passes.
  WritePeriods(run.file(), 12, 4, "period");
  ReadPeriodFile(*run.state, run.ui, run.periods, run.limit);
  EXPECT_TRUE(run.periods.PeriodFileValid);
  EXPECT_TRUE(run.ui.messages.empty());
  ASSERT_EQ(run.periods.PeriodCount, 12);
  EXPECT_EQ(run.periods.PeriodTable[0][0], "4");
  EXPECT_EQ(run.periods.PeriodTable[0][1], "20260401");
  EXPECT_EQ(run.periods.PeriodTable[0][2], "20260428");
  EXPECT_EQ(run.periods.PeriodFileCells[0][1], "01/04/2026");
  EXPECT_EQ(run.periods.PeriodFileCells[0][3], "note 0");
  // Row 9 holds period 1 and row 11 period 3, so the table keeps file order rather than sorting by
  // number.
  EXPECT_EQ(run.periods.PeriodTable[9][0], "1");
  EXPECT_EQ(run.periods.PeriodTable[11][0], "3");
}

TEST(ReadPeriodFile, StopsByReportCode) {
  struct Case {
    const char* code;
    int count;
  } cases[] = {{"TRD", 12}, {"BGT", 24}, {"CONS", 30}};
  for (const auto& c : cases) {
    PeriodRun run(c.code);
    WritePeriods(run.file(), 30);
    ReadPeriodFile(*run.state, run.ui, run.periods, run.limit);
    EXPECT_EQ(run.periods.PeriodCount, c.count) << c.code;
    EXPECT_TRUE(run.periods.PeriodFileValid) << c.code;
  }
}

TEST(ReadPeriodFile, ReportsMissingAndInvalidFiles) {
  PeriodRun missing("TRD");
  // A count set before the call is left at 7 when the file is missing.
  missing.periods.PeriodCount = 7;
  ReadPeriodFile(*missing.state, missing.ui, missing.periods, missing.limit);
  EXPECT_FALSE(missing.periods.PeriodFileValid);
  EXPECT_EQ(missing.periods.PeriodCount, 7);
  ASSERT_EQ(missing.ui.messages.size(), 1u);
  EXPECT_EQ(missing.ui.messages[0].title, "File not found");
  EXPECT_EQ(missing.ui.messages[0].text,
            "The OVK Period file OVKPD2027.xlsx does not exist.\r\n \r\n");

  // Eleven rows are one short of the 12 the trading report needs: the 11 read stay counted, yet
  // the file is marked invalid.
  PeriodRun shortFile("TRD");
  WritePeriods(shortFile.file(), 11);
  ReadPeriodFile(*shortFile.state, shortFile.ui, shortFile.periods, shortFile.limit);
  EXPECT_FALSE(shortFile.periods.PeriodFileValid);
  EXPECT_EQ(shortFile.periods.PeriodCount, 11);
  ASSERT_EQ(shortFile.ui.messages.size(), 1u);
  EXPECT_EQ(shortFile.ui.messages[0].title, "External file for OVK Periods");
  EXPECT_EQ(shortFile.ui.messages[0].text,
            "Invalid format for OVK Period file.\r\n\r\nColumn headings required: \r\n'Period'... "
            "'From' ... 'To' \r\n");

  PeriodRun noHeading("TRD");
  WritePeriods(noHeading.file(), 12, 4, "Number");
  ReadPeriodFile(*noHeading.state, noHeading.ui, noHeading.periods, noHeading.limit);
  EXPECT_FALSE(noHeading.periods.PeriodFileValid);
  // With the wrong heading no row is taken at all, unlike the short file above.
  EXPECT_EQ(noHeading.periods.PeriodCount, 0);

  PeriodRun notWorkbook("TRD");
  test::WriteFile(notWorkbook.file(), "Period,From,To\n");
  ReadPeriodFile(*notWorkbook.state, notWorkbook.ui, notWorkbook.periods, notWorkbook.limit);
  EXPECT_FALSE(notWorkbook.periods.PeriodFileValid);
  ASSERT_EQ(notWorkbook.ui.messages.size(), 1u);
  // Plain comma-separated text under the .xlsx name is refused; rfind at 0 checks only how the
  // message begins.
  EXPECT_EQ(notWorkbook.ui.messages[0].text.rfind("An error has occurred - ", 0), 0u);
}

}  // namespace
}  // namespace tallis
