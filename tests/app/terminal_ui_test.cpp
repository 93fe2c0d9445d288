#include "app/terminal_ui.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data/company_info.h"
#include "data/open_connection.h"
#include "reports/output_file.h"
#include "reports/pdf_output.h"
#include "reports/report_writer.h"
#include "support/temp_folder.h"
#include "workbook/period_file.h"
#include "workbook/spreadsheet.h"

namespace tallis {
namespace {

TEST(TerminalUi, DialogTextBecomesOnePlainLine) {
  struct Case {
    std::string text, expected;
  } cases[] = {
      {std::string(kConnectErrorText) + "no such file",
       "Sorry, error connecting to MYOB database. Please check the server and your connection "
       "and try again. The error is - no such file"},
      {"Please ensure that the file you select is not open at present (eg in Excel)\r\n\r\n" +
           std::string(40, ' ') + "Click OK to continue",
       "Please ensure that the file you select is not open at present (eg in Excel)"},
      {PeriodFileMissingText("OVKPD2027.xlsx"),
       "The OVK Period file OVKPD2027.xlsx does not exist."},
      {PeriodFileInvalidText(),
       "Invalid format for OVK Period file. Column headings required: 'Period'... 'From' ... "
       "'To'"},
      {"Line one\nline two", "Line one; line two"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainStatement(c.text), c.expected) << c.text;
}

struct Terminal {
  explicit Terminal(RunnerAnswers answers = {}) : ui(std::move(answers), err, out, false) {}
  // The messages as the reports call them, with the Ui's default arguments.
  Ui& asUi() { return ui; }
  std::ostringstream err, out;
  TerminalUi ui;
};

TEST(TerminalUi, MessagesArePrefixedByTheirIconAndToldOnce) {
  Terminal t;
  t.asUi().message("The data file could not be read", {}, Buttons::Ok, Icon::Critical);
  t.asUi().message("The data file could not be read", {}, Buttons::Ok, Icon::Critical);
  t.asUi().message("Some lines were ignored", "Settings file", Buttons::Ok, Icon::Exclamation);
  t.asUi().message("No transactions found for the report");
  EXPECT_EQ(t.err.str(),
            "error: The data file could not be read\n"
            "warning: Some lines were ignored\n"
            "No transactions found for the report\n");
  EXPECT_EQ(t.out.str(), "");
}

TEST(TerminalUi, ControlCharactersFromTheCompanyFileAreShownNotSent) {
  struct Case {
    std::string text, shown;
  } cases[] = {
      {"No budget for Albany\x1b[2J Cafe", "warning: No budget for Albany\\x1B[2J Cafe\n"},
      {"Job N101\x07 was skipped", "warning: Job N101\\x07 was skipped\n"},
      {"Site \xE2\x80\xAE"
       "efac",
       "warning: Site \\u202Eefac\n"},
      {"Caf\xE9 and Caf\xC3\xA9", "warning: Caf\\xE9 and Caf\xC3\xA9\n"},
  };
  for (const auto& c : cases) {
    Terminal t;
    t.asUi().message(c.text, {}, Buttons::Ok, Icon::Exclamation);
    EXPECT_EQ(t.err.str(), c.shown);
  }
}

TEST(TerminalUi, TheFileDialogsRemindersAreLeftOut) {
  Terminal t;
  EXPECT_EQ(t.asUi().message(OutputFileWarningText(), kOutputFileTitle, Buttons::OkCancel),
            Answer::Ok);
  EXPECT_EQ(
      t.asUi().message(DataFileCreatedText("Excel", "T.XLSX", "/out/"), kDataFileCreatedTitle),
      Answer::Ok);
  EXPECT_EQ(t.err.str(), "");
  EXPECT_EQ(t.ui.statementCount(), 0);
}

TEST(TerminalUi, QuestionsAreAnsweredByTheOptionsAndSaySo) {
  const std::string replace = ReplaceFileQuestion("/out/Trading-2027.XLSX");
  {
    Terminal t;
    EXPECT_EQ(t.asUi().message(replace, kSavingExcelTitle, Buttons::YesNo, Icon::Exclamation),
              Answer::No);
    EXPECT_EQ(t.err.str(),
              "error: A file named 'Trading-2027.XLSX' already exists in /out; pass --replace to "
              "replace it.\n");
  }
  {
    RunnerAnswers answers;
    answers.replace = true;
    Terminal t(answers);
    EXPECT_EQ(t.asUi().message(replace, kSavingExcelTitle, Buttons::YesNo, Icon::Exclamation),
              Answer::Yes);
    EXPECT_EQ(t.err.str(),
              "note: A file named 'Trading-2027.XLSX' already exists in /out; it is replaced "
              "(--replace).\n");
  }
  {
    Terminal t;
    EXPECT_EQ(
        t.asUi().message(DateFormatMessage("M/D/YY", false), kDateFormatErrorTitle, Buttons::YesNo),
        Answer::No);
    EXPECT_EQ(t.err.str(),
              "error: the locale's short date format (M/D/YY) is neither dd/mm/yyyy nor "
              "mm/dd/yyyy; pass --change-date-format to let the program use its own.\n");
  }
}

TEST(TerminalUi, PdfRunsNameTheirFileAsAPdfAndAskAsTheWorkbookDoes) {
  test::TempFolder folder;
  const std::string dir = folder.path().string();
  RunnerAnswers answers;
  answers.pdf = true;
  answers.output = dir + "/budget";
  Terminal named(answers);
  EXPECT_EQ(named.asUi().saveFileName({}), dir + "/budget.pdf");
  // Only a known extension at the end is replaced; other dots are part of the name.
  for (const auto& [given, named] : {std::pair{"budget.xlsx", "budget.pdf"},
                                     {"Budget.2027-08", "Budget.2027-08.pdf"},
                                     {"Budget.2027-08.XLS", "Budget.2027-08.pdf"},
                                     {"Budget.2027-08.pdf", "Budget.2027-08.pdf"}}) {
    answers.output = dir + "/" + given;
    Terminal renamed(answers);
    EXPECT_EQ(renamed.asUi().saveFileName({}), dir + "/" + named) << given;
  }
  answers.output.clear();
  Terminal unnamed(answers);
  unnamed.ui.defaultOutputName = "Budget-2027";
  FileDialogRequest request;
  request.initialFolder = dir;
  EXPECT_EQ(unnamed.asUi().saveFileName(request), dir + "/Budget-2027.pdf");
  EXPECT_EQ(unnamed.asUi().message(ReplaceFileQuestion("/out/Budget-2027.PDF"), kSavingPdfTitle,
                                   Buttons::YesNo, Icon::Exclamation),
            Answer::No);
  EXPECT_EQ(unnamed.err.str(),
            "error: A file named 'Budget-2027.PDF' already exists in /out; pass --replace to "
            "replace it.\n");
}

TEST(TerminalUi, FinishSaysWhetherAndHowTheWorkbookWasWritten) {
  {
    Terminal t;
    EXPECT_EQ(t.ui.finish(), 1);
    EXPECT_EQ(t.err.str(), "error: no workbook was written\n");
  }
  {
    Terminal t;
    t.ui.openDocument("/out/Budget-2027.XLSX");
    EXPECT_EQ(t.ui.finish(), 0);
    EXPECT_EQ(t.err.str(), "");
    EXPECT_EQ(t.out.str(), "/out/Budget-2027.XLSX\n");
  }
  {
    // A workbook written after a message is still written (exit 0), but the run says so.
    Terminal t;
    t.asUi().message("Site S104 has no budget rows", {}, Buttons::Ok, Icon::Exclamation);
    t.ui.openDocument("/out/Budget-2027.XLSX");
    EXPECT_EQ(t.ui.finish(), 0);
    EXPECT_EQ(t.err.str(),
              "warning: Site S104 has no budget rows\n"
              "warning: the workbook was written with 1 message above; check it\n");
  }
}

}  // namespace
}  // namespace tallis
