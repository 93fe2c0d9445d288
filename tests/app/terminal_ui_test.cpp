/*
 * Checks TerminalUi, the Ui that writes to two streams instead of opening windows. Messages, notes
 * and question outcomes go to the error stream, and the path of a written workbook goes to the
 * output stream. PlainStatement turns dialog text into a single line. Messages are prefixed by
 * their icon, a repeat of the same message is not shown again, and control bytes are escaped.
 * Questions are answered from RunnerAnswers, and finish turns the run's outcome into an exit code.
 * Each test builds a fresh Terminal and compares the streams byte for byte.
 */
#include "app/terminal_ui.h"

#include <gtest/gtest.h>

#include <sstream>

#include "models/company_connection.h"
#include "models/company_info.h"
#include "models/output_file.h"
#include "print/pdf_output.h"
#include "reports/save_output.h"
#include "sources/period_file.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// A connect error joins its fixed text to the error after " - ", and text after a blank line
// ("\r\n\r\n") is dropped. A single newline becomes "; " and empty text stays empty.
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
  // The input text is streamed on failure so the case that failed can be identified.
  for (const auto& c : cases) EXPECT_EQ(PlainStatement(c.text), c.expected) << c.text;
}

struct Terminal {
  // Members are built in declaration order, so err and out exist before ui is constructed with
  // references to them.
  explicit Terminal(RunnerAnswers answers = {}) : ui(std::move(answers), err, out, false) {}
  // The messages as the reports call them, with the Ui's default arguments.
  Ui& asUi() { return ui; }
  // err gets messages and notes, and out gets only the written workbook's path.
  std::ostringstream err, out;
  TerminalUi ui;
};

// A repeated identical message is written once. Critical gives the "error: " prefix, Exclamation
// gives "warning: ", and the default icon gives no prefix. The title is not written.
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

// answeredByRequest reports an outcome already decided by the run's options. For ReplaceFile, the
// path is split into the name and its folder: "/out/Trading-2027.XLSX" becomes 'Trading-2027.XLSX'
// in /out.
TEST(TerminalUi, QuestionsAreAnsweredByKindAndSaySo) {
  // The question's text is a window's; the run speaks of its subject.
  const Question replace{QuestionKind::ReplaceFile, "/out/Trading-2027.XLSX", "Replace it?",
                         kSavingExcelTitle, Icon::Exclamation};
  {
    Terminal t;
    t.asUi().answeredByRequest(replace, false);
    EXPECT_EQ(t.err.str(),
              "error: A file named 'Trading-2027.XLSX' already exists in /out; pass --replace to "
              "replace it.\n");
  }
  {
    Terminal t;
    t.asUi().answeredByRequest(replace, true);
    EXPECT_EQ(t.err.str(),
              "note: A file named 'Trading-2027.XLSX' already exists in /out; it is replaced "
              "(--replace).\n");
  }
  {
    // Asked rather than answered by the request, the safe answer: the file is kept.
    Terminal t;
    // With no answer given, ask returns false, so the file is kept and the text points at
    // --replace.
    EXPECT_FALSE(t.asUi().ask(replace));
    EXPECT_NE(t.err.str().find("pass --replace"), std::string::npos);
  }
  const Question dateFormat{QuestionKind::UseOwnDateFormat, "M/D/YY",
                            DateFormatMessage("M/D/YY", false), kDateFormatErrorTitle};
  {
    Terminal t;
    // The detail "M/D/YY" is quoted in the text, and with no option given the program's own format
    // is refused.
    EXPECT_FALSE(t.asUi().ask(dateFormat));
    EXPECT_EQ(t.err.str(),
              "error: the locale's short date format (M/D/YY) is neither dd/mm/yyyy nor "
              "mm/dd/yyyy; pass --change-date-format to let the program use its own.\n");
  }
  {
    // Answers whose first value is true make the same question return true, and the line becomes a
    // note.
    Terminal t({true});
    EXPECT_TRUE(t.asUi().ask(dateFormat));
    EXPECT_EQ(t.err.str(),
              "note: the locale's short date format (M/D/YY) is neither dd/mm/yyyy nor "
              "mm/dd/yyyy; the program uses its own for this run (--change-date-format).\n");
  }
  {
    // A question the runner has no option for gets the safe answer.
    Terminal t;
    // A Yes/No message the runner has no answer for returns No. It is echoed as "text -> No" with
    // no prefix.
    EXPECT_EQ(t.asUi().message("Go on?", "Title", Buttons::YesNo), Answer::No);
    EXPECT_EQ(t.err.str(), "Go on? -> No\n");
  }
}

TEST(TerminalUi, FinishSaysWhetherAndHowTheWorkbookWasWritten) {
  {
    Terminal t;
    // finish(false) returns exit code 1 and states that nothing was written.
    EXPECT_EQ(t.ui.finish(false), 1);
    EXPECT_EQ(t.err.str(), "error: no workbook was written\n");
  }
  {
    Terminal t;
    t.ui.tellWritten("/out/Budget-2027.XLSX");
    // A clean run writes nothing to err and only the path, followed by a newline, to out.
    EXPECT_EQ(t.ui.finish(true), 0);
    EXPECT_EQ(t.err.str(), "");
    EXPECT_EQ(t.out.str(), "/out/Budget-2027.XLSX\n");
  }
  {
    // A workbook written after a message is still written (exit 0), but the run says so.
    Terminal t;
    t.asUi().message("Site S104 has no budget rows", {}, Buttons::Ok, Icon::Exclamation);
    t.ui.tellWritten("/out/Budget-2027.XLSX");
    EXPECT_EQ(t.ui.finish(true), 0);
    // The warning counts the messages shown earlier in the run; here there is 1.
    EXPECT_EQ(t.err.str(),
              "warning: Site S104 has no budget rows\n"
              "warning: the workbook was written with 1 message above; check it\n");
  }
}

}  // namespace
}  // namespace tallis
