/*
 * Tests ReadPeriodFile on workbooks built in code, each through a PeriodRun that points a fresh
 * AppState at a temporary folder, reads with a row limit and an optional financial year, and
 * records validity, the failure and the messages a scripted UI received. When a read fails, the
 * fixture still loads the raw rows with ReadPeriodRows from the file the failure names, so tests
 * can check both the message and how many rows the sheet held. The cases cover headings, row
 * limits, missing and non-workbook files, date text, overlaps, gaps, year coverage, period
 * numbering and a named pipe.
 */
#include "sources/period_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>

#include "core/named_file.h"
#include "platform/file_routines.h"
#include "reports/read_feedback.h"
#include "support/company_fixture.h"
#include "support/fifo.h"
#include "support/scripted_ui.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "xlsx/workbook_writer.h"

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
  // 46113 is the day serial that the first test reads back as 1 April 2026; From and To are
  // written as numbers with a date format, so the reader has to turn serials into dates.
  const double april2026 = 46113;
  for (int i = 0; i < rows; ++i) {
    // Wraps after 12: with first 4, i=0 gives 4, i=9 gives (3+9)%12+1 = 1 and i=11 gives 3, as
    // TakesPeriodRowsInFileOrder expects.
    w.setNumber(4 + i, 1, (first - 1 + i) % 12 + 1);
    w.setNumber(4 + i, 2, april2026 + 28 * i);
    // The two date columns use different formats; the test expects cells[1] as "01/04/2026", so
    // cells hold the displayed text while first and last hold the dates.
    w.setNumberFormat(4 + i, 2, "dd/mm/yyyy");
    w.setNumber(4 + i, 3, april2026 + 28 * i + 27);
    w.setNumberFormat(4 + i, 3, "d mmm yyyy");
    // A fourth column past To, expected back as cells[3], so columns after the three headed ones
    // are kept.
    w.setText(4 + i, 4, "note " + std::to_string(i));
  }
  // With limit 0, 30 written rows give 30 periods, so this closing text row is not taken as a
  // period.
  w.setText(4 + rows, 1, "Total");
  ASSERT_TRUE(test::Succeeded(w.save(path)));
}

struct PeriodRun {
  // The trading report reads 12 periods, the budget report 24, the consolidated report all (0).
  explicit PeriodRun(size_t limit = 12) : state(test::NewState()), limit(limit) {
    // The folder is stored with a trailing separator and the file name apart, the two parts handed
    // to NamedFile.
    state->settings.OVKPDPath = folder.path().string() + kSeparator;
    state->settings.OVKPDFile = "OVKPD2027.xlsx";
  }
  std::filesystem::path file() const { return folder / "OVKPD2027.xlsx"; }
  test::TempFolder folder;
  std::unique_ptr<AppState> state;
  size_t limit;
  // Reads as a report does and tells the user as the reports do; a workbook that is not valid
  // leaves its rows as written.
  bool read(int financialYear = 0) {
    auto file = ReadPeriodFile(NamedFile{state->settings.OVKPDPath, state->settings.OVKPDFile},
                               limit, financialYear, state->settings.FirstMonth);
    // valid and failure are set afresh on every call, so a fixture can be read again without stale
    // results.
    valid = file.ok();
    failure.reset();
    if (file) {
      periods = std::move(*file);
      return true;
    }
    failure = file.failure();
    ShowFailure(ui, file.failure());
    // Re-reads the rows from the path the failure names, so tests can count the rows of a rejected
    // sheet: 11 for a short file, 0 without the Period heading.
    auto rows = ReadPeriodRows(file.failure().where.file, limit);
    // When even the rows cannot be read, as for a missing file, periods is left empty.
    periods = rows ? std::move(*rows) : PeriodFile{};
    return false;
  }
  ScriptedUi ui;
  PeriodFile periods;
  bool valid = false;
  std::optional<Failure> failure;
};

TEST(ReadPeriodFile, TakesPeriodRowsInFileOrder) {
  PeriodRun run;
  // The heading is written in lower case and the read still passes, so the Period heading is
  // matched regardless of case.
  WritePeriods(run.file(), 12, 4, "period");
  run.read();
  EXPECT_TRUE(run.valid);
  EXPECT_TRUE(run.ui.messages.empty());
  const auto& p = run.periods.periods;
  ASSERT_EQ(p.size(), 12u);
  using namespace std::chrono;
  // row is the sheet row: the heading sits on row 3, so the first period is row 4.
  EXPECT_EQ(p[0].row, 4);
  EXPECT_EQ(p[0].cells[0], "4");
  EXPECT_EQ(p[0].first, 2026y / April / 1);
  EXPECT_EQ(p[0].last, 2026y / April / 28);
  EXPECT_EQ(p[0].cells[1], "01/04/2026");
  EXPECT_EQ(p[0].cells[3], "note 0");
  EXPECT_EQ(p[9].cells[0], "1");
  // The twelfth period: 1 April 2026 + 11 x 28 days = 3 February 2027, four weeks long.
  EXPECT_EQ(p[11].cells[0], "3");
  EXPECT_EQ(p[11].first, 2027y / February / 3);
  EXPECT_EQ(p[11].last, 2027y / March / 2);
}

TEST(ReadPeriodFile, StopsAtTheRowLimit) {
  // A limit of 0 reads all 30 rows; 12 and 24 stop there though more follow, and each read is
  // still valid.
  struct Case {
    size_t limit, count;
  } cases[] = {{12, 12}, {24, 24}, {0, 30}};
  for (const auto& c : cases) {
    PeriodRun run(c.limit);
    WritePeriods(run.file(), 30);
    run.read();
    EXPECT_EQ(run.periods.periods.size(), c.count) << c.limit;
    EXPECT_TRUE(run.valid) << c.limit;
  }
}

TEST(ReadPeriodFile, ReportsMissingAndInvalidFiles) {
  PeriodRun missing;
  missing.read();
  EXPECT_FALSE(missing.valid);
  EXPECT_TRUE(missing.periods.periods.empty());
  // One message only, though the fixture then also tries to read rows from the same missing file.
  ASSERT_EQ(missing.ui.messages.size(), 1u);
  EXPECT_EQ(missing.ui.messages[0].title, "File not found");
  // The full path, so the user sees which folder was searched.
  EXPECT_EQ(missing.ui.messages[0].text,
            "The OVK Period file " + missing.file().string() + " does not exist.\r\n \r\n");
  // The failure names the full path, which read() uses for its fallback ReadPeriodRows.
  ASSERT_TRUE(missing.failure);
  EXPECT_EQ(missing.failure->where.file, missing.file().string());

  PeriodRun shortFile;
  // Eleven rows against a limit of 12 fail with the headings message, yet the fallback still
  // yields the 11 rows.
  WritePeriods(shortFile.file(), 11);
  shortFile.read();
  EXPECT_FALSE(shortFile.valid);
  EXPECT_EQ(shortFile.periods.periods.size(), 11u);
  ASSERT_EQ(shortFile.ui.messages.size(), 1u);
  EXPECT_EQ(shortFile.ui.messages[0].title, "External file for OVK Periods");
  EXPECT_EQ(shortFile.ui.messages[0].text,
            "Invalid format for OVK Period file.\r\n\r\nColumn headings required: \r\n'Period'... "
            "'From' ... 'To' \r\n");

  PeriodRun noHeading;
  // Without a Period heading not even the fallback finds rows.
  WritePeriods(noHeading.file(), 12, 4, "Number");
  noHeading.read();
  EXPECT_FALSE(noHeading.valid);
  EXPECT_EQ(noHeading.periods.periods.size(), 0u);

  PeriodRun notWorkbook;
  // Text that is not a workbook under the .xlsx name fails with the general error prefix, not a
  // format message.
  test::WriteFile(notWorkbook.file(), "Period,From,To\n");
  notWorkbook.read();
  EXPECT_FALSE(notWorkbook.valid);
  ASSERT_EQ(notWorkbook.ui.messages.size(), 1u);
  EXPECT_EQ(notWorkbook.ui.messages[0].text.rfind("An error has occurred - ", 0), 0u);
}

// Twelve four-week periods from 1 April 2026 as text, with some rows replaced.
void WriteTextPeriods(const std::filesystem::path& path,
                      const std::map<int, std::pair<std::string, std::string>>& replaced) {
  WorkbookWriter w;
  // Only the Period heading is written, in row 1, so period n sits on sheet row n + 1; the good
  // case passes without From and To headings.
  w.setText(1, 1, "Period");
  const char* from[12] = {"01/04/2026", "29/04/2026", "27/05/2026", "24/06/2026",
                          "22/07/2026", "19/08/2026", "16/09/2026", "14/10/2026",
                          "11/11/2026", "09/12/2026", "06/01/2027", "03/02/2027"};
  const char* to[12] = {"28/04/2026", "26/05/2026", "23/06/2026", "21/07/2026",
                        "18/08/2026", "15/09/2026", "13/10/2026", "10/11/2026",
                        "08/12/2026", "05/01/2027", "02/02/2027", "31/03/2027"};
  for (int i = 0; i < 12; ++i) {
    // replaced is keyed by period number, 1 to 12, not by sheet row.
    auto it = replaced.find(i + 1);
    w.setNumber(2 + i, 1, i + 1);
    w.setText(2 + i, 2, it == replaced.end() ? from[i] : it->second.first);
    w.setText(2 + i, 3, it == replaced.end() ? to[i] : it->second.second);
  }
  ASSERT_TRUE(test::Succeeded(w.save(path)));
}

TEST(ReadPeriodFile, ChecksDatesAndOrder) {
  // Each fault line starts with CR LF and names sheet rows, one more than the period number:
  // period 3 is row 4.
  const std::string head = "The OVK Period file OVKPD2027.xlsx holds periods that cannot be used:";
  // ISO and month-first text are refused, each bad cell reported on its own line; 31/02 is no
  // date; "3/2/2027" is refused, so day and month need two digits. Period 5 starting on period 4's
  // last day overlaps it, and period 12 given period 1's dates is reported against row 2, so
  // overlaps are checked between any two periods, not only neighbours.
  struct Case {
    std::map<int, std::pair<std::string, std::string>> replaced;
    std::string faults;  // "" when the file is good
  } cases[] = {
      {{}, ""},
      {{{3, {"2026-05-27", "23/06/2026"}}},
       "\r\nRow 4: From \"2026-05-27\" is not a date (dd/mm/yyyy)"},
      {{{3, {"05/27/2026", "06/23/2026"}}},
       "\r\nRow 4: From \"05/27/2026\" is not a date (dd/mm/yyyy)"
       "\r\nRow 4: To \"06/23/2026\" is not a date (dd/mm/yyyy)"},
      {{{2, {"29/04/2026", "31/02/2026"}}, {12, {"3/2/2027", "31/03/2027"}}},
       "\r\nRow 3: To \"31/02/2026\" is not a date (dd/mm/yyyy)"
       "\r\nRow 13: From \"3/2/2027\" is not a date (dd/mm/yyyy)"},
      {{{5, {"22/07/2026", "21/07/2026"}}},
       "\r\nRow 6: the period ends (21/07/2026) before it begins (22/07/2026)"},
      {{{5, {"21/07/2026", "18/08/2026"}}}, "\r\nRows 5 and 6: the periods overlap"},
      {{{1, {"01/04/2026", "30/04/2026"}}}, "\r\nRows 2 and 3: the periods overlap"},
      {{{12, {"01/04/2026", "28/04/2026"}}}, "\r\nRows 2 and 13: the periods overlap"},
  };
  for (const auto& c : cases) {
    PeriodRun run;
    WriteTextPeriods(run.file(), c.replaced);
    // read() passes financial year 0 here, and only date, order and overlap faults are expected.
    run.read();
    EXPECT_EQ(run.valid, c.faults.empty()) << c.faults;
    if (c.faults.empty()) {
      EXPECT_TRUE(run.ui.messages.empty());
    } else {
      ASSERT_EQ(run.ui.messages.size(), 1u) << c.faults;
      EXPECT_EQ(run.ui.messages[0].title, "External file for OVK Periods");
      // All faults of one file arrive in a single message after the head line.
      EXPECT_EQ(run.ui.messages[0].text, head + c.faults);
    }
  }
}

// Read for a financial year, the periods follow one another without a day between them and
// cover that year to within a week at either end.
TEST(ReadPeriodFile, PeriodsDescribeTheYearTheyAreReadFor) {
  const std::string head = "The OVK Period file OVKPD2027.xlsx holds periods that cannot be used:";
  // The coverage fault names rows 2 to 13, the whole block of the year.
  const std::string notTheYear = "\r\nRows 2 to 13: the periods run from ";
  // A week of slack: period 1 from 25/03/2026 is seven days early and passes, from 24/03/2026
  // eight and fails; period 12 may end 07/04/2027 but not 08/04/2027. Period 5 starting 23/07/2026
  // after period 4 ended 21/07/2026 leaves 22/07/2026 in no period.
  struct Case {
    std::map<int, std::pair<std::string, std::string>> replaced;
    int year;
    std::string faults;  // "" when the file is good
  } cases[] = {
      {{}, 2027, ""},
      {{{1, {"25/03/2026", "28/04/2026"}}}, 2027, ""},   // a week early
      {{{12, {"03/02/2027", "07/04/2027"}}}, 2027, ""},  // a week late
      {{{5, {"23/07/2026", "18/08/2026"}}},
       2027,
       "\r\nRows 5 and 6: the days from 22/07/2026 to 22/07/2026 are in no period"},
      {{{5, {"22/07/2026", "16/08/2026"}}, {7, {"17/09/2026", "13/10/2026"}}},
       2027,
       "\r\nRows 6 and 7: the days from 17/08/2026 to 18/08/2026 are in no period"
       "\r\nRows 7 and 8: the days from 16/09/2026 to 16/09/2026 are in no period"},
      {{{1, {"24/03/2026", "28/04/2026"}}},
       2027,
       notTheYear + "24/03/2026 to 31/03/2027, not over the financial year 2027 (01/04/2026 to "
                    "31/03/2027)"},
      {{{12, {"03/02/2027", "08/04/2027"}}},
       2027,
       notTheYear + "01/04/2026 to 08/04/2027, not over the financial year 2027 (01/04/2026 to "
                    "31/03/2027)"},
      {{},
       2028,
       notTheYear + "01/04/2026 to 31/03/2027, not over the financial year 2028 (01/04/2027 to "
                    "31/03/2028)"},
  };
  for (const auto& c : cases) {
    PeriodRun run;
    WriteTextPeriods(run.file(), c.replaced);
    run.read(c.year);
    EXPECT_EQ(run.valid, c.faults.empty()) << c.faults;
    if (c.faults.empty()) {
      // The streamed text is evaluated only when the expectation fails, so at(0) runs only when a
      // message exists.
      EXPECT_TRUE(run.ui.messages.empty()) << run.ui.messages.at(0).text;
    } else {
      ASSERT_EQ(run.ui.messages.size(), 1u) << c.faults;
      EXPECT_EQ(run.ui.messages[0].title, "External file for OVK Periods");
      EXPECT_EQ(run.ui.messages[0].text, head + c.faults);
    }
  }
}

// Twelve one-day periods leave no day between them, but they are not a year.
TEST(ReadPeriodFile, TwelveDaysAreNoYear) {
  PeriodRun run;
  WorkbookWriter w;
  w.setText(1, 1, "Period");
  for (int i = 0; i < 12; ++i) {
    char day[16];
    // %02d gives the two-digit days 01 to 12 the reader requires; each period is one day, From
    // equal to To.
    std::snprintf(day, sizeof day, "%02d/04/2026", i + 1);
    w.setNumber(2 + i, 1, i + 1);
    w.setText(2 + i, 2, day);
    w.setText(2 + i, 3, day);
  }
  ASSERT_TRUE(test::Succeeded(w.save(run.file())));
  // Adjacent days leave no gap, so only the coverage check fails: 01/04/2026 to 12/04/2026 is far
  // from the year.
  run.read(2027);
  EXPECT_FALSE(run.valid);
  ASSERT_EQ(run.ui.messages.size(), 1u);
  EXPECT_EQ(run.ui.messages[0].text,
            "The OVK Period file OVKPD2027.xlsx holds periods that cannot be used:\r\nRows 2 to "
            "13: the periods run from 01/04/2026 to 12/04/2026, not over the financial year 2027 "
            "(01/04/2026 to 31/03/2027)");
}

// The budget report's second twelve are the year before; a part of a year is only checked for
// days between its periods.
TEST(ReadPeriodFile, EachTwelveIsTheYearBefore) {
  auto write = [](const std::filesystem::path& path, int rows, int secondYear) {
    WorkbookWriter w;
    w.setText(1, 1, "Period");
    for (int i = 0; i < rows; ++i) {
      // Calendar months from April: i=0 is month (0+3)%12+1 = 4 of 2027 - 1, i=9 is January 2027,
      // and i=12 starts the second twelve at April of secondYear - 1.
      const int year = (i < 12 ? 2027 : secondYear) - ((i % 12) < 9 ? 1 : 0);
      const int month = (i % 12 + 3) % 12 + 1;
      // Indexed by month - 1 from January, with 28 days for February.
      static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      char from[16], to[16];
      std::snprintf(from, sizeof from, "01/%02d/%d", month, year);
      std::snprintf(to, sizeof to, "%02d/%02d/%d", kDays[month - 1], month, year);
      // Numbers restart at 1 for the second twelve.
      w.setNumber(2 + i, 1, i % 12 + 1);
      w.setText(2 + i, 2, from);
      w.setText(2 + i, 3, to);
    }
    ASSERT_TRUE(test::Succeeded(w.save(path)));
  };
  PeriodRun good(24);
  // Read for 2027, the second twelve must cover April 2025 to March 2026, which secondYear 2026
  // gives.
  write(good.file(), 24, 2026);
  EXPECT_TRUE(good.read(2027));
  EXPECT_TRUE(good.ui.messages.empty());

  PeriodRun part(24);
  // Rows 14 to 19 hold April to September 2025 with no day between them, so the partial second
  // year passes.
  write(part.file(), 18, 2026);
  EXPECT_TRUE(part.read(2027));

  PeriodRun wrong(24);
  // secondYear 2025 moves the second twelve a year early, reported against rows 14 to 25 and the
  // financial year 2026.
  write(wrong.file(), 24, 2025);
  EXPECT_FALSE(wrong.read(2027));
  ASSERT_EQ(wrong.ui.messages.size(), 1u);
  EXPECT_NE(wrong.ui.messages[0].text.find(
                "Rows 14 to 25: the periods run from 01/04/2024 to 31/03/2025, not over the "
                "financial year 2026 (01/04/2025 to 31/03/2026)"),
            std::string::npos)
      << wrong.ui.messages[0].text;
}

TEST(ReadPeriodFile, YearsInAnyOrderAreNoOverlap) {
  // The later year first, as the sample lists them: consolidated reports read every row.
  PeriodRun run(0);
  WorkbookWriter w;
  w.setText(1, 1, "Period");
  for (int i = 0; i < 24; ++i) {
    // January to December of 2027, then of 2026, each only the 1st to the 28th and numbered by
    // calendar month; read with no year, the two years are not reported as overlapping.
    const int year = i < 12 ? 2027 : 2026;
    const int month = i % 12 + 1;
    char from[16], to[16];
    std::snprintf(from, sizeof from, "01/%02d/%d", month, year);
    std::snprintf(to, sizeof to, "%02d/%02d/%d", 28, month, year);
    w.setNumber(2 + i, 1, month);
    w.setText(2 + i, 2, from);
    w.setText(2 + i, 3, to);
  }
  ASSERT_TRUE(test::Succeeded(w.save(run.file())));
  run.read();
  EXPECT_TRUE(run.valid);
  EXPECT_TRUE(run.ui.messages.empty());
}

TEST(ReadPeriodFile, APipeIsRefusedNotWaitedFor) {
  PeriodRun run;
  // Skipped where no named pipe can be made; the test finishing with the not-a-regular-file text
  // shows the read neither opened the pipe as a workbook nor waited on it.
  if (!test::MakeFifo(run.file())) GTEST_SKIP() << "no named pipes in this file system";
  run.read();
  EXPECT_FALSE(run.valid);
  ASSERT_EQ(run.ui.messages.size(), 1u);
  EXPECT_EQ(run.ui.messages[0].text,
            "An error has occurred - the file OVKPD2027.xlsx is not a regular file, so it is not a "
            "workbook");
}

}  // namespace
}  // namespace tallis

namespace tallis {
namespace {

// Every cell is written as text, the number included.
struct PeriodRow {
  std::string number, from, to;
};

// Calendar months of the year ending March 2027 (FirstMonth 4), then of the year before.
std::vector<PeriodRow> MonthRows(int endingYear, int count = 12) {
  // Days per month from April, indexed by row i rather than by month.
  static const int kDays[] = {30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 28, 31};  // April on
  std::vector<PeriodRow> rows;
  for (int i = 0; i < count; ++i) {
    // i=0 gives month 4 in endingYear - 1 and i=9 month 1 in endingYear, so the twelve run April
    // to March.
    const int month = (i + 3) % 12 + 1;
    const int year = month >= 4 ? endingYear - 1 : endingYear;
    char from[16], to[16];
    std::snprintf(from, sizeof from, "01/%02d/%d", month, year);
    std::snprintf(to, sizeof to, "%02d/%02d/%d", kDays[i], month, year);
    rows.push_back({std::to_string(i + 1), from, to});
  }
  return rows;
}

void WriteRows(const std::filesystem::path& path, const std::vector<PeriodRow>& rows) {
  WorkbookWriter w;
  w.setText(1, 1, "Period");
  w.setText(1, 2, "From");
  w.setText(1, 3, "To");
  for (size_t i = 0; i < rows.size(); ++i) {
    // Sheet rows start at 2, below the headings.
    const long long row = 2 + static_cast<long long>(i);
    w.setText(row, 1, rows[i].number);
    w.setText(row, 2, rows[i].from);
    w.setText(row, 3, rows[i].to);
  }
  ASSERT_TRUE(test::Succeeded(w.save(path)));
}

// a is taken by value so the caller's rows stay as they were.
std::vector<PeriodRow> Join(std::vector<PeriodRow> a, const std::vector<PeriodRow>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// P1 is the row numbered 1 wherever it stands, and the year before is placed by its own numbers.
TEST(ReadPeriodFile, PeriodsArePlacedByTheirNumbers) {
  auto year = MonthRows(2027);
  std::swap(year[0], year[1]);  // period 2's row first
  // The year before from its period 6 (September 2025) only.
  auto before = MonthRows(2026);
  // Erasing the first five leaves periods 6 to 12 of the year ending March 2026, on sheet rows 14
  // to 20.
  before.erase(before.begin(), before.begin() + 5);
  PeriodRun run(24);
  WriteRows(run.file(), Join(year, before));
  run.read(2027);
  ASSERT_TRUE(run.valid) << (run.ui.messages.empty() ? "" : run.ui.messages[0].text);
  const auto& p = run.periods.periods;
  // 24 entries though the sheet holds 19 rows: each period sits at year block × 12 + number - 1,
  // and absent ones are filled in as Missing.
  ASSERT_EQ(p.size(), 24u);
  using namespace std::chrono;
  EXPECT_EQ(p[0].row, 3);  // the second row of periods holds period 1
  EXPECT_EQ(p[0].first, 2026y / April / 1);
  EXPECT_EQ(p[1].row, 2);
  EXPECT_EQ(p[1].first, 2026y / May / 1);
  EXPECT_EQ(p[11].last, 2027y / March / 31);
  for (size_t k = 12; k < 17; ++k) EXPECT_EQ(p[k].origin, PeriodOrigin::Missing) << k;
  EXPECT_EQ(p[17].origin, PeriodOrigin::Workbook);
  EXPECT_EQ(p[17].row, 14);  // last year's period 6, the first row after the year's twelve
  EXPECT_EQ(p[17].first, 2025y / September / 1);
  EXPECT_EQ(p[23].last, 2026y / March / 31);
}

TEST(ReadPeriodFile, NumbersMissingRepeatedOrOutOfRangeStopTheRead) {
  const std::string head = "The OVK Period file OVKPD2027.xlsx holds periods that cannot be used:";
  auto repeated = MonthRows(2027);
  // repeated[4] is period 5 on sheet row 6; it now repeats the number 4 of row 5.
  repeated[4].number = "4";  // rows 5 and 6 both period 4
  auto missing = MonthRows(2027);
  // Removing period 7 leaves 11 rows of the year, rows 2 to 12, ahead of the full year before.
  missing.erase(missing.begin() + 6);
  missing = Join(missing, MonthRows(2026));
  auto fraction = MonthRows(2027);
  fraction[2].number = "2.5";
  auto thirteen = MonthRows(2027);
  thirteen.push_back({"13", "01/04/2027", "30/04/2027"});
  auto zero = MonthRows(2027);
  zero[6].number = "0";
  // Numbered by calendar month (4 for April): period 1 would be January, after period 12.
  auto byMonth = MonthRows(2027);
  // (i+3)%12+1 numbers April 4 through March 3; taken by number, period 4 (row 2, April 2026) must
  // follow period 3 (row 13, March 2027), and it begins earlier.
  for (size_t i = 0; i < 12; ++i) byMonth[i].number = std::to_string((i + 3) % 12 + 1);
  struct Case {
    const char* what;
    std::vector<PeriodRow> rows;
    std::string faults;
  } cases[] = {
      {"repeated", repeated, "\r\nRows 5 and 6: both are period 4 of 2027"},
      {"missing", missing, "\r\nRows 2 to 12: period 7 of 2027 is not among them"},
      {"not whole", fraction,
       "\r\nRow 4: the period number \"2.5\" is not a whole number from 1 "
       "to 12"},
      {"thirteen", thirteen,
       "\r\nRow 14: the period number \"13\" is not a whole number from 1 to 12"},
      {"zero", zero, "\r\nRow 8: the period number \"0\" is not a whole number from 1 to 12"},
      {"by calendar month", byMonth,
       "\r\nRows 13 and 2: period 4 (01/04/2026 to 30/04/2026) does not come after period 3 "
       "(01/03/2027 to 31/03/2027)"},
  };
  for (const auto& c : cases) {
    PeriodRun run(24);
    WriteRows(run.file(), c.rows);
    run.read(2027);
    EXPECT_FALSE(run.valid) << c.what;
    ASSERT_EQ(run.ui.messages.size(), 1u) << c.what;
    EXPECT_EQ(run.ui.messages[0].text, head + c.faults) << c.what;
  }
}

TEST(ReadPeriodFile, AMissingWorkbookOfAYearSaysThatItMustBeMade) {
  PeriodRun run;
  run.state->settings.OVKPDFile = "OVKPD2028.xlsx";
  // Read for 2028 with that year's file absent, the not-found text gains guidance for that year;
  // read without a year, the missing-file test expects the text to end after the path line.
  run.read(2028);
  EXPECT_FALSE(run.valid);
  ASSERT_EQ(run.ui.messages.size(), 1u);
  EXPECT_EQ(run.ui.messages[0].title, "File not found");
  // The program's own text first, then the year and what to do.
  EXPECT_EQ(run.ui.messages[0].text,
            "The OVK Period file " + (run.folder / "OVKPD2028.xlsx").string() +
                " does not exist.\r\n \r\nThe period workbook of the financial year 2028 must be "
                "made before a report of that year can run: its first sheet lists the year's "
                "twelve periods under the headings Period, From and To (dd/mm/yyyy), then those "
                "of the year before.");
}

}  // namespace
}  // namespace tallis
