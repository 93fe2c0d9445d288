#include "platform/date_key.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

TEST(DateSortKeyDMY, KeysByLengthWithoutLeadingBlanks) {
  struct Case {
    const char* text;
    const char* key;
  } cases[] = {
      {"05/03/2024", "20240305"},
      {"05/03/24", "240305"},
      {"05/03/202", "      "},
      {"", "      "},
      // The length is taken without the leading blank, the characters with it.
      {" 05/03/24", "/2/0 0"},
      {" 5/03/2024", "      "},
      {"31-12-1999", "19991231"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    DateSortKeyDMY(text);
    EXPECT_EQ(text, c.key) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace tallis
