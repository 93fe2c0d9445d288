// The one place a report's output is saved: the user asked before a file is replaced, told what
// went wrong, and the caller answered with what happened.
#include "reports/save_output.h"

#include <gtest/gtest.h>

#include "layout/report_workbook.h"
#include "support/scripted_ui.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

TEST(SaveOutput, AnswersWhatHappenedAndTellsTheUserOnce) {
  const OutputSaveTexts texts{"Saving Excel file", "Excel file Save has been cancelled",
                              "the workbook could not be saved as"};
  const auto written = [](const WorkbookWriter&, const std::filesystem::path& path) -> Status {
    test::WriteFile(path, "new");
    return Done{};
  };
  const auto diskFull = [](const WorkbookWriter&, const std::filesystem::path&) -> Status {
    return Failure("the disk is full");
  };
  struct Case {
    const char* what;
    bool exists;
    WhenFileExists existing;
    OutputWriter write;
    FailureKind kind;  // of the failure; unused when written
    bool saved;
    const char* told;  // the last message, or "" for none
  } cases[] = {
      {"new file", false, WhenFileExists::Ask, written, {}, true, ""},
      {"replaced as asked", true, WhenFileExists::Replace, written, {}, true, ""},
      {"kept", true, WhenFileExists::Keep, written, FailureKind::Declined, false,
       "Excel file Save has been cancelled"},
      {"declined", true, WhenFileExists::Ask, written, FailureKind::Declined, false,
       "Excel file Save has been cancelled"},
      {"failed", false, WhenFileExists::Ask, diskFull, FailureKind::Fault, false,
       "An error has occurred - the workbook could not be saved as {target}: the disk is full"},
  };
  for (const auto& k : cases) {
    test::TempFolder folder;
    const auto target = folder / "R.XLSX";
    if (k.exists) test::WriteFile(target, "old");
    ScriptedUi ui;
    ui.answers = {Answer::No};
    const Status saved = SaveOutput(*NewReportWorkbook(), ui, target, k.existing, texts, k.write);
    std::string told = k.told;
    if (const auto at = told.find("{target}"); at != std::string::npos)
      told.replace(at, 8, target.string());
    EXPECT_EQ(saved.ok(), k.saved) << k.what;
    EXPECT_EQ(ui.messages.empty() ? "" : ui.messages.back().text, told) << k.what;
    EXPECT_EQ(test::ReadFile(target), k.saved ? "new" : k.exists ? "old" : "") << k.what;
    if (saved) continue;
    EXPECT_EQ(saved.failure().kind, k.kind) << k.what;
    EXPECT_EQ(saved.failure().text, told) << k.what;  // what the user was told
  }
}

}  // namespace
}  // namespace tallis
