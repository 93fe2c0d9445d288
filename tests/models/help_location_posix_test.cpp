/*
 * Checks where FindUserGuide looks from the program's folder: an empty path while no guide exists,
 * then the installed share copy, and a copy beside the program wins once it appears.
 */
#include <gtest/gtest.h>

#include "models/help_location.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

TEST(HelpLocation, BesideTheProgramFirstThenTheInstalledShareFolder) {
  test::TempFolder root;
  // The desktop program's own folder.
  const auto bin = root / "usr" / "libexec" / "tallis-reports";
  std::filesystem::create_directories(bin);
  EXPECT_EQ(FindUserGuide(bin), std::filesystem::path());

  const auto installed = root / "usr" / "share" / "tallis-reports" / "help" / "index.html";
  std::filesystem::create_directories(installed.parent_path());
  test::WriteFile(installed, "<html></html>");
  EXPECT_EQ(FindUserGuide(bin), installed);

  const auto beside = bin / "help" / "index.html";
  std::filesystem::create_directories(beside.parent_path());
  test::WriteFile(beside, "<html></html>");
  // This copy is written last, so it beats the installed guide even though that guide still
  // exists.
  EXPECT_EQ(FindUserGuide(bin), beside);
}

}  // namespace
}  // namespace tallis
