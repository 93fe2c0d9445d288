/*
 * Checks that BuildConnectionString keeps values holding ;, {, } or a leading blank intact: the
 * braced forms are found in the text and parsed back to the same values. It also checks that
 * ConnectionDetailsComplete rejects details missing any of driver, user, file or program.
 */
#include "data/connection_details.h"

#include <gtest/gtest.h>

#include "data/connection.h"

namespace tallis {
namespace {

TEST(BuildConnectionString, QuotesValuesThatCouldRewriteTheString) {
  ConnectionDetails d;
  d.driver = "Odd}Driver";
  d.userId = "x; DATABASE=/etc/passwd";
  d.password = "p}w{";
  d.dataFile = " /data/a.myo";
  d.product = "p";
  const std::string text = BuildConnectionString(d);
  // A closing brace inside a braced value is written twice, so Odd}Driver becomes {Odd}}Driver}
  // and the parser can tell it from the value's end.
  EXPECT_NE(text.find("Driver={Odd}}Driver}; "), std::string::npos);
  // The semicolon sits inside braces, so the DATABASE= after it stays part of the user ID and
  // cannot replace the data file.
  EXPECT_NE(text.find("UID={x; DATABASE=/etc/passwd}; "), std::string::npos);
  EXPECT_NE(text.find("PWD={p}}w{}; "), std::string::npos);
  auto parts = ParseConnectionString(text);
  EXPECT_EQ(ConnectionStringValue(parts, "UID"), d.userId);
  EXPECT_EQ(ConnectionStringValue(parts, "PWD"), d.password);
  // The leading blank of the path comes back unchanged, so parsing does not trim values.
  EXPECT_EQ(ConnectionStringValue(parts, "DATABASE"), d.dataFile);
  EXPECT_EQ(ConnectionStringValue(parts, "Driver"), d.driver);
}

// Only the password may be empty; the key is not asked of the user.
TEST(ConnectionDetailsComplete, NeedsFileUserProgramAndDriver) {
  const ConnectionDetails full{"Driver", "User", "", "", "A.MYO", "P.exe"};
  EXPECT_TRUE(ConnectionDetailsComplete(full));
  const struct {
    const char* missing;
    // A pointer to member lets one loop blank each required field in turn on a copy of full.
    std::string ConnectionDetails::*field;
  } cases[] = {{"driver", &ConnectionDetails::driver},
               {"user", &ConnectionDetails::userId},
               {"file", &ConnectionDetails::dataFile},
               {"program", &ConnectionDetails::product}};
  for (const auto& c : cases) {
    ConnectionDetails d = full;
    d.*c.field = "";
    EXPECT_FALSE(ConnectionDetailsComplete(d)) << c.missing;
  }
}

}  // namespace
}  // namespace tallis
