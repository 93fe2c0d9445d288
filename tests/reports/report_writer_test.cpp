/*
 * Tests MakeReportDates (month count, period heading in either date order, debug message),
 * PageLengthsFor (lines per page by body font) and EndReport (whether the workbook is saved and
 * what the user is told).
 */
#include "reports/report_writer.h"

#include <gtest/gtest.h>

#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

TEST(ReportWriter, ReportDatesInBothOrders) {
  auto state = test::NewState();
  ScriptedUi ui;
  using namespace std::chrono;
  // November 2025 to February 2026 covers four calendar months: Nov, Dec, Jan and Feb.
  const Date from = year(2025) / November / 1, to = year(2026) / February / 28;
  auto d = MakeReportDates(*state, ui, from, to);
  EXPECT_EQ(d.MonthsInRange, 4);
  EXPECT_EQ(d.PeriodHeading, "01/11/2025 to 28/02/2026");
  state->dateOrder = DateOrder::MonthFirst;
  d = MakeReportDates(*state, ui, from, to);
  EXPECT_EQ(d.PeriodHeading, "11/01/2025 to 02/28/2026");
  EXPECT_TRUE(ui.messages.empty());
  // With DebugMode "ON", one extra message shows both dates in year-month-day form.
  state->settings.DebugMode = "ON";
  MakeReportDates(*state, ui, from, to);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "sODBCFromDate = 2025-11-01 sODBCToDate = 2026-02-28\r\n");
}

// With PTLines 0, each point of body font takes 5 lines off both orientations: 8 gives 75/58, 9
// gives 70/53 and 10 gives 65/48. Landscape is always 17 shorter, and font 0 gets the size-9
// lengths.
TEST(ReportWriter, PageLengths) {
  Settings s;
  s.PTLines = 0;
  for (auto [font, portrait, landscape] :
       {std::tuple{8, 75, 58}, {9, 70, 53}, {10, 65, 48}, {0, 70, 53}}) {
    s.BodyFont = static_cast<std::int16_t>(font);
    EXPECT_EQ(PageLengthsFor(s).portrait, portrait);
    EXPECT_EQ(PageLengthsFor(s).landscape, landscape);
  }
}

// ExcelFile starts at -1 so that the failed save shows it reset to 0. With no rows written,
// nothing is saved or said. With rows and an existing folder, the file is saved, the user is told
// its name and folder, and it is opened. With a missing folder, one "Saving Excel file" message is
// shown and nothing is opened.
TEST(ReportWriter, EndReport) {
  test::TempFolder folder;
  struct Case {
    bool done;
    std::string folder;
    bool saved;
  } cases[] = {{false, folder.path().string() + "/", false},
               {true, folder.path().string() + "/", true},
               {true, folder.path().string() + "/missing/", false}};
  for (const auto& c : cases) {
    auto state = test::NewState();
    state->OutputToFile = true;
    state->settings.ExcelFile = -1;
    state->settings.OutputFilePath = c.folder;
    state->settings.OutputFileName = "R.XLSX";
    ScriptedUi ui;
    ReportOutput out;
    StartWorkbook(out.sheet);
    out.workbook().setText(1, 1, "x");
    out.wroteRows = c.done;
    EndReport(*state, ui, out);
    EXPECT_EQ(out.Answer, c.saved);
    if (!c.done) {
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_FALSE(std::filesystem::exists(folder / "R.XLSX"));
    } else if (c.saved) {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].title, "Data File Created");
      EXPECT_EQ(ui.messages[0].text,
                "An Excel file has been created as follows:\r\n\r\nFile Name   "
                "R.XLSX\r\n\r\nFolder         " +
                    c.folder + "\r\n\r\n");
      EXPECT_EQ(ui.openedDocuments.size(), 1u);
    } else {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].title, "Saving Excel file");
      EXPECT_TRUE(ui.openedDocuments.empty());
      EXPECT_EQ(state->settings.ExcelFile, 0);
    }
  }
}

}  // namespace
}  // namespace tallis
