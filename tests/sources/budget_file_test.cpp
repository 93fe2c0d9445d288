/*
 * Tests ReadBudgetFile, which reads the budget rows of the ticked jobs from a workbook, together
 * with PostBudgetRows, which adds those rows into report lines. BudgetRun sets up a folder with
 * three accounts and four jobs and writes a workbook from rows given as strings. It then reads the
 * file and tells failures and warnings as the reports do, so each test checks both the lines built
 * and the messages shown. A sheet holds headings for Number, Name and twelve periods, then
 * one-cell job rows, each followed by its account rows of twelve amounts. The tests cover
 * headings, jobs, amounts, overflow, invalid sheets and broken files.
 */
#include "sources/budget_file.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/ui.h"
#include "data/job_list.h"
#include "engine/accounts.h"
#include "engine/report_lines.h"
#include "reports/read_feedback.h"
#include "sources/budget_posting.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "support/zip_parts.h"
#include "xlsx/workbook_writer.h"
#include "platform/files.h"

namespace tallis {
namespace {

using Row = std::vector<std::string>;  // "" empty, "#n" a number, else text

// The writer is 1-based, so entry [r][c] goes to row r+1, column c+1. A "#" prefix writes the rest
// as a number through stod ("#-3" becomes -3), and "" leaves the cell empty.
void WriteSheet(WorkbookWriter& w, const std::vector<Row>& rows) {
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const std::string& v = rows[r][c];
      if (v.empty()) continue;
      if (v[0] == '#')
        w.setNumber(static_cast<long long>(r + 1), static_cast<int>(c + 1), std::stod(v.substr(1)));
      else
        w.setText(static_cast<long long>(r + 1), static_cast<int>(c + 1), v);
    }
}

// The prefix "P" gives P1 to P12, the headings the invalid-file message asks for.
Row Heading(const char* p = "P") {
  Row row = {"Number", "Name"};
  for (int k = 1; k <= 12; ++k) row.push_back(p + std::to_string(k));
  return row;
}

// Period k holds base + k, so Amounts("5-1000", 100) has 101 in P1 and 112 in P12.
Row Amounts(const std::string& account, int base) {
  Row row = {account, "name"};
  for (int k = 1; k <= 12; ++k) row.push_back("#" + std::to_string(base + k));
  return row;
}

// Holds everything one read needs, from set-up to posted lines, and keeps the last read's failure,
// warning and lines for the test to inspect.
struct BudgetRun {
  // The budget report sums the reported range; the other reports read the twelve periods.
  explicit BudgetRun(const std::string& code)
      : state(test::NewState()),
        sums(code == "BGT" ? BudgetSums::ReportedRange : BudgetSums::Periods) {
    // The path ends in a slash and the file name is fixed, so write() must save to folder /
    // "Budgets.xlsx" for read() to find it.
    state->settings.BudgetPath = folder.path().string() + "/";
    state->settings.BudgetFile = "Budgets.xlsx";
    for (auto [id, number] : {std::pair{1, "4-1000"}, {2, "5-1000"}, {3, "6-1000"}})
      accounts.store({id, number, "n", "", 2});
    // Job "4100" is all digits; AccountAndJobRows uses it to show that such a row is taken as a
    // job row, not an account.
    for (auto [id, number] : {std::pair{10, "A1"}, {11, "B2"}, {12, "C3"}, {13, "4100"}}) {
      Job& j = jobs.next();
      j.ID = id;
      j.Number = number;
    }
    // The list is closed after all four jobs are added, before any read uses it.
    jobs.finish();
  }
  // A new writer already has one sheet, so addSheet is called only from the second sheet on; a
  // failed save stops the test here.
  void write(const std::vector<std::vector<Row>>& sheets) {
    WorkbookWriter w;
    for (size_t s = 0; s < sheets.size(); ++s) {
      if (s > 0) w.addSheet();
      WriteSheet(w, sheets[s]);
    }
    ASSERT_TRUE(test::Succeeded(w.save(folder / "Budgets.xlsx")));
  }
  // Returns true only when the file was read and every budget could be posted. It returns false
  // when the read failed, after showing the failure, or when a budget sum went beyond range. A
  // warning is shown, but the read still counts as a success.
  bool read(std::vector<std::string> selected, int highest = 12, std::string range = "YTD") {
    selectedJobs = std::move(selected);
    // Any range other than "YTD" or "CMB" is taken as a single month, which is how "MTH" in the
    // cases selects Month.
    const PeriodRange periods = range == "YTD"   ? PeriodRange::YearToDate
                                : range == "CMB" ? PeriodRange::Combined
                                                 : PeriodRange::Month;
    // The budget report sums the periods of its range; the others read all twelve.
    const auto used =
        sums == BudgetSums::ReportedRange ? BudgetPeriodsUsed(periods, highest) : AllPeriods();
    BudgetFileRequest request{{state->settings.BudgetPath, state->settings.BudgetFile},
                              accounts,
                              jobs,
                              selectedJobs,
                              usedPeriods.value_or(used)};
    const auto read = ReadBudgetFile(request, ProgressOf(ui));
    // Told as the reports tell it.
    failure.reset();
    if (!read) {
      failure = read.failure();
      ShowFailure(ui, read.failure());
      return false;
    }
    warning = read->warning;
    if (!read->warning.empty())
      static_cast<Ui&>(ui).message(read->warning, kBudgetFileInvalidTitle, Buttons::Ok,
                                   Icon::Exclamation);
    // Added into the lines as the reports do.
    const auto beyond = PostBudgetRows(read->rows, sums, request.used, accounts, jobs, lines);
    if (beyond.empty()) return true;
    static_cast<Ui&>(ui).message(BudgetsBeyondRangeText(request.workbook.name, accounts, beyond),
                                 kErrorMessageTitle);
    return false;
  }
  // Searches the 1-based lines by account and job. It returns nullptr when there is no such line,
  // which the tests use to show that a site got no budget.
  const ReportLine* line(const std::string& account, const std::string& job) {
    for (int i = 1; i <= lines.lineCount(); ++i)
      if (lines.at(i).AccountNumber == account && lines.at(i).JobNumber == job) return &lines.at(i);
    return nullptr;
  }
  test::TempFolder folder;
  std::unique_ptr<AppState> state;
  BudgetSums sums;
  std::optional<std::array<bool, 12>> usedPeriods;  // in place of the range's
  ScriptedUi ui;
  AccountList accounts;
  JobList jobs;
  ReportLines lines;
  std::vector<std::string> selectedJobs;
  std::optional<Failure> failure;  // of the last read
  std::string warning;             // of the last read that succeeded
};

// Headings in lower case, starting in column 3 under a title row, are still found. After the read,
// the progress caption names the last sheet and the progress window is hidden again.
TEST(ReadBudgetFile, LowerCaseHeadingsAnywhereInTheRow) {
  BudgetRun run("TRD");
  Row heading = {"", ""};
  for (int k = 1; k <= 12; ++k) heading.push_back("p" + std::to_string(k));
  run.write({{{"Budgets 2027"}, heading, {"A1"}, Amounts("5-1000", 100)}});
  EXPECT_TRUE(run.read({"A1"}));
  const ReportLine* l = run.line("5-1000", "A1");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->PeriodBudget[0], Money::whole(101));
  EXPECT_EQ(l->PeriodBudget[11], Money::whole(112));
  EXPECT_EQ(run.ui.captions.back(), "Reading Budget figures ... Sheet 1");
  EXPECT_FALSE(run.ui.progressVisible);
}

TEST(ReadBudgetFile, AccountAndJobRows) {
  BudgetRun run("TRD");
  run.write({{Heading(),
              Amounts("5-1000", 0),  // before any job row: nothing
              {"A1"},
              Amounts("41000", 10),  // five characters, no job: account 4-1000
              Amounts("5-1000", 20),
              Amounts("5-1000", 20),  // twice: adds up
              Amounts("6-10X0", 30),  // a letter: skipped
              Amounts("7-7777", 30),  // not an account of the list
              {"4100"},               // a job number of four characters
              Amounts("6-1000", 40),
              {"ZZZ"},  // unknown job: the rows below are ignored
              Amounts("6-1000", 50)}});
  EXPECT_TRUE(run.read({"A1", "4100"}));
  // Only three lines: 4-1000 and 5-1000 for A1, and 6-1000 for 4100. The rows before any job, the
  // lettered and unknown accounts, and the rows under ZZZ add nothing.
  EXPECT_EQ(run.lines.lineCount(), 3);
  ASSERT_TRUE(run.line("4-1000", "A1"));
  // Base 10 gives 11 in P1.
  EXPECT_EQ(run.line("4-1000", "A1")->PeriodBudget[0], Money::whole(11));
  // 5-1000 appears twice with base 20, so P3 is 23 + 23 = 46.
  EXPECT_EQ(run.line("5-1000", "A1")->PeriodBudget[2], Money::whole(46));
  EXPECT_EQ(run.line("6-1000", "4100")->PeriodBudget[0], Money::whole(41));
}

// Amounts with base 0 hold k in Pk. With highest period 3, YTD sums P1 to P3 (1 + 2 + 3 = 6),
// while MTH and CMB take P3 alone (3). YTD to period 12 sums 1 to 12, which is 78.
TEST(ReadBudgetFile, JobBudgetReportSumsByRange) {
  struct Case {
    const char* range;
    int highest;
    int expected;
  } cases[] = {{"YTD", 3, 1 + 2 + 3}, {"MTH", 3, 3}, {"CMB", 3, 3}, {"YTD", 12, 78}};
  for (const auto& c : cases) {
    BudgetRun run("BGT");
    run.write({{Heading(), {"B2"}, Amounts("5-1000", 0)}});
    EXPECT_TRUE(run.read({"B2"}, c.highest, c.range));
    ASSERT_TRUE(run.line("5-1000", "B2"));
    EXPECT_EQ(run.line("5-1000", "B2")->Budget, Money::whole(c.expected)) << c.range << c.highest;
  }
}

// Cells fill P1 onward in order. The blank third cell is P3 and reads as zero; "(1,000)" is -1000
// and "12.5" is 125000 units. No message is shown.
TEST(ReadBudgetFile, AmountsAsTextAndThousands) {
  BudgetRun run("TRD");
  Row row = {"5-1000", "name", "1,500", " 2000",     "",     "(1,000)",
             "$1,000", "#-3",  "12.5",  "1,500,000", "1 000"};
  run.write({{Heading(), {"A1"}, row}});
  EXPECT_TRUE(run.read({"A1"}));
  EXPECT_TRUE(run.ui.messages.empty());
  const auto& b = run.line("5-1000", "A1")->PeriodBudget;
  EXPECT_EQ(b[0], Money::whole(1500));
  EXPECT_EQ(b[1], Money::whole(2000));
  EXPECT_EQ(b[2], Money{});
  EXPECT_EQ(b[3], Money::whole(-1000));
  EXPECT_EQ(b[4], Money::whole(1000));
  EXPECT_EQ(b[5], Money::whole(-3));
  EXPECT_EQ(b[6], Money::fromUnits(125000));
  EXPECT_EQ(b[7], Money::whole(1500000));
  EXPECT_EQ(b[8], Money::whole(1000));
}

// A1 is ticked, so its bad cells on both sheets are collected into one error in sheet order, while
// B2's "abc" is never read. The valid "#7" in F3 is not listed. C3 is ticked without rows, but
// because the read fails only the error is shown.
TEST(ReadBudgetFile, UnreadableAmountsAreListedInOneMessage) {
  // Two sheets, bad cells on both, and a bad cell of an unticked site that is never read.
  BudgetRun run("TRD");
  run.write({{Heading(), {"A1"}, {"5-1000", "n", "NaN", "1,5", "1 5", "#7"}},
             {Heading(), {"B2"}, {"5-1000", "n", "abc"}, {"A1"}, {"6-1000", "n", "#1", "1e15"}}});
  EXPECT_FALSE(run.read({"A1", "C3"}));
  ASSERT_EQ(run.ui.messages.size(), 1u);
  EXPECT_EQ(run.ui.messages[0].title, "Error Message");
  EXPECT_EQ(run.ui.messages[0].text,
            "An error has occurred - the budget workbook Budgets.xlsx holds values that cannot be "
            "read as amounts; nothing was reported."
            "\r\nSheet 'Sheet1', cell C3: \"NaN\" is not an amount"
            "\r\nSheet 'Sheet1', cell D3: \"1,5\" is not an amount"
            "\r\nSheet 'Sheet1', cell E3: \"1 5\" is not an amount"
            "\r\nSheet 'Sheet2', cell D5: \"1e15\" is beyond the largest amount that can be "
            "reported");
  EXPECT_FALSE(run.ui.progressVisible);
}

// A numeric cell holding 1e15 is quoted in the message as "1E+15", not as the "#1e15" the test
// wrote.
TEST(ReadBudgetFile, AmountsBeyondMoneyStopTheRead) {
  struct Case {
    Row row;
    const char* why;
  } cases[] = {
      {{"5-1000", "n", "9.3e14"}, "cell C3: \"9.3e14\" is beyond"},
      {{"5-1000", "n", "#1e15"}, "cell C3: \"1E+15\" is beyond"},
      {{"5-1000", "n", "11111111111111111111"}, "cell C3: \"11111111111111111111\" is beyond"},
  };
  for (const auto& c : cases) {
    BudgetRun run("TRD");
    run.write({{Heading(), {"A1"}, c.row}});
    EXPECT_FALSE(run.read({"A1"})) << c.why;
    ASSERT_EQ(run.ui.messages.size(), 1u) << c.why;
    EXPECT_NE(run.ui.messages[0].text.find(c.why), std::string::npos) << run.ui.messages[0].text;
  }
}

// 900000000000000 is 9e18 units, under INT64_MAX of about 9.22e18. Two rows for one account reach
// 1.8e19, so the sum overflows and is reported at the second row, A4, under both sums.
TEST(ReadBudgetFile, SumsBeyondMoneyStopTheRead) {
  // Each amount fits; two rows of one account, or twelve periods of one row, do not.
  const std::string big = "900000000000000";
  Row full = {"5-1000", "n"};
  for (int k = 0; k < 12; ++k) full.push_back(big);
  for (const char* code : {"TRD", "BGT"}) {
    BudgetRun twice(code);
    twice.write({{Heading(), {"A1"}, {"5-1000", "n", big}, {"5-1000", "n", big}}});
    EXPECT_FALSE(twice.read({"A1"})) << code;
    ASSERT_EQ(twice.ui.messages.size(), 1u) << code;
    EXPECT_NE(twice.ui.messages[0].text.find(
                  "cell A4: the budget of 5-1000 added up beyond the largest amount"),
              std::string::npos)
        << twice.ui.messages[0].text;
  }
  // Under BGT, one row whose twelve periods are summed for YTD to period 12 overflows at that row,
  // A3.
  BudgetRun year("BGT");
  year.write({{Heading(), {"A1"}, full}});
  EXPECT_FALSE(year.read({"A1"}, 12, "YTD"));
  EXPECT_NE(year.ui.messages.at(0).text.find("cell A3: the budget of 5-1000 added up"),
            std::string::npos);
}

// An unticked job's rows are skipped, but reading resumes at the next job row, so C3 after an
// unticked B2 still gets 300 + 1.
TEST(ReadBudgetFile, UntickedSitesAreSkippedNotTheRestOfTheSheet) {
  // Jobs A1, B2, C3 on one sheet (a region), each with its own budget.
  auto sheet = [] {
    return std::vector<Row>{Heading(),
                            {"A1"},
                            Amounts("5-1000", 100),
                            {"B2"},
                            Amounts("5-1000", 200),
                            {"C3"},
                            Amounts("5-1000", 300)};
  };
  struct Case {
    std::vector<std::string> ticked;
    int a1, b2, c3;  // January budget, -1 when the site has no line
  } cases[] = {
      {{"A1"}, 101, -1, -1},         // the first site, as before
      {{"B2"}, -1, 201, -1},         // alone in the middle
      {{"C3"}, -1, -1, 301},         // the last site
      {{"A1", "C3"}, 101, -1, 301},  // two with an unticked one between
      {{"B2", "C3"}, -1, 201, 301},
  };
  for (const auto& c : cases) {
    BudgetRun run("TRD");
    run.write({sheet()});
    EXPECT_TRUE(run.read(c.ticked));
    EXPECT_TRUE(run.ui.messages.empty());
    const int expected[] = {c.a1, c.b2, c.c3};
    const char* jobs[] = {"A1", "B2", "C3"};
    for (int j = 0; j < 3; ++j) {
      const ReportLine* l = run.line("5-1000", jobs[j]);
      if (expected[j] < 0) {
        EXPECT_FALSE(l) << jobs[j];
      } else {
        ASSERT_TRUE(l) << jobs[j];
        EXPECT_EQ(l->PeriodBudget[0], Money::whole(expected[j])) << jobs[j];
      }
    }
  }
}

// B2 has a job row with no account rows and 4100 has no rows at all. Both are named in one
// exclamation warning, and the read still succeeds with A1's line posted.
TEST(ReadBudgetFile, TickedSitesWithoutRowsAreNamedInOneWarning) {
  BudgetRun run("TRD");
  run.write({{Heading(), {"A1"}, Amounts("5-1000", 0), {"B2"}}});
  EXPECT_TRUE(run.read({"A1", "B2", "4100"}));
  ASSERT_EQ(run.ui.messages.size(), 1u);
  EXPECT_EQ(run.ui.messages[0].title, "External file for Job Budgets");
  EXPECT_EQ(run.ui.messages[0].icon, Icon::Exclamation);
  EXPECT_EQ(run.ui.messages[0].text,
            "The Budget file Budgets.xlsx holds no budget rows for B2, 4100.\r\n\r\nTheir "
            "budgets are reported as 0.");
  EXPECT_EQ(run.warning, run.ui.messages[0].text);  // the read's value, not a message of its own
  EXPECT_TRUE(run.line("5-1000", "A1"));
}

TEST(ReadBudgetFile, SheetRulesAndValidity) {
  // An unticked job's rows are skipped; later sheets are still read; a sheet holding a ticked
  // job's rows without headings makes the file invalid, and the message names it.
  const std::vector<std::vector<Row>> valid = {
      {Heading(), {"B2"}, Amounts("5-1000", 0), {"A1"}, Amounts("5-1000", 0)},
      {Heading(), {"A1"}, Amounts("6-1000", 0)}};
  BudgetRun read("TRD");
  read.write(valid);
  EXPECT_TRUE(read.read({"A1", "C3"}));
  EXPECT_TRUE(read.line("5-1000", "A1"));  // after the unticked B2, whose rows are skipped
  EXPECT_FALSE(read.line("5-1000", "B2"));
  EXPECT_TRUE(read.line("6-1000", "A1"));

  // The third sheet holds ticked C3's rows without headings, so the whole read fails, and
  // lineCount 0 shows that nothing from the valid sheets was posted.
  BudgetRun run("TRD");
  auto invalid = valid;
  invalid.push_back({{"no headings here"}, {"C3"}, Amounts("5-1000", 0)});
  run.write(invalid);
  EXPECT_FALSE(run.read({"A1", "C3"}));
  EXPECT_EQ(run.lines.lineCount(), 0);  // nothing of an invalid file is reported
  ASSERT_EQ(run.ui.messages.size(), 1u);
  EXPECT_EQ(run.ui.messages[0].title, "External file for Job Budgets");
  EXPECT_EQ(run.ui.messages[0].text,
            "Invalid format for Job Budget file.\r\n\r\nColumn headings required: \r\n"
            "'Number'..'Name'.. 'Apr'..'May'..'Jun' ..etc \r\n"
            "\r\nSheet 'Sheet3' holds budget rows of job C3 but not the headings P1 to P12.");

  // A sheet with neither headings nor job rows is allowed and gives no message.
  BudgetRun notes("TRD");
  notes.write({{Heading(), {"A1"}, Amounts("6-1000", 0)}, {{"notes, no budgets"}}});
  EXPECT_TRUE(notes.read({"A1"}));
  EXPECT_TRUE(notes.ui.messages.empty());
}

// A job's budget is the sum of all its rows, on every sheet, whichever other jobs are ticked;
// the file is valid when every sheet with a ticked job's rows has the headings and one has them.
TEST(ReadBudgetFile, EverySheetIsReadWhateverIsTicked) {
  const std::vector<Row> first = {
      Heading(), {"A1"}, Amounts("5-1000", 100), {"B2"}, Amounts("5-1000", 200)};
  const std::vector<Row> second = {
      Heading(), {"C3"}, Amounts("5-1000", 300), {"A1"}, Amounts("5-1000", 1000)};
  const std::vector<Row> notes = {{"Notes"}, {"Budgets agreed in May"}};
  const std::vector<Row> continued = {{"A1 continued"}, {"A1"}, Amounts("5-1000", 5000)};
  const std::vector<Row> carried = {{"more"}, Amounts("5-1000", 5000)};  // A1 from the sheet before
  const std::string invalid = BudgetFileInvalidText();
  // A1's P1 is 100 + 1 from the first sheet plus 1000 + 1 from the second. "carried" has no job
  // row, so its rows belong to B2, the last job of the sheet before, which makes it invalid when
  // B2 is ticked. When no sheet has headings, the message has no sheet line; a1 of -1 means A1
  // gets no line.
  struct Case {
    const char* what;
    std::vector<std::vector<Row>> sheets;
    std::vector<std::string> ticked;
    int a1;               // A1's P1 budget when valid
    std::string message;  // "" when valid
  } cases[] = {
      {"alone", {first, second}, {"A1"}, 101 + 1001, ""},
      {"with every site", {first, second}, {"A1", "B2", "C3"}, 101 + 1001, ""},
      {"after the last one met", {first, second}, {"B2", "A1"}, 101 + 1001, ""},
      {"notes between", {first, notes, second}, {"A1", "C3"}, 101 + 1001, ""},
      {"notes only after", {first, notes}, {"A1"}, 101, ""},
      {"rows without headings",
       {first, continued},
       {"A1"},
       0,
       invalid + "\r\nSheet 'Sheet2' holds budget rows of job A1 but not the headings P1 to P12."},
      {"account rows without headings",
       {first, carried, second},
       {"B2"},
       0,
       invalid + "\r\nSheet 'Sheet2' holds budget rows of job B2 but not the headings P1 to P12."},
      {"untouched job's rows without headings", {first, continued}, {"B2"}, -1, ""},
      {"no headings anywhere", {notes, continued}, {"C3"}, 0, invalid},
  };
  for (const auto& c : cases) {
    BudgetRun run("TRD");
    run.write(c.sheets);
    // The read succeeds exactly when no message is expected.
    EXPECT_EQ(run.read(c.ticked), c.message.empty()) << c.what;
    if (!c.message.empty()) {
      ASSERT_EQ(run.ui.messages.size(), 1u) << c.what;
      EXPECT_EQ(run.ui.messages[0].text, c.message) << c.what;
      continue;
    }
    const ReportLine* l = run.line("5-1000", "A1");
    if (c.a1 < 0) {
      EXPECT_FALSE(l) << c.what;
      continue;
    }
    ASSERT_TRUE(l) << c.what;
    EXPECT_EQ(l->PeriodBudget[0], Money::whole(c.a1)) << c.what;
  }
}

// A missing file gives "File not found" and a failure whose file is the full path. A file that is
// not a complete workbook gives the generic error with the same path, and the progress window is
// hidden again.
TEST(ReadBudgetFile, MissingAndBrokenFiles) {
  BudgetRun missing("TRD");
  EXPECT_FALSE(missing.read({"A1"}));
  ASSERT_EQ(missing.ui.messages.size(), 1u);
  EXPECT_EQ(missing.ui.messages[0].title, "File not found");
  EXPECT_EQ(missing.ui.messages[0].text, "The Budget file Budgets.xlsx does not exist.\r\n \r\n");
  ASSERT_TRUE(missing.failure);
  EXPECT_EQ(PathFromUtf8(missing.failure->where.file), missing.folder / "Budgets.xlsx");

  BudgetRun broken("TRD");
  test::WriteFile(broken.folder / "Budgets.xlsx", "PK\x03\x04 but nothing else");
  EXPECT_FALSE(broken.read({"A1"}));
  ASSERT_EQ(broken.ui.messages.size(), 1u);
  EXPECT_EQ(broken.ui.messages[0].title, "Error Message");
  EXPECT_EQ(broken.ui.messages[0].text.rfind("An error has occurred - ", 0), 0u);
  ASSERT_TRUE(broken.failure);
  EXPECT_EQ(PathFromUtf8(broken.failure->where.file), broken.folder / "Budgets.xlsx");
  EXPECT_FALSE(broken.ui.progressVisible);
}

// With ReportLines(true), A1's and B2's budgets fall on one line numbered "CONS"; each adds 1 in
// P1, which makes 2.
TEST(ReadBudgetFile, ConsolidatedBudgetsShareOneLine) {
  BudgetRun run("CONS");
  run.lines = ReportLines(true);
  run.write({{Heading(), {"A1"}, Amounts("5-1000", 0), {"B2"}, Amounts("5-1000", 0)}});
  EXPECT_TRUE(run.read({"A1", "B2"}));
  ASSERT_EQ(run.lines.lineCount(), 1);
  EXPECT_EQ(run.lines.at(1).JobNumber, "CONS");
  EXPECT_EQ(run.lines.at(1).PeriodBudget[0], Money::whole(2));
}

// A cell of raw sheet XML: text inline, or a formula with or without its saved value.
std::string InlineRow(int row, const std::vector<std::string>& texts,
                      const std::string& extra = "") {
  // Each text becomes an inline-string cell with no cell reference; extra is raw XML placed after
  // them in the same row.
  std::string xml = "<row r=\"" + std::to_string(row) + "\">";
  for (size_t c = 0; c < texts.size(); ++c)
    xml += "<c t=\"inlineStr\"><is><t>" + texts[c] + "</t></is></c>";
  return xml + extra + "</row>";
}

// C3 has a formula with a saved value of 2 and reads normally. D3 holds only its formula, so it is
// the one cell reported, under the sheet name 'One' that MinimalXlsx gives.
TEST(ReadBudgetFile, FormulasWithoutSavedValuesAreReported) {
  BudgetRun run("TRD");
  std::vector<std::string> heading = {"Number", "Name"};
  for (int k = 1; k <= 12; ++k) heading.push_back("P" + std::to_string(k));
  test::WriteZip(run.folder / "Budgets.xlsx",
                 test::MinimalXlsx(InlineRow(1, heading) + InlineRow(2, {"A1"}) +
                                   InlineRow(3, {"5-1000", "n"},
                                             "<c r=\"C3\"><f>1+1</f><v>2</v></c>"
                                             "<c r=\"D3\"><f>C3*2</f></c>")));
  EXPECT_FALSE(run.read({"A1"}));
  ASSERT_EQ(run.ui.messages.size(), 1u);
  EXPECT_NE(run.ui.messages[0].text.find(
                "\r\nSheet 'One', cell D3: a formula whose value the workbook does not hold"),
            std::string::npos)
      << run.ui.messages[0].text;
  EXPECT_EQ(run.ui.messages[0].text.find("C3"), std::string::npos);
}

}  // namespace
}  // namespace tallis
