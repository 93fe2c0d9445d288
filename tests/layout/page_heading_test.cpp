#include "layout/page_heading.h"

#include <gtest/gtest.h>

#include "reports/report_context.h"
#include "reports/run_report.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

TEST(ReportWriter, ReportDatesInBothOrders) {
  ScriptedUi ui;
  using namespace std::chrono;
  const Date from = year(2025) / November / 1, to = year(2026) / February / 28;
  EXPECT_EQ(PeriodHeading(from, to, DateOrder::DayFirst), "01/11/2025 to 28/02/2026");
  EXPECT_EQ(PeriodHeading(from, to, DateOrder::MonthFirst), "11/01/2025 to 02/28/2026");
  ReportContext context;
  ShowReadDates(context, ui, from, to);
  EXPECT_TRUE(ui.messages.empty());
  context.showReadDates = true;
  ShowReadDates(context, ui, from, to);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "sODBCFromDate = 2025-11-01 sODBCToDate = 2026-02-28\r\n");
}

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

TEST(ReportWriter, AWrittenReportIsAnnouncedAndOpened) {
  ReportRequest request;
  request.output = {"/out/", "R.XLSX", OutputKind::Workbook, WhenFileExists::Ask};
  ReportResult stopped;
  stopped.stop = ReportStop::SaveFailed;
  ScriptedUi quiet;
  ShowWrittenReport(quiet, request, stopped);
  EXPECT_TRUE(quiet.messages.empty());
  EXPECT_TRUE(quiet.openedDocuments.empty());

  ReportResult written;
  written.written = "/out/R.XLSX";
  written.warnings = {"Site S104 has no budget rows."};
  ScriptedUi ui;
  ShowWrittenReport(ui, request, written);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Data File Created");
  EXPECT_EQ(ui.messages[0].text,
            "An Excel file has been created as follows:\r\n\r\nFile Name   "
            "R.XLSX\r\n\r\nFolder         /out/\r\n\r\n"
            "Warning: Site S104 has no budget rows.\r\n");
  EXPECT_EQ(ui.openedDocuments, std::vector<std::string>{"/out/R.XLSX"});
}

}  // namespace
}  // namespace tallis
