#include "app/output_option.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "platform/file_routines.h"
#include "platform/files.h"
#include "support/mounts.h"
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
  EXPECT_EQ(MakeOutputFolder(monthly), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "2027-08"));
}

// An --output that names a folder would write a hidden file named only by its extension
// (".XLSX" in it): refused, whatever form the folder's name takes.
TEST(OutputOption, AFolderIsNoReportFile) {
  test::TempFolder folder;
  std::filesystem::create_directory(folder / "out");
  const std::string out = Utf8OfPath(folder / "out");
  struct Case {
    std::string output;
    std::string example;  // "" when the output is taken
  } cases[] = {
      {out + "/", out + "/Report"},
      {out + "/.", out + "/." + kSeparator + "Report"},
      {out + "/..", out + "/.." + kSeparator + "Report"},
      {out, out + kSeparator + "Report"},
      {"out/", "out/Report"},  // not made yet: still a folder's name
      {".", std::string(".") + kSeparator + "Report"},
      {"..", std::string("..") + kSeparator + "Report"},
      // Taken:
      {out + "/June", ""},
      {out + "/.June", ""},
      {out + "/June.", ""},
      {out + "/new/June", ""},
      {"June", ""},
  };
  for (const auto& c : cases) {
    ReportOptions o;
    o.output = c.output;
    const std::string problem = OutputUsageProblem(o);
    if (c.example.empty()) {
      EXPECT_EQ(problem, "") << c.output;
      continue;
    }
    EXPECT_EQ(problem, "--output names a folder (" + c.output +
                           "), not the report's file: add its name, e.g. " + c.example);
  }
}

// A folder that cannot be made is told as such, with the system's reason; not found later as a
// file that does not exist.
TEST(OutputOption, AFolderThatCannotBeMadeSaysWhy) {
  test::TempFolder folder;
  test::WriteFile(folder / "file", "x");
  std::filesystem::create_directory(folder / "kept");
  std::filesystem::create_directory(folder / "readonly");
  auto view = test::ScopedMount::ReadOnlyView(folder / "kept", folder / "readonly");
  struct Case {
    std::filesystem::path output;
    std::string why;
  } cases[] = {
      {folder / "file" / "2027" / "June", std::strerror(ENOTDIR)},
      {folder / "readonly" / "2027" / "June", std::strerror(EROFS)},
  };
  for (const auto& c : cases) {
    if (c.why == std::strerror(EROFS) && !view.active()) {
      std::cout << "read-only case skipped: " << view.why() << "\n";
      continue;
    }
    ReportOptions o;
    o.output = Utf8OfPath(c.output);
    const OutputTarget target = OutputOfOptions(o, "", "unused", 2007);
    const std::string told = MakeOutputFolder(target).value_or("made");
    const std::string start = "the folder " + target.folder + " for the report cannot be made (";
    EXPECT_EQ(told.substr(0, start.size()), start);
#ifndef _WIN32  // Windows words the reasons its own way
    EXPECT_EQ(told.substr(start.size()), c.why + ")");
#endif
    EXPECT_FALSE(std::filesystem::exists(c.output.parent_path()));
  }
}

}  // namespace
}  // namespace tallis
