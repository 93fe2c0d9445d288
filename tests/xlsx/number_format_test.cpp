#include "xlsx/number_format.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

TEST(FormatNumber, ShowsFiguresAsTheSpreadsheetDoes) {
  struct Case {
    double value;
    const char* format;
    const char* shown;
  } cases[] = {
      {1234567.5, "#,##0;(#,##0);0", "1,234,568"},
      {-1234.4, "#,##0;(#,##0);0", "(1,234)"},
      {0, "#,##0;(#,##0);0", "0"},
      {0.4, "#,##0;(#,##0);0", "0"},     // the positive section, rounded
      {-0.4, "#,##0;(#,##0);0", "(0)"},  // the negative section, rounded
      {0.5, "#,##0;(#,##0);0", "1"},     // halves away from zero
      {999.5, "#,##0;(#,##0);0", "1,000"},
      {2.5, "0", "3"},
      {-7, "0", "-7"},  // one section: the sign stays
      {0.442833, "0%;(0%);0", "44%"},
      {-0.0625, "0.0%;(0.0%);0.00", "(6.3%)"},
      {0, "0%;(0%);0.00", "0.00"},
      {0.25, "#.00", ".25"},
      {1234, "\"NZ$\"#,##0", "NZ$1,234"},
      {1234.5678, "", "1234.5678"},
      {-42, "General", "-42"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.format), c.shown) << c.value << " " << c.format;
}

}  // namespace
}  // namespace tallis
