// A save killed at any step leaves the old workbook whole (fork: POSIX only).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "xlsx/durable_save.h"
#include "xlsx/workbook_writer.h"

namespace tallis {
namespace {

// Where the child's save stands when it is killed.
enum class KillAt { WhileWriting, WrittenNotYetInPlace, Never };

// Saves `bytes` over `target` in a child. Its write says on a pipe once it stands at `at`, and
// there waits for ever; the parent kills it then. True when the child ended by itself.
bool KilledSave(const std::string& bytes, const std::filesystem::path& target, KillAt at) {
  int reached[2];
  if (::pipe(reached) != 0) {
    ADD_FAILURE() << "no pipe";
    return false;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(reached[0]);
    const Status saved = WriteReplacing(target, "the workbook", [&](const auto& temp) -> Status {
      std::ofstream out(temp, std::ios::binary);
      const size_t first = at == KillAt::WhileWriting ? bytes.size() / 2 : bytes.size();
      out.write(bytes.data(), static_cast<std::streamsize>(first));
      out.flush();
      if (at != KillAt::Never) {
        (void)!::write(reached[1], "x", 1);
        while (true) ::pause();
      }
      if (!out) return Failure("not written");
      return Done{};
    });
    ::_exit(saved ? 0 : 1);
  }
  ::close(reached[1]);
  if (at != KillAt::Never) {
    pollfd p{reached[0], POLLIN, 0};
    if (::poll(&p, 1, 30'000) != 1) ADD_FAILURE() << "the save did not reach its step in 30 s";
    ::kill(pid, SIGKILL);
  }
  ::close(reached[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(DurableSave, AKilledSaveLeavesTheOldWorkbookWhole) {
  test::TempFolder folder;
  const auto target = folder / "REPORT.XLSX";
  WorkbookWriter old;
  old.setCreated(1772323200);
  old.setText(1, 1, "old");
  ASSERT_TRUE(test::Succeeded(old.save(target)));
  const std::string oldBytes = test::ReadFile(target);

  WorkbookWriter next;
  next.setCreated(1772323200);
  for (int r = 1; r <= 100; ++r)
    for (int c = 1; c <= 5; ++c) next.setNumber(r, c, r * 10 + c);
  ASSERT_TRUE(test::Succeeded(next.save(folder / "new.xlsx")));
  const std::string newBytes = test::ReadFile(folder / "new.xlsx");
  std::filesystem::remove(folder / "new.xlsx");

  struct Case {
    KillAt at;
    const char* name;
  } cases[] = {{KillAt::WhileWriting, "while writing"},
               {KillAt::WrittenNotYetInPlace, "written, not yet in place"}};
  for (const auto& c : cases) {
    EXPECT_FALSE(KilledSave(newBytes, target, c.at)) << c.name;
    EXPECT_EQ(test::ReadFile(target), oldBytes) << c.name;
    // The kill landed inside the save: its temporary is still there.
    const auto names = test::FileNames(folder.path());
    ASSERT_EQ(names.size(), 2u) << c.name;
    EXPECT_TRUE(IsTemporaryNameOf(names[0], target)) << c.name << ": " << names[0];
    const std::string left = test::ReadFile(folder / names[0]);
    EXPECT_EQ(left,
              c.at == KillAt::WhileWriting ? newBytes.substr(0, newBytes.size() / 2) : newBytes)
        << c.name;
    // The next save clears what the killed one left.
    ASSERT_TRUE(test::Succeeded(old.save(target)));
    EXPECT_EQ(test::FileNames(folder.path()), std::vector<std::string>{"REPORT.XLSX"}) << c.name;
    EXPECT_EQ(test::ReadFile(target), oldBytes);
  }
  EXPECT_TRUE(KilledSave(newBytes, target, KillAt::Never));
  EXPECT_EQ(test::ReadFile(target), newBytes);
  EXPECT_EQ(test::FileNames(folder.path()), std::vector<std::string>{"REPORT.XLSX"});
}

}  // namespace
}  // namespace tallis
