/*
 * Tests that SavePdf draws a one-cell workbook through a scripted UI into a temporary file, then
 * renames it onto the target. It also covers the footer date in either day order, a declined
 * replace that leaves the old file, and a PDF that cannot be created, which is reported and leaves
 * no temporary behind. It then checks that trading and budget reports saved under a .pdf name
 * write only a PDF, report its creation and open it.
 */
#include "print/pdf_output.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "layout/report_workbook.h"
#include "reports/save_output.h"
#include "support/company_fixture.h"
#include "support/report_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// Day 5 and month 3 differ, so the two orders give different text: DayFirst gives 05/03/2027 and
// MonthFirst gives 03/05/2027.
const Date kToday = std::chrono::year{2027} / 3 / 5;

// One cell, and a footer that prints the date on the left.
std::unique_ptr<WorkbookWriter> OneCell() {
  auto workbook = NewReportWorkbook();
  workbook->setText(1, 1, "Orvik Services NZ Ltd");
  PageSetup page;
  // &L puts the next text in the footer's left part and &D prints the date, so page one holds
  // exactly two texts: the cell and the date.
  page.footer = "&L&D";
  workbook->setPageSetup(page);
  return workbook;
}

// The footer's date as the user's order of day and month prints it.
std::string Printed(DateOrder order) {
  return DateText(kToday, order);
}

size_t FilesIn(const test::TempFolder& folder) {
  size_t n = 0;
  // Every entry is counted, temporaries included, so a count of one shows that only the target is
  // left.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++n;
  return n;
}

TEST(SavePdf, WritesBesideTheTargetAndAsksBeforeReplacing) {
  test::TempFolder folder;
  const std::string dir = folder.path().string() + "/";
  const std::filesystem::path target = folder / "JUNE.PDF";
  const auto ask = WhenFileExists::Ask;
  ScriptedUi ui;
  ASSERT_TRUE(SavePdf(*OneCell(), ui, target, ask, Printed(DateOrder::DayFirst)));
  ASSERT_EQ(ui.pdfs.size(), 1u);
  EXPECT_TRUE(ui.pdfs[0].finished);
  EXPECT_NE(ui.pdfs[0].path, dir + "JUNE.PDF");  // drawn into a temporary, then renamed
  ASSERT_EQ(ui.pdfs[0].pages.size(), 1u);
  ASSERT_EQ(ui.pdfs[0].pages[0].size(), 2u);
  EXPECT_EQ(ui.pdfs[0].pages[0][0].text, "Orvik Services NZ Ltd");
  EXPECT_EQ(ui.pdfs[0].pages[0][1].text, "05/03/2027");  // the day given, day first
  EXPECT_TRUE(ui.messages.empty());
  // The target holds what the scripted UI wrote to the temporary, which shows the rename landed on
  // the target's name.
  EXPECT_EQ(test::ReadFile(folder / "JUNE.PDF"), "%PDF-1.4 recorded\n");
  EXPECT_EQ(FilesIn(folder), 1u);

  // The user's order of day and month.
  ScriptedUi monthFirst;
  // JUNE.PDF now exists and the mode is Ask, so the scripted Yes is what lets this save replace
  // it.
  monthFirst.answers = {Answer::Yes};
  ASSERT_TRUE(SavePdf(*OneCell(), monthFirst, target, ask, Printed(DateOrder::MonthFirst)));
  ASSERT_EQ(monthFirst.pdfs.size(), 1u);
  ASSERT_EQ(monthFirst.pdfs[0].pages[0].size(), 2u);
  EXPECT_EQ(monthFirst.pdfs[0].pages[0][1].text, "03/05/2027");

  // Declined: the file stays as it was.
  test::WriteFile(folder / "JUNE.PDF", "old");
  // No answer is scripted here, and the expected outcome is the question followed by the
  // cancellation notice, with nothing drawn.
  ScriptedUi declined;
  EXPECT_FALSE(SavePdf(*OneCell(), declined, target, ask, Printed(DateOrder::DayFirst)));
  ASSERT_EQ(declined.messages.size(), 2u);
  EXPECT_EQ(declined.messages[0].title, "Saving PDF file");
  EXPECT_EQ(declined.messages[0].buttons, Buttons::YesNo);
  EXPECT_EQ(declined.messages[1].text, "PDF file Save has been cancelled");
  EXPECT_TRUE(declined.pdfs.empty());
  EXPECT_EQ(test::ReadFile(folder / "JUNE.PDF"), "old");

  // A file that cannot be written is told, never taken for written, and leaves no temporary.
  ScriptedUi failing;
  failing.answers = {Answer::Yes};
  // The replace question takes messages[0] and is answered Yes, so the error about the failed PDF
  // is messages[1].
  failing.pdfCannotOpen = true;
  EXPECT_FALSE(SavePdf(*OneCell(), failing, target, ask, Printed(DateOrder::DayFirst)));
  ASSERT_EQ(failing.messages.size(), 2u);
  EXPECT_EQ(failing.messages[1].title, "Saving PDF file");
  EXPECT_EQ(failing.messages[1].text,
            "An error has occurred - the PDF file could not be written as " + target.string() +
                ": the PDF file could not be created");
  EXPECT_EQ(test::ReadFile(folder / "JUNE.PDF"), "old");
  EXPECT_EQ(FilesIn(folder), 1u);
}

// Both ways a report asks for its file end in the PDF when its name says .pdf.
TEST(SavePdf, AReportChosenAsAPdfWritesNoWorkbook) {
  struct Case {
    const char* code;
    int first, last;
    const char* range;
    const char* title;
  } cases[] = {{"TRD", 1, 2, "YTD", "Trading Report"}, {"BGT", 2, 2, "MTH", "Budget Report"}};
  for (const auto& c : cases) {
    test::ReportFixture f;
    f.answerOptions({"A1"}, c.first, c.last, c.range);
    // The name is given in lower case, but the PDF is expected at report.PDF with no workbook
    // beside it.
    f.ui.saveFiles.push_back((f.folder / "report.pdf").string());
    f.run(c.code);
    const auto pdf = f.folder / "report.PDF";
    EXPECT_TRUE(std::filesystem::exists(pdf)) << c.code;
    EXPECT_FALSE(std::filesystem::exists(f.folder / "report.XLSX")) << c.code;
    ASSERT_EQ(f.ui.pdfs.size(), 1u) << c.code;
    ASSERT_FALSE(f.ui.pdfs[0].pages.empty());
    std::vector<std::string> first;
    for (const auto& t : f.ui.pdfs[0].pages[0]) first.push_back(t.text);
    for (const char* want : {"Test Foods Ltd", c.title})
      EXPECT_NE(std::find(first.begin(), first.end(), want), first.end()) << c.code << " " << want;
    const size_t pages = f.ui.pdfs[0].pages.size();
    // The expected footer uses the counted pages, so it holds however many pages the report runs
    // to.
    const std::string footer = "Page 1 of " + std::to_string(pages);
    EXPECT_NE(std::find(first.begin(), first.end(), footer), first.end()) << c.code;
    ASSERT_FALSE(f.ui.messages.empty());
    EXPECT_EQ(f.ui.messages.back().title, "Data File Created");
    // rfind with position 0 tests whether the text starts with this sentence.
    EXPECT_EQ(f.ui.messages.back().text.rfind("A PDF file has been created", 0), 0u);
    EXPECT_EQ(f.ui.openedDocuments, std::vector<std::string>{pdf.string()});
  }
}

}  // namespace
}  // namespace tallis
