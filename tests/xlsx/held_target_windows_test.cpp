// On Windows a report's file is often still open in a spreadsheet program when the next month's is
// written over it: the save waits a moment, then says so, and the old file and folder stay as
// they were.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "platform/files.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "xlsx/durable_save.h"

namespace tallis {
namespace {

TEST(HeldTarget, ASaveOverAFileOpenInAnotherProgramIsRefusedByName) {
  test::TempFolder folder;
  const auto target = folder / "Trading.XLSX";
  test::WriteFile(target, "last month");
  // As a spreadsheet program holds a workbook it shows: others may read it, nobody may replace it.
  HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string error = test::FailureText(
      WriteReplacing(target, "the workbook", [](const std::filesystem::path& temp) {
        test::WriteFile(temp, "this month");
        return Status(Done{});
      }));
  CloseHandle(held);
  EXPECT_EQ(error, "the file " + Utf8OfPath(target) +
                       " is open in another program (perhaps a spreadsheet program); close it "
                       "there and try again");
  EXPECT_EQ(test::ReadFile(target), "last month");
  EXPECT_EQ(test::FileNames(folder.path()), std::vector<std::string>{"Trading.XLSX"});
}

TEST(HeldTarget, OnceLetGoTheSaveReplacesIt) {
  test::TempFolder folder;
  const auto target = folder / "Trading.XLSX";
  test::WriteFile(target, "last month");
  EXPECT_TRUE(
      test::Succeeded(WriteReplacing(target, "the workbook", [](const std::filesystem::path& temp) {
        test::WriteFile(temp, "this month");
        return Status(Done{});
      })));
  EXPECT_EQ(test::ReadFile(target), "this month");
}

}  // namespace
}  // namespace tallis
