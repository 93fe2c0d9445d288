/*
 * Tests the rule that marks a file name as a temporary of one save target. It also tests that a
 * save clears stale temporaries of its own target, while a locked one, another target's
 * temporaries and look-alike names stay. The first test checks bare names against a path. The
 * second writes files into a temporary folder, holds one under a TemporaryLock, then saves through
 * WorkbookWriter and lists the folder.
 */
#include "workbook/durable_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/temp_folder.h"
#include "workbook/workbook_writer.h"

namespace tallis {
namespace {

// By these cases a temporary name is a dot, the target's file name, ".tmp-" and exactly eight
// characters, with upper-case letters refused.
TEST(DurableSave, TemporaryNamesOfOneTargetOnly) {
  const std::filesystem::path target = "/x/REPORT.XLSX";
  EXPECT_TRUE(IsTemporaryNameOf(".REPORT.XLSX.tmp-ab12cd34", target));
  EXPECT_FALSE(IsTemporaryNameOf(".REPORT.XLSX.tmp-ab12cd3", target));    // too short
  EXPECT_FALSE(IsTemporaryNameOf(".REPORT.XLSX.tmp-ab12cd345", target));  // too long
  EXPECT_FALSE(IsTemporaryNameOf(".REPORT.XLSX.tmp-AB12CD34", target));   // not our letters
  EXPECT_FALSE(IsTemporaryNameOf(".OTHER.XLSX.tmp-ab12cd34", target));
  EXPECT_FALSE(IsTemporaryNameOf("REPORT.XLSX.tmp-ab12cd34", target));
  EXPECT_FALSE(IsTemporaryNameOf(".REPORT.XLSX.bak-ab12cd34", target));
}

TEST(DurableSave, StaleTemporariesOfTheTargetGoAtTheNextSave) {
  test::TempFolder folder;
  for (const char* name : {".R.xlsx.tmp-aaaaaaaa", ".R.xlsx.tmp-0000zzzz", ".S.xlsx.tmp-aaaaaaaa",
                           ".R.xlsx.tmp-keepme", "R.xlsx.tmp-aaaaaaaa"})
    test::WriteFile(folder / name, "left by a killed save");
  // A save in progress holds its temporary file: it stays.
  test::WriteFile(folder / ".R.xlsx.tmp-busybusy", "being written");
  // The lock lives to the end of the test, so it covers the save below, and the busy file must
  // outlast that save even though its name fits the rule.
  const TemporaryLock busy(folder / ".R.xlsx.tmp-busybusy");

  WorkbookWriter w;
  w.setText(1, 1, "new");
  ASSERT_EQ(w.save(folder / "R.xlsx"), "");
  // After the save the eight-character names of R.xlsx are gone, including the one with "zzzz",
  // while the six-character, other-target, undotted and locked ones remain.
  EXPECT_EQ(test::FileNames(folder.path()),
            (std::vector<std::string>{".R.xlsx.tmp-busybusy", ".R.xlsx.tmp-keepme",
                                      ".S.xlsx.tmp-aaaaaaaa", "R.xlsx", "R.xlsx.tmp-aaaaaaaa"}));
}

}  // namespace
}  // namespace tallis
