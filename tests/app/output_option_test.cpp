#include "app/output_option.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_routines.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// The folder as a target names it: with the system's separators.
std::string TargetFolder(const test::TempFolder& folder) {
  return Utf8OfPath(std::filesystem::path(folder.path()).make_preferred()) + kSeparator;
}

TEST(OutputOption, NamesTheFileAsItsKindAndSaysWhetherToReplace) {
  test::TempFolder folder;
  const std::string dir = Utf8OfPath(folder.path()) + "/";
  struct Case {
    const char* output;
    bool pdf, replace;
    const char* name;
  } cases[] = {
      {"budget", true, false, "budget.PDF"},
      // Only a known extension at the end is replaced; other dots are part of the name.
      {"budget.xlsx", true, false, "budget.PDF"},
      {"Budget.2027-08", true, false, "Budget.2027-08.PDF"},
      {"Budget.2027-08.XLS", true, false, "Budget.2027-08.PDF"},
      {"Budget.2027-08.pdf", true, true, "Budget.2027-08.PDF"},
      {"Trading.2027-08", false, true, "Trading.2027-08.XLSX"},
      {"trading.xls", false, false, "trading.XLSX"},
  };
  for (const auto& c : cases) {
    ReportOptions o;
    o.output = dir + c.output;
    o.pdf = c.pdf;
    o.replace = c.replace;
    const OutputTarget target = OutputOfOptions(o, "", "unused", 2007);
    EXPECT_EQ(target.folder, TargetFolder(folder)) << c.output;
    EXPECT_EQ(target.name, c.name) << c.output;
    EXPECT_EQ(target.kind, c.pdf ? OutputKind::Pdf : OutputKind::Workbook) << c.output;
    EXPECT_EQ(target.existing, c.replace ? WhenFileExists::Replace : WhenFileExists::Keep);
    EXPECT_FALSE(target.withTransactions);
  }
  ReportOptions drill;
  drill.output = dir + "drill";
  drill.transactions = true;
  EXPECT_TRUE(OutputOfOptions(drill, "", "unused", 2007).withTransactions);
}

TEST(OutputOption, WithoutOutputTheSettingsFolderAndTheReportsName) {
  test::TempFolder folder;
  const std::string dir = Utf8OfPath(folder.path()) + "/";
  ReportOptions o;
  o.pdf = true;
  const OutputTarget pdf =
      OutputOfOptions(o, dir, DefaultOutputName(ReportKind::Budget, "2027"), 2007);
  EXPECT_EQ(pdf.path(), TargetFolder(folder) + "Budget-2027.PDF");
  // A folder of its own for the run is made when missing.
  o.pdf = false;
  o.output = dir + "2027-08/Trading";
  const OutputTarget monthly = OutputOfOptions(o, dir, "unused", 2007);
  EXPECT_EQ(monthly.path(), TargetFolder(folder) + "2027-08" + kSeparator + "Trading.XLSX");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "2027-08"));
}

}  // namespace
}  // namespace tallis
