// Hostile workbooks cost bounded time and memory and end in a clear refusal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/child_tasks.h"
#include "support/fifo.h"
#include "support/temp_folder.h"
#include "support/zip_parts.h"
#include "xlsx/guarded_child.h"
#include "xlsx/workbook_reader.h"

namespace tallis {
namespace {

using Parts = std::vector<std::pair<std::string, std::string>>;

// Returns the body of the named part, first appending an empty one when no part has that name; a
// later push_back may reallocate the vector, so the reference must not be held across another call
// that adds a part.
std::string& PartOf(Parts& parts, const std::string& name) {
  for (auto& [n, body] : parts)
    if (n == name) return body;
  parts.push_back({name, ""});
  return parts.back().second;
}

// A workbook whose workbook part lists `sheets` sheets; `shared` makes them name one part.
Parts ManySheets(int sheets, bool shared) {
  // Starting from MinimalXlsx's parts with one row, the sheet list and relationships get ids rId1
  // to rIdN so sheet i points to sheet<i>.xml, or every sheet to sheet1.xml when shared:
  // ManySheets(3, true) gives three sheets naming one part.
  Parts parts = test::MinimalXlsx("<row r=\"1\"><c><v>1</v></c></row>");
  std::string list, rels;
  for (int i = 1; i <= sheets; ++i) {
    const std::string n = std::to_string(i);
    list += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    rels += "<Relationship Id=\"rId" + n + "\" Type=\"x/worksheet\" Target=\"worksheets/sheet" +
            (shared ? std::string("1") : n) + ".xml\"/>";
    if (!shared && i > 1) {
      // A copy first: adding the new part may move the one it is copied from.
      const std::string first = PartOf(parts, "xl/worksheets/sheet1.xml");
      PartOf(parts, "xl/worksheets/sheet" + n + ".xml") = first;
    }
  }
  // Both parts are overwritten whole, so the lists built above replace whatever MinimalXlsx put
  // there.
  PartOf(parts, "xl/workbook.xml") =
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
      list + "</sheets></workbook>";
  PartOf(parts, "xl/_rels/workbook.xml.rels") =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
      rels + "</Relationships>";
  return parts;
}

// Reserving the full size first keeps the many appends, 36,000 of them below, from regrowing the
// string; zero times gives an empty string.
std::string Repeat(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// `count` number formats of ids from 164 up.
std::string NumberFormats(int count) {
  // NumberFormats(21) gives ids 164 to 184, one format past a limit of 20.
  std::string formats;
  for (int id = 164; id < 164 + count; ++id)
    formats += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"0.0\"/>";
  return formats;
}

// Opens with the given limits, then reads up to 20 columns of every sheet with a visitor that
// accepts each row, so a refusal found at opening and one found only while reading a sheet both
// come back; an empty result means the whole workbook was read.
std::string ReadError(const std::filesystem::path& path, const WorkbookLimits& limits = {}) {
  auto reader = OpenWorkbook(path, limits);
  if (!reader) return reader.failure().text;
  for (int s = 1; s <= (*reader)->sheetCount(); ++s)
    if (auto read = (*reader)->readSheet(s, 20, [](long long, const auto&) { return true; }); !read)
      return read.failure().text;
  return "";
}

TEST(WorkbookLimits, TheLimitsAreFarBeyondAnyBudgetOrPeriodWorkbook) {
  const WorkbookLimits limits;
  EXPECT_EQ(limits.partBytes, 256ull << 20);
  EXPECT_EQ(limits.sharedTexts, 1'000'000u);
  EXPECT_EQ(limits.sheets, 1'000u);
  EXPECT_EQ(limits.styles, 200'000u);
}

// Each limit set small, so that one just beyond it is the size of the fault.
TEST(WorkbookLimits, HostileWorkbooksAreRefused) {
  test::TempFolder folder;
  // Each case goes one past its limit: 11 shared texts, 4 sheets, 21 cell styles, 21 number
  // formats, a row after row 1048576, a cell after column XFD, and row numbers that are negative
  // or larger than any 64-bit integer.
  const WorkbookLimits small{
      .partBytes = kMaxWorkbookPartBytes, .sharedTexts = 10, .sheets = 3, .styles = 20};
  struct Case {
    std::string file;
    Parts parts;
    std::string expected;
  } cases[] = {
      {"strings.xlsx",
       test::MinimalXlsx("<row r=\"1\"><c t=\"s\"><v>0</v></c></row>", Repeat("<si/>", 11)),
       "the workbook strings.xlsx holds more than 10 shared texts"},
      {"sheets.xlsx", ManySheets(4, false), "the workbook sheets.xlsx has more than 3 sheets"},
      {"samepart.xlsx", ManySheets(3, true),
       "two sheets of the workbook samepart.xlsx name the same part xl/worksheets/sheet1.xml"},
      {"styles.xlsx", test::MinimalXlsx("", "", "<cellXfs>" + Repeat("<xf/>", 21) + "</cellXfs>"),
       "the workbook styles.xlsx holds more than 20 cell styles"},
      {"formats.xlsx", test::MinimalXlsx("", "", "<numFmts>" + NumberFormats(21) + "</numFmts>"),
       "the workbook formats.xlsx holds more than 20 number formats"},
      {"rows.xlsx",
       test::MinimalXlsx("<row r=\"99999999999999999999\"><c><v>1</v></c></row><row><c><v>2</v>"
                         "</c></row>"),
       "the sheet \"One\" of rows.xlsx has a row numbered \"99999999999999999999\", which no "
       "workbook can hold"},
      {"lastrow.xlsx",
       test::MinimalXlsx("<row r=\"1048576\"><c><v>1</v></c></row><row><c><v>2</v></c></row>"),
       "the sheet \"One\" of lastrow.xlsx has more than 1048576 rows"},
      {"negative.xlsx", test::MinimalXlsx("<row r=\"-5\"><c><v>1</v></c></row>"),
       "the sheet \"One\" of negative.xlsx has a row numbered \"-5\""},
      {"columns.xlsx",
       test::MinimalXlsx("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>"),
       "the sheet \"One\" of columns.xlsx has a cell beyond column 16384 in row 1"},
  };
  // Only a part of the message must match, so the reader may add text around it.
  for (auto& c : cases) {
    test::WriteZip(folder / c.file, c.parts);
    const std::string error = ReadError(folder / c.file, small);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.file << ": " << error;
  }
  // At the limits themselves nothing is refused.
  test::WriteZip(
      folder / "at.xlsx",
      test::MinimalXlsx("<row r=\"1\"><c t=\"s\"><v>0</v></c></row>", Repeat("<si/>", 10),
                        "<cellXfs>" + Repeat("<xf/>", 20) + "</cellXfs>"));
  // Exactly 10 shared texts and 20 cell styles pass, as do three sheets below, so each limit
  // allows its own count and refuses only more.
  EXPECT_EQ(ReadError(folder / "at.xlsx", small), "");
  test::WriteZip(folder / "three.xlsx", ManySheets(3, false));
  EXPECT_EQ(ReadError(folder / "three.xlsx", small), "");

  // Five sheets of 0.94 MB each: every part is within 1 MB, together they pass 4 MB. (The message
  // counts whole megabytes, so the part limit can be no smaller than one.)
  Parts total = ManySheets(5, false);
  // Each row piece is 26 bytes, so 36,000 of them make 936,000 bytes plus the wrapper, under
  // 1,048,576; five such parts pass 4 MB together.
  for (int i = 1; i <= 5; ++i)
    PartOf(total, "xl/worksheets/sheet" + std::to_string(i) + ".xml") =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData>" +
        Repeat("<row><c><v>1</v></c></row>", 36'000) + "</sheetData></worksheet>";
  test::WriteZip(folder / "total.xlsx", total);
  const std::string error = ReadError(folder / "total.xlsx", {.partBytes = 1 << 20});
  EXPECT_NE(error.find("the workbook total.xlsx holds more than 4 MB of data"), std::string::npos)
      << error;
  // With a 2 MiB part limit the same five parts read without refusal.
  EXPECT_EQ(ReadError(folder / "total.xlsx", {.partBytes = 2 << 20}), "");
}

TEST(WorkbookLimits, OnlyRegularFilesAreOpened) {
  test::TempFolder folder;
  // A named pipe carries the .xlsx name but is no regular file; where one cannot be made the case
  // is skipped.
  if (!test::MakeFifo(folder / "pipe.xlsx")) GTEST_SKIP() << "no named pipes in this file system";
  EXPECT_EQ(ReadError(folder / "pipe.xlsx"),
            "the file pipe.xlsx is not a regular file, so it is not a workbook");
  // The folder itself, a directory, must also be refused with the same words.
  EXPECT_EQ(ReadError(folder.path()).find("is not a regular file") == std::string::npos, false);
}

TEST(WorkbookReader, FormulasWithoutSavedValuesAreMarked) {
  test::TempFolder folder;
  // A1 has a formula with a saved value, B1 a formula with none, C1 a plain value and D1 a text
  // formula whose saved value is empty.
  test::WriteZip(folder / "f.xlsx",
                 test::MinimalXlsx("<row r=\"1\"><c r=\"A1\"><f>1+1</f><v>2</v></c>"
                                   "<c r=\"B1\"><f>A1*2</f></c><c r=\"C1\"><v>3</v></c>"
                                   "<c r=\"D1\" t=\"str\"><f>\"\"</f><v></v></c></row>"));
  auto opened = OpenWorkbook(folder / "f.xlsx");
  ASSERT_TRUE(opened) << opened.failure().text;
  auto& reader = *opened;
  std::vector<bool> unknown;
  ASSERT_TRUE(reader->readSheet(1, 4, [&](long long, const std::vector<std::string>& cells) {
    EXPECT_EQ(cells[0], "2");
    EXPECT_EQ(cells[1], "");
    // Columns 1 to 5 are asked though only 4 are read, so the fifth shows what a column past the
    // read width reports.
    for (int c = 1; c <= 5; ++c) unknown.push_back(reader->valueUnknown(c));
    return true;
  }));
  // Only B1, the formula with no saved value, is unknown; D1's empty saved text still counts as
  // known.
  EXPECT_EQ(unknown, (std::vector<bool>{false, true, false, false, false}));
  EXPECT_FALSE(reader->valueUnknown(2));  // only while a row is visited
}

// The fixture's cell E4 holds a formula (=A4*2, saved as 3000), which FreeXL gives as empty.
TEST(WorkbookReader, XlsFormulaCellsAreMarkedNotRead) {
  for (const char* name : {"real.xls", "real.xlsx"}) {
    auto opened = OpenWorkbook(std::string(TALLIS_FIXTURES) + "/" + name);
    ASSERT_TRUE(opened) << opened.failure().text;
    auto& reader = *opened;
    std::vector<std::pair<long long, int>> unknown;
    ASSERT_TRUE(reader->readSheet(1, 6, [&](long long row, const std::vector<std::string>&) {
      for (int c = 1; c <= 6; ++c)
        if (reader->valueUnknown(c)) unknown.emplace_back(row, c);
      return true;
    }));
    // In the .xls fixture only row 4, column 5 (E4) is unknown; the .xlsx fixture keeps the saved
    // value, so nothing is.
    if (std::string(name) == "real.xls")
      EXPECT_EQ(unknown, (std::vector<std::pair<long long, int>>{{4, 5}}));
    else
      EXPECT_TRUE(unknown.empty());
  }
}

TEST(GuardedChild, HandsTheAnswerBack) {
  // More than a pipe holds at once, and the argument reaches the child.
  const auto answer = RunGuarded(test::kAnswerTask, "300000", {}, "W");
  ASSERT_TRUE(answer) << answer.failure().text;
  EXPECT_EQ(*answer, std::string(300'000, 'x'));
}

TEST(GuardedChild, AChildThatFailsGivesAClearError) {
  // The processor limit is one second; the waiting limit is far longer except for the child that
  // waits for ever, whose wait runs on the test's clock, so a busy machine cannot make one limit
  // stand in for the other.
  ChildLimits quick;
  quick.cpuSeconds = 1;
  quick.waitMilliseconds = 120'000;
  quick.memoryBytes = 256ull << 20;
  // The test's clock: the wait's limit has passed as soon as the wait starts.
  ChildLimits shortWait = quick;
  shortWait.waitMilliseconds = 2'000;
  int reads = 0;
  // The counter makes the first read of the clock return a zero time point and every later read
  // 2,000 ms past it.
  shortWait.now = [&reads] {
    const auto start = std::chrono::steady_clock::time_point();
    return reads++ == 0 ? start : start + std::chrono::milliseconds(2'000);
  };
  struct Case {
    const ChildTask& task;
    const char* expected;
  } cases[] = {
#ifdef _WIN32
      {test::kCrashTask, "The workbook w.xls could not be read; the file is damaged"},
      {test::kAbortTask, "could not be read; the file is damaged"},
#else
      {test::kCrashTask, "The workbook w.xls stopped its reader (signal 11)"},
      {test::kAbortTask, "stopped its reader (signal 6)"},
#endif
      {test::kSpinTask, "took more time than any workbook should"},
      {test::kHangTask, "could not be read within 2 seconds"},
      {test::kThrowTask, "could not be read; the file is damaged"},
      {test::kExitTask, "could not be read; the file is damaged"},
  };
  for (const auto& c : cases) {
    // Only the hanging task gets shortWait, picked by comparing addresses with kHangTask; the
    // POSIX cases expect signal 11 for the crash and 6 for the abort, the numbers of SIGSEGV and
    // SIGABRT.
    const auto answer = RunGuarded(c.task, "", &c.task == &test::kHangTask ? shortWait : quick,
                                   "The workbook w.xls");
    ASSERT_FALSE(answer) << c.task.name;
    EXPECT_NE(answer.failure().text.find(c.expected), std::string::npos)
        << c.task.name << ": " << answer.failure().text;
  }
}

TEST(GuardedChild, MemoryBeyondTheLimitEndsTheChildOnly) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "no address-space limit under AddressSanitizer";
#endif
  ChildLimits small;
  // 128 MiB; the test process must keep running and see a failure, not be ended along with the
  // child.
  small.memoryBytes = 128ull << 20;
  EXPECT_FALSE(RunGuarded(test::kGrowTask, "", small, "w"));
}

}  // namespace
}  // namespace tallis
