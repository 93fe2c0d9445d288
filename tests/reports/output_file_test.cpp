/*
 * Tests ChooseOutputFile, which warns the user about open files, shows a save dialog, then shapes
 * the typed name and stores the folder, the name and the output kind in the state. Also tests
 * FolderWritable and SplitPath, and the printer and report-name models that write their answer to
 * the state only on ok. Each test uses a fresh test::NewState and a ScriptedUi that records
 * messages and save requests and replays canned dialog results and answers.
 */
#include "reports/output_file.h"

#include <gtest/gtest.h>

#include "models/printer_model.h"
#include "platform/file_routines.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// Two line breaks, then 40 blanks before the last words.
const std::string kOutputFileWarning =
    "Please ensure that the file you select is not open at present (eg in Excel)\r\n\r\n"
    "                                        Click OK to continue";

// Each case gives the typed name, the ExcelVersion, the expected result, and then either the
// stored name or the second message. Only a trailing known extension is replaced: with 2007,
// "JUNE.2024.XLS" becomes "JUNE.2024.XLSX" and "notes.txt" becomes "notes.XLSX", but ".data" is
// kept and ".XLSX" is appended. With 2003 the .XLS stays, and version 0 stores "report" unchanged.
TEST(ChooseOutputFile, ShapesAndChecksTheName) {
  test::TempFolder folder;
  const std::string dir = folder.path().string() + "/";
  struct Case {
    const char* typed;
    int version;
    bool ok;
    const char* name;
    const char* message;
  } cases[] = {
      {"My Report.xls", 2007, false, nullptr, "Please use a file name with no spaces"},
      // Only a known extension at the end is replaced; other dots are part of the name.
      {"JUNE.2024.XLS", 2007, true, "JUNE.2024.XLSX", nullptr},
      {"JUNE.2024.XLS", 2003, true, "JUNE.2024.XLS", nullptr},
      {"Budget.2027-08.xlsx", 2007, true, "Budget.2027-08.XLSX", nullptr},
      {"Budget.2027-08", 2007, true, "Budget.2027-08.XLSX", nullptr},
      {"Budget.2027-08.Xls", 2007, true, "Budget.2027-08.XLSX", nullptr},
      {"notes.txt", 2007, true, "notes.XLSX", nullptr},
      {"sites.csv.xlsx", 2007, true, "sites.csv.XLSX", nullptr},
      {"Budget.2027-08.data", 2007, true, "Budget.2027-08.data.XLSX", nullptr},
      {"trading-june", 2007, true, "trading-june.XLSX", nullptr},
      {"trading_june", 2007, false, nullptr, "Sorry - File name is not valid"},
      {"report", 0, true, "report", nullptr},
      {"June.pdf", 2007, true, "June.PDF", nullptr},
      {"june.2024.PDF", 2003, true, "june.2024.PDF", nullptr},
      {"june.pdf.xlsx", 2007, true, "june.pdf.XLSX", nullptr},
  };
  for (const auto& c : cases) {
    auto state = test::NewState();
    state->ExcelVersion = c.version;
    state->OutputIsWorkbook = true;
    // This starts at -1 so that the 0 expected on success shows the call cleared it.
    state->settings.PrintToPrinter = -1;
    ScriptedUi ui;
    ui.saveFiles = {dir + c.typed};
    // This starts as Text so that both the Workbook and the Pdf expectations prove the call wrote
    // it.
    FileKind chosen = FileKind::Text;
    EXPECT_EQ(ChooseOutputFile(*state, ui, FileKind::Workbook, &chosen), c.ok) << c.typed;
    // The name's extension chooses a PDF of the printed pages over the workbook.
    EXPECT_EQ(chosen, std::string(c.typed).ends_with("pdf") || std::string(c.typed).ends_with("PDF")
                          ? FileKind::Pdf
                          : FileKind::Workbook)
        << c.typed;
    // The open-file warning comes first in every case, refused or not.
    ASSERT_GE(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Output File");
    EXPECT_EQ(ui.messages[0].text, kOutputFileWarning);
    // The first filter entry follows ExcelVersion: 2007 offers XLSX, while 2003 and 0 offer XLS.
    // The PDF and All files entries follow in both.
    EXPECT_EQ(ui.saveRequests[0].filter,
              std::string(c.version == 2007 ? "Excel files (*.XLSX)|*.XLSX"
                                            : "Excel files (*.XLS)|*.XLS") +
                  "|PDF files (*.PDF)|*.PDF|All files (*.*)|*.*");
    if (c.ok) {
      EXPECT_EQ(state->settings.OutputFileName, c.name);
      EXPECT_EQ(state->settings.OutputFilePath, dir);
      EXPECT_EQ(state->settings.PrintToPrinter, 0);
      EXPECT_TRUE(state->OutputToFile);
      EXPECT_EQ(ui.messages.size(), 1u);
    } else {
      // A refusal adds exactly one "File name" message after the warning and stores no name.
      ASSERT_EQ(ui.messages.size(), 2u) << c.typed;
      EXPECT_EQ(ui.messages[1].text, c.message);
      EXPECT_EQ(ui.messages[1].title, "File name");
      EXPECT_EQ(state->settings.OutputFileName, "");
    }
  }
}

// The dialog starts from the stored folder and name. For the Text kind it uses the two-entry text
// filter with index 2 and sets a tab as the field separator.
TEST(ChooseOutputFile, StartsFromTheLastFileAndCancels) {
  test::TempFolder folder;
  auto state = test::NewState();
  state->ExcelVersion = 2007;
  state->settings.OutputFilePath = folder.path().string() + "/";
  state->settings.OutputFileName = "June-csv.XLSX";
  ScriptedUi ui;
  EXPECT_FALSE(ChooseOutputFile(*state, ui, FileKind::Text));  // dialog cancelled
  ASSERT_EQ(ui.saveRequests.size(), 1u);
  EXPECT_EQ(ui.saveRequests[0].initialFolder, folder.path().string() + "/");
  EXPECT_EQ(ui.saveRequests[0].initialName, "June-csv.XLSX");
  EXPECT_EQ(ui.saveRequests[0].filterIndex, 2);
  EXPECT_EQ(ui.saveRequests[0].filter, "Text files (*.TXT)|*.TXT|All files (*.*)|*.*");
  EXPECT_EQ(state->FieldSeparator, "\t");

  // Answering Cancel to the warning ends the choice before any save dialog is requested.
  ScriptedUi cancel;
  cancel.answers = {Answer::Cancel};
  EXPECT_FALSE(ChooseOutputFile(*state, cancel, FileKind::Workbook));
  EXPECT_TRUE(cancel.saveRequests.empty());

  // A stored folder that does not exist makes the dialog start with no folder and also with no
  // name.
  state->settings.OutputFilePath = "/no/such/folder/";
  ScriptedUi gone;
  ChooseOutputFile(*state, gone, FileKind::Workbook);
  EXPECT_EQ(gone.saveRequests[0].initialFolder, "");
  EXPECT_EQ(gone.saveRequests[0].initialName, "");
}

// The existing file X must keep its content after the check, and a missing folder is not writable.
// SplitPath gives nothing when the path has no separator; otherwise the folder part keeps its
// trailing slash.
TEST(FileRoutines, FolderWritableLeavesExistingFilesAlone) {
  test::TempFolder folder;
  test::WriteFile(folder / "X", "precious");
  EXPECT_TRUE(FolderWritable(folder.path().string() + "/"));
  EXPECT_EQ(test::ReadFile(folder / "X"), "precious");
  EXPECT_FALSE(FolderWritable((folder / "missing").string() + "/"));

  EXPECT_FALSE(SplitPath("no-separator"));
  const auto parts = SplitPath("/a/b/c.xlsx");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->folder, "/a/b/");
  EXPECT_EQ(parts->name, "c.xlsx");
}

// The selection is an index into the given list. The default "Back room" selects 1, and an unknown
// default falls back to 0. Cancel stores no name, while ok stores the name at the selection.
TEST(PrinterModel, SelectsAndAnswers) {
  auto state = test::NewState();
  ScriptedUi ui;
  PrinterModel model(*state);
  model.open(ui, std::vector<std::string>{"Office", "Back room", "Office"}, "Back room");
  EXPECT_EQ(model.selected, 1);
  model.cancel();
  EXPECT_EQ(state->SelectedPrinterName, "");
  model.open(ui, std::vector<std::string>{"Office", "Back room", "Office"}, "Nowhere");
  EXPECT_EQ(model.selected, 0);
  model.selected = 2;
  model.ok();
  EXPECT_EQ(state->SelectedPrinterName, "Office");
  EXPECT_EQ(FirstPrinterNamed(model.printers, "Office"), 0);  // the first of equal names
  model.open(ui, std::vector<std::string>{"Back room", "Office"}, "Back room");
  EXPECT_EQ(model.selected, 1);  // the last answer wins over the default
  EXPECT_TRUE(ui.messages.empty());

  // A null list leaves the model with no printers and tells the user once, with a critical icon.
  model.open(ui, std::nullopt, "");
  EXPECT_TRUE(model.printers.empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "Sorry, no printers available.  Please install a printer and try again.");
  EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
}

// The model starts from ConsolidatedName. Cancel drops the edit and leaves agreed false, while ok
// stores the name even when it is empty.
TEST(ReportNameModel, KeepsOrTakesTheName) {
  auto state = test::NewState();
  state->ConsolidatedName = "North";
  ReportNameModel cancelled(*state);
  EXPECT_EQ(cancelled.name, "North");
  cancelled.name = "changed";
  cancelled.cancel();
  EXPECT_FALSE(cancelled.agreed);
  EXPECT_EQ(state->ConsolidatedName, "North");
  ReportNameModel empty(*state);
  empty.name = "";
  empty.ok();
  EXPECT_TRUE(empty.agreed);
  EXPECT_EQ(state->ConsolidatedName, "");
}

}  // namespace
}  // namespace tallis
