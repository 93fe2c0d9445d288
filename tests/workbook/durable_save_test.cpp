#include "workbook/durable_save.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "support/temp_folder.h"
#include "workbook/workbook_writer.h"

namespace tallis {
namespace {

std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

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
  const TemporaryLock busy(folder / ".R.xlsx.tmp-busybusy");

  WorkbookWriter w;
  w.setText(1, 1, "new");
  ASSERT_EQ(w.save(folder / "R.xlsx"), "");
  EXPECT_EQ(Names(folder.path()),
            (std::vector<std::string>{".R.xlsx.tmp-busybusy", ".R.xlsx.tmp-keepme",
                                      ".S.xlsx.tmp-aaaaaaaa", "R.xlsx", "R.xlsx.tmp-aaaaaaaa"}));
}

// Saves the workbook in a child and kills it after `delay`; true when the child finished.
bool KilledSave(const WorkbookWriter& w, const std::filesystem::path& target,
                std::chrono::microseconds delay) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(w.save(target).empty() ? 0 : 1);
  // The kill point is random: this wait picks it, nothing waits here for the child.
  const timespec pause{0, static_cast<long>(delay.count() * 1000)};
  ::nanosleep(&pause, nullptr);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status);
}

TEST(DurableSave, AKilledSaveLeavesTheOldWorkbookWhole) {
  test::TempFolder folder;
  const auto target = folder / "REPORT.XLSX";
  WorkbookWriter old;
  old.setCreated(1772323200);
  old.setText(1, 1, "old");
  ASSERT_EQ(old.save(target), "");
  const std::string oldBytes = test::ReadFile(target);

  WorkbookWriter big;
  big.setCreated(1772323200);
  for (int r = 1; r <= 20000; ++r)
    for (int c = 1; c <= 5; ++c) big.setNumber(r, c, r * 10 + c);
  ASSERT_EQ(big.save(folder / "new.xlsx"), "");
  const std::string newBytes = test::ReadFile(folder / "new.xlsx");
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(big.save(folder / "timed.xlsx"), "");
  const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);

  std::mt19937 rng(20261213);
  int interrupted = 0;
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::uniform_int_distribution<long long> at(0, saveTime.count());
    const bool finished = KilledSave(big, target, std::chrono::microseconds(at(rng)));
    const std::string now = test::ReadFile(target);
    if (finished) {
      EXPECT_EQ(now, newBytes);
      ASSERT_EQ(old.save(target), "");  // back to the old workbook for the next attempt
    } else {
      ++interrupted;
      EXPECT_TRUE(now == oldBytes || now == newBytes) << "attempt " << attempt;
      if (now == newBytes) {
        ASSERT_EQ(old.save(target), "");
      }
    }
  }
  // The next save clears whatever the killed ones left.
  ASSERT_EQ(old.save(target), "");
  for (const auto& name : Names(folder.path()))
    EXPECT_FALSE(IsTemporaryNameOf(name, target)) << name;
  EXPECT_EQ(test::ReadFile(target), oldBytes);
  RecordProperty("interrupted", interrupted);
}

}  // namespace
}  // namespace tallis
