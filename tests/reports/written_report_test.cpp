// The word on a written report: where the file is, the warnings said again, the file opened.
#include <gtest/gtest.h>

#include "reports/run_report.h"
#include "support/scripted_ui.h"

namespace tallis {
namespace {

TEST(WrittenReport, IsAnnouncedAndOpened) {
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

  written.kind = OutputKind::Pdf;
  written.warnings.clear();
  ScriptedUi pdf;
  ShowWrittenReport(pdf, request, written);
  ASSERT_EQ(pdf.messages.size(), 1u);
  EXPECT_EQ(pdf.messages[0].text,
            "A PDF file has been created as follows:\r\n\r\nFile Name   "
            "R.XLSX\r\n\r\nFolder         /out/\r\n\r\n");
}

}  // namespace
}  // namespace tallis
