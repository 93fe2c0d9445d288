#include "xlsx/durable_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/files.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "xlsx/workbook_writer.h"

namespace tallis {
namespace {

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

// A name that fits the file system saves, however long: its temporary's name is never longer.
TEST(DurableSave, ANameThatFitsIsNeverTooLongForItsTemporary) {
  test::TempFolder folder;
  struct Case {
    std::string name;
    size_t temporaryLength;  // of the temporary's name, in bytes
  } cases[] = {
      {"R.xlsx", 20},                          // "." "R.xlsx" ".tmp-" and eight: whole
      {std::string(95, 'a') + ".XLSX", 114},   // 100 bytes: still whole
      {std::string(96, 'a') + ".XLSX", 101},   // longer: cut to the name's own length
      {std::string(245, 'b') + ".XLSX", 250},  // 250 bytes, near the usual limit of 255
      {std::string(250, 'c') + ".XLSX", 255},  // at the limit
      // 83 letters of two bytes and ".XLSX": 171 bytes. 157 kept would split a letter: 156.
      {[] {
         std::string n;
         for (int i = 0; i < 83; ++i) n += "\xC3\xA9";
         return n + ".XLSX";
       }(),
       170},
  };
  for (const auto& c : cases) {
    const auto target = folder / c.name;
    const std::string prefix = TemporaryNamePrefix(target);
    EXPECT_EQ(prefix.size() + kTemporarySuffixLength, c.temporaryLength) << c.name.size();
    EXPECT_EQ(prefix.substr(prefix.size() - 5), ".tmp-");
    EXPECT_EQ(c.name.rfind(prefix.substr(1, prefix.size() - 6), 0), 0u) << "a start of the name";
    EXPECT_TRUE(IsTemporaryNameOf(prefix + "ab12cd34", target));
    WorkbookWriter w;
    w.setText(1, 1, "long");
    EXPECT_TRUE(test::Succeeded(w.save(target))) << c.name.size();
    EXPECT_TRUE(std::filesystem::exists(target)) << c.name.size();
    EXPECT_EQ(test::FileNames(folder.path()), std::vector<std::string>{c.name});
    std::filesystem::remove(target);
  }
}

TEST(DurableSave, StaleTemporariesOfTheTargetGoAtTheNextSave) {
  test::TempFolder folder;
  for (const char* name : {".R.xlsx.tmp-aaaaaaaa", ".R.xlsx.tmp-0000zzzz", ".S.xlsx.tmp-aaaaaaaa",
                           ".R.xlsx.tmp-keepme", "R.xlsx.tmp-aaaaaaaa"})
    test::WriteFile(folder / name, "left by a killed save");
  // A save in progress holds its temporary file: it stays.
  test::WriteFile(folder / ".R.xlsx.tmp-busybusy", "being written");
  const TemporaryLock busy(folder / ".R.xlsx.tmp-busybusy");

  WorkbookWriter w;
  w.setText(1, 1, "new");
  ASSERT_TRUE(test::Succeeded(w.save(folder / "R.xlsx")));
  EXPECT_EQ(test::FileNames(folder.path()),
            (std::vector<std::string>{".R.xlsx.tmp-busybusy", ".R.xlsx.tmp-keepme",
                                      ".S.xlsx.tmp-aaaaaaaa", "R.xlsx", "R.xlsx.tmp-aaaaaaaa"}));
}

}  // namespace
}  // namespace tallis
