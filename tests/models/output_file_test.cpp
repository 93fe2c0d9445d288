/*
 * Tests choosing and remembering a report's output file. AskOutputTarget shows a warning, then a
 * save dialog whose type list depends on the workbook version and on whether transactions are
 * offered. It shapes the typed name into a target with folder, name, kind and transaction flag, or
 * returns nothing after a second message for a bad name. RememberReport writes the run's output
 * back to the settings. The folder and path helpers and the printer and report-name dialog models
 * are checked at the end.
 */
#include "models/output_file.h"

#include <gtest/gtest.h>

#include "core/settings.h"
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
  // Each case gets a fresh scripted UI whose single save answer is the folder plus the typed name.
  for (const auto& c : cases) {
    ScriptedUi ui;
    ui.saveFiles = {dir + c.typed};
    // No starting folder or name is given. Version 2007 gives .XLSX and 2003 gives .XLS, while
    // version 0 leaves a name with no extension as typed, as the "report" case shows.
    const auto target = AskOutputTarget(ui, "", "", c.version);
    EXPECT_EQ(target.has_value(), c.ok) << c.typed;
    // The output-file warning comes first in every case, even when the name is refused afterwards.
    ASSERT_GE(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Output File");
    EXPECT_EQ(ui.messages[0].text, kOutputFileWarning);
    // Only the first type changes with the version; the PDF and all-files types follow it in every
    // case.
    EXPECT_EQ(ui.saveRequests[0].filter,
              std::string(c.version == 2007 ? "Excel files (*.XLSX)|*.XLSX"
                                            : "Excel files (*.XLS)|*.XLS") +
                  "|PDF files (*.PDF)|*.PDF|All files (*.*)|*.*");
    // Worked: "JUNE.2024.XLS" at 2007 keeps JUNE.2024 and gets .XLSX, while "Budget.2027-08.data"
    // has an unknown extension and gains .XLSX after it.
    if (target) {
      EXPECT_EQ(target->name, c.name);
      EXPECT_EQ(target->folder, dir);
      // The name's extension chooses a PDF of the printed pages over the workbook.
      const bool pdf =
          std::string(c.typed).ends_with("pdf") || std::string(c.typed).ends_with("PDF");
      EXPECT_EQ(target->kind, pdf ? OutputKind::Pdf : OutputKind::Workbook) << c.typed;
      EXPECT_EQ(target->existing, WhenFileExists::Ask);
      EXPECT_EQ(ui.messages.size(), 1u);
    } else {
      // The refused names here contain a space or an underscore, and each gives exactly one more
      // message, titled File name.
      ASSERT_EQ(ui.messages.size(), 2u) << c.typed;
      EXPECT_EQ(ui.messages[1].text, c.message);
      EXPECT_EQ(ui.messages[1].title, "File name");
    }
  }
}

TEST(ChooseOutputFile, StartsFromTheLastFileAndCancels) {
  test::TempFolder folder;
  const std::string dir = folder.path().string() + "/";
  ScriptedUi ui;
  // No save answer is scripted, so the dialog returns nothing and the choice counts as cancelled
  // after one request.
  EXPECT_FALSE(AskOutputTarget(ui, dir, "June-csv.XLSX", 2007));  // dialog cancelled
  ASSERT_EQ(ui.saveRequests.size(), 1u);
  EXPECT_EQ(ui.saveRequests[0].initialFolder, dir);
  EXPECT_EQ(ui.saveRequests[0].initialName, "June-csv.XLSX");
  // The starting type follows the last file name: this .XLSX name opens on type 3, and the .PDF
  // one below opens on type 2.
  EXPECT_EQ(ui.saveRequests[0].filterIndex, 3);
  ScriptedUi pdf;
  AskOutputTarget(pdf, dir, "June.PDF", 2007);
  EXPECT_EQ(pdf.saveRequests[0].filterIndex, 2);

  ScriptedUi cancel;
  // Cancelling the warning ends the choice before any save dialog is shown.
  cancel.answers = {Answer::Cancel};
  EXPECT_FALSE(AskOutputTarget(cancel, dir, "June.XLSX", 2007));
  EXPECT_TRUE(cancel.saveRequests.empty());

  ScriptedUi gone;
  // A last folder that does not exist drops both the folder and the name, so the dialog starts
  // empty.
  AskOutputTarget(gone, "/no/such/folder/", "June.XLSX", 2007);
  EXPECT_EQ(gone.saveRequests[0].initialFolder, "");
  EXPECT_EQ(gone.saveRequests[0].initialName, "");
}

// The type "Excel files with transactions" comes after the others, so they keep their places,
// and only where a workbook is .xlsx and the report has records to list.
TEST(ChooseOutputFile, ATypeAsksForTheTransactions) {
  test::TempFolder folder;
  const std::string dir = folder.path().string() + "/";
  const std::string three =
      "Excel files (*.XLSX)|*.XLSX|PDF files (*.PDF)|*.PDF|All files (*.*)|*.*";
  const std::string four = three + "|Excel files with transactions (*.XLSX)|*.XLSX";
  struct Case {
    bool offer;
    int version;
    int chosenType;
    const char* typed;
    std::string filter;
    bool transactions;
  } cases[] = {
      {true, 2007, 4, "june", four, true},
      {true, 2007, 1, "june", four, false},
      {true, 2007, 4, "june.pdf", four, false},  // a PDF leaves the transactions out
      {false, 2007, 4, "june", three, false},
      {true, 2003, 4, "june",
       "Excel files (*.XLS)|*.XLS|PDF files (*.PDF)|*.PDF|All files (*.*)|*.*", false},
  };
  for (const auto& c : cases) {
    ScriptedUi ui;
    ui.saveFiles = {dir + c.typed};
    // The scripted dialog reports the type the user picked, here 1 or 4.
    ui.saveFilterIndexes = {c.chosenType};
    const auto target = AskOutputTarget(ui, "", "", c.version, c.offer);
    ASSERT_TRUE(target) << c.typed;
    EXPECT_EQ(ui.saveRequests.at(0).filter, c.filter);
    // Every dialog here opens on type 1 because no last file name is given.
    EXPECT_EQ(ui.saveRequests.at(0).filterIndex, 1);
    // Transactions need all of these: the type is offered, type 4 is picked, and the name is a
    // workbook rather than a PDF.
    EXPECT_EQ(target->withTransactions, c.transactions) << c.offer << c.version << c.typed;
  }
}

TEST(ChooseOutputFile, TheSettingsRememberTheOutputOfARun) {
  // The folder and name chosen, and whether the workbook was saved; a failed PDF keeps the
  // setting that the output is a workbook.
  struct Case {
    OutputKind kind;
    std::optional<ReportStop> stop;
    int excelFile;
  } cases[] = {{OutputKind::Workbook, std::nullopt, -1},
               {OutputKind::Workbook, ReportStop::SaveFailed, 0},
               {OutputKind::Workbook, ReportStop::NothingToWrite, -1},
               {OutputKind::Pdf, ReportStop::SaveFailed, -1}};
  for (const auto& c : cases) {
    Settings s;
    // Starts at -1 so that each case shows RememberReport setting it back to 0.
    s.PrintToPrinter = -1;
    ReportRequest request;
    request.output = {"/out/", "R.XLSX", c.kind, WhenFileExists::Ask};
    ReportResult result;
    result.stop = c.stop;
    // Only a workbook whose save failed gives ExcelFile 0. No stop and NothingToWrite both leave
    // -1.
    RememberReport(s, request, result);
    EXPECT_EQ(s.OutputFilePath, "/out/");
    EXPECT_EQ(s.OutputFileName, "R.XLSX");
    EXPECT_EQ(s.PrintToPrinter, 0);
    EXPECT_EQ(s.ExcelFile, c.excelFile);
  }
}

TEST(FileRoutines, FolderWritableLeavesExistingFilesAlone) {
  test::TempFolder folder;
  test::WriteFile(folder / "X", "precious");
  // The path keeps its trailing separator, and the check must leave the file already there
  // untouched.
  EXPECT_TRUE(FolderWritable(folder.path().string() + "/"));
  EXPECT_EQ(test::ReadFile(folder / "X"), "precious");
  EXPECT_FALSE(FolderWritable((folder / "missing").string() + "/"));

  // A path with no separator gives no parts. Otherwise the folder keeps its trailing separator and
  // the name is the rest.
  EXPECT_FALSE(SplitPath("no-separator"));
  const auto parts = SplitPath("/a/b/c.xlsx");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->folder, "/a/b/");
  EXPECT_EQ(parts->name, "c.xlsx");
}

TEST(PrinterModel, SelectsAndAnswers) {
  auto state = test::NewState();
  ScriptedUi ui;
  PrinterModel model(*state);
  // Duplicate names stay in the list, and the default Back room is found at index 1.
  model.open(ui, std::vector<std::string>{"Office", "Back room", "Office"}, "Back room");
  EXPECT_EQ(model.selected, 1);
  // Cancel leaves SelectedPrinterName as it was, empty here.
  model.cancel();
  EXPECT_EQ(state->SelectedPrinterName, "");
  // A default name that is not in the list falls back to the first printer.
  model.open(ui, std::vector<std::string>{"Office", "Back room", "Office"}, "Nowhere");
  EXPECT_EQ(model.selected, 0);
  model.selected = 2;
  model.ok();
  // Index 2 is the second Office; ok stores its name, which then resolves to the first Office at
  // 0.
  EXPECT_EQ(state->SelectedPrinterName, "Office");
  EXPECT_EQ(FirstPrinterNamed(model.printers, "Office"), 0);  // the first of equal names
  model.open(ui, std::vector<std::string>{"Back room", "Office"}, "Back room");
  EXPECT_EQ(model.selected, 1);  // the last answer wins over the default
  EXPECT_TRUE(ui.messages.empty());

  // With no printer list at all, the printers are emptied and a single critical message is shown.
  model.open(ui, std::nullopt, "");
  EXPECT_TRUE(model.printers.empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "Sorry, no printers available.  Please install a printer and try again.");
  EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
}

TEST(ReportNameModel, KeepsOrTakesTheName) {
  auto state = test::NewState();
  state->ConsolidatedName = "North";
  // The model starts from the state's consolidated name and writes it back only on ok.
  ReportNameModel cancelled(*state);
  EXPECT_EQ(cancelled.name, "North");
  cancelled.name = "changed";
  cancelled.cancel();
  EXPECT_FALSE(cancelled.agreed);
  EXPECT_EQ(state->ConsolidatedName, "North");
  ReportNameModel empty(*state);
  // An empty name is accepted and stored as it is.
  empty.name = "";
  empty.ok();
  EXPECT_TRUE(empty.agreed);
  EXPECT_EQ(state->ConsolidatedName, "");
}

}  // namespace
}  // namespace tallis
