#include "app/hand_over.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace tallis {
namespace {

TEST(HandOver, TheDesktopProgramBesideThisOneFirstThenWhereItIsInstalled) {
  test::TempFolder root;
  const auto bin = root / "usr" / "bin";
  std::filesystem::create_directories(bin);
  EXPECT_EQ(DesktopProgram(bin), std::nullopt);

  const auto installed = root / "usr" / "libexec" / "tallis-reports" / "tallis-reports-desktop";
  std::filesystem::create_directories(installed.parent_path());
  test::WriteFile(installed, "");
  EXPECT_EQ(DesktopProgram(bin), installed);

  const auto beside = bin / "tallis-reports-desktop";
  test::WriteFile(beside, "");
  EXPECT_EQ(DesktopProgram(bin), beside);
}

}  // namespace
}  // namespace tallis
