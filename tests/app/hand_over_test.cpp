#include "app/hand_over.h"

#include <gtest/gtest.h>

#include "platform/process.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

TEST(HandOver, TheDesktopProgramBesideThisOneFirstThenWhereItIsInstalled) {
  test::TempFolder root;
  const auto bin = root / "usr" / "bin";
  std::filesystem::create_directories(bin);
  EXPECT_EQ(DesktopProgram(bin), std::nullopt);

#ifndef _WIN32
  // Installed in libexec; on Windows the installer puts it beside this program.
  const auto installed = root / "usr" / "libexec" / "tallis-reports" / "tallis-reports-desktop";
  std::filesystem::create_directories(installed.parent_path());
  test::WriteFile(installed, "");
  EXPECT_EQ(DesktopProgram(bin), installed);
#else
  test::WriteFile(bin / "tallis-reports-desktop", "");  // not a program without its .exe
  EXPECT_EQ(DesktopProgram(bin), std::nullopt);
#endif

  const auto beside = bin / (std::string("tallis-reports-desktop") + kExecutableSuffix);
  test::WriteFile(beside, "");
  EXPECT_EQ(DesktopProgram(bin), beside);
}

}  // namespace
}  // namespace tallis
