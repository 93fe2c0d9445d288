#include <gtest/gtest.h>

#include "models/help_location.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// The installer puts both programs and the help folder in one folder.
TEST(HelpLocation, TheInstalledGuideIsInTheProgramsOwnFolder) {
  test::TempFolder root;
  const auto installed = root / "Tallis Reports";
  std::filesystem::create_directories(installed);
  EXPECT_EQ(FindUserGuide(installed), std::filesystem::path());
  EXPECT_EQ(UserGuideCandidates(installed),
            std::vector<std::filesystem::path>{installed / "help" / "index.html"});

  const auto guide = installed / "help" / "index.html";
  std::filesystem::create_directories(guide.parent_path());
  test::WriteFile(guide, "<html></html>");
  EXPECT_EQ(FindUserGuide(installed), guide);
}

}  // namespace
}  // namespace tallis
