// A save stopped by a termination request leaves no temporary behind, and a replaced file keeps
// its permissions.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "platform/files.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "xlsx/durable_save.h"

namespace tallis {
namespace {

TEST(InterruptedSave, ASignalMidSaveLeavesOnlyTheOldFile) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    test::TempFolder folder;
    const auto target = folder / "R.xlsx";
    test::WriteFile(target, "old");
    // The child does the save and takes the signal, so SIGTERM, SIGINT or SIGHUP ends only the
    // child while the parent goes on to check the folder.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      (void)WriteReplacing(target, "the workbook", [&](const std::filesystem::path& temp) {
        test::WriteFile(temp, "half a workbo");
        ::raise(signal);  // as if the user pressed Ctrl+C or the scheduler ended the run here
        return Status(Done{});
      });
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The child must die by the very signal it raised, since reaching _exit(0) would mean the save
    // ran on past it; the folder must then hold only R.xlsx, with its old text and no temporary.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal;
    EXPECT_EQ(test::FileNames(folder.path()), std::vector<std::string>{"R.xlsx"})
        << "signal " << signal;
    EXPECT_EQ(test::ReadFile(target), "old");
  }
}

TEST(InterruptedSave, AReplacedFileKeepsItsPermissions) {
  for (mode_t mode : {0600, 0640, 0664}) {
    test::TempFolder folder;
    const auto settings = folder / "TallisReports.Ini";
    const auto workbook = folder / "R.xlsx";
    for (const auto& file : {settings, workbook}) {
      test::WriteFile(file, "old");
      ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    }
    ASSERT_TRUE(WriteFileAtomically(settings, "new").ok());
    ASSERT_TRUE(test::Succeeded(
        WriteReplacing(workbook, "the workbook", [](const std::filesystem::path& temp) {
          test::WriteFile(temp, "new");
          return Status(Done{});
        })));
    for (const auto& file : {settings, workbook}) {
      struct stat status {};
      ASSERT_EQ(::stat(file.c_str(), &status), 0);
      // The mask 07777 keeps the permission, setuid, setgid and sticky bits of st_mode and drops
      // the file-type bits, so each replaced file, whether written by WriteFileAtomically or
      // WriteReplacing, must end with exactly the mode chmod gave the old one.
      EXPECT_EQ(status.st_mode & 07777, mode) << file << " " << std::oct << mode;
      EXPECT_EQ(test::ReadFile(file), "new");
    }
  }
}

}  // namespace
}  // namespace tallis
