/*
 * Checks that SheetName turns a wanted name into one the format accepts, given the names already
 * taken. Forbidden characters and edge apostrophes become underscores, control bytes and invalid
 * UTF-8 become U+FFFD, and names are cut to 31 UTF-16 units without splitting a character. A name
 * matching a taken one or History, ignoring case, gains the lowest free counter, shortened so "
 * (2)" fits.
 */
#include "xlsx/sheet_name.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

TEST(SheetName, EveryNameKeepsTheFormatsRules) {
  const std::string forty(40, 'N');
  const std::string euro = "\xE2\x82\xAC";      // 3 bytes, one character
  // Thirty letters and this character make 32 units, one past 31, so the whole character goes.
  const std::string face = "\xF0\x9F\x98\x80";  // 4 bytes, two UTF-16 units
  struct Case {
    std::string wanted;
    std::vector<std::string> others;
    std::string name;
  } cases[] = {
      {"N101", {}, "N101"},
      {"", {}, "Sheet3"},
      {"[N101]", {}, "_N101_"},
      {"a:b*c?d/e\\f", {}, "a_b_c_d_e_f"},
      {"'N101'", {}, "_N101_"},
      {"Site's", {}, "Site's"},  // inside, an apostrophe is kept
      {forty, {}, std::string(31, 'N')},
      {std::string(30, 'A') + "'B", {}, std::string(30, 'A') + "_"},  // cut, then no end quote
      {std::string(29, 'A') + euro + euro, {}, std::string(29, 'A') + euro + euro},
      {std::string(30, 'A') + euro + "B", {}, std::string(30, 'A') + euro},
      {std::string(30, 'A') + face, {}, std::string(30, 'A')},  // no half character
      {"N\x01"
       "101",
       {},
       "N\xEF\xBF\xBD"
       "101"},
      {"caf\xE9", {}, "caf\xEF\xBF\xBD"},
      {"History", {}, "History (2)"},
      {"HISTORY", {}, "HISTORY (2)"},
      {"summary", {"Summary"}, "summary (2)"},
      {"\xC3\x89lan", {"\xC3\xA9LAN"}, "\xC3\x89lan (2)"},
      {"N101", {"N101", "n101 (2)"}, "N101 (3)"},
      {forty, {std::string(31, 'N')}, std::string(27, 'N') + " (2)"},
      {"Sheet3", {"Sheet3"}, "Sheet3 (2)"},
  };
  // The 3 is why an empty name becomes Sheet3.
  for (const auto& c : cases) EXPECT_EQ(SheetName(c.wanted, 3, c.others), c.name) << c.wanted;
}

}  // namespace
}  // namespace tallis
