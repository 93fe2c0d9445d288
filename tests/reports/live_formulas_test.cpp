// Totals, derived lines and variances written as formulas over the report's cells, with the
// computed value stored beside each, read from the written file.
#include <gtest/gtest.h>

#include "support/report_fixture.h"
#include "support/zip_parts.h"

namespace tallis {
namespace {

bool Has(const std::string& xml, const std::string& part) {
  return xml.find(part) != std::string::npos;
}

TEST(Formulas, TotalsAndDerivedLinesStayLive) {
  test::ReportFixture f;
  f.answerOptions({"A1"}, 1, 2, "YTD");
  f.answerOutput("trading");
  f.run("TRD");
  const std::string sheet = test::ZipPart(f.output(), "xl/worksheets/sheet2.xml");
  // Row 8 Sales, row 9 Total Income: the total adds the group's lines, the stored value is the
  // computed one; the Total column adds the periods across.
  EXPECT_TRUE(Has(sheet, "<f>SUM(D8:D8)</f><v>2000</v>")) << sheet;
  EXPECT_TRUE(Has(sheet, "<f>SUM(C9:N9)</f><v>3000</v>")) << sheet;
  // Gross margin % from the cells of the gross margin and the income total.
  EXPECT_TRUE(Has(sheet, "<f>IF(C9=0,0,C")) << sheet;
}

TEST(Formulas, BudgetVariancesAcrossTheRow) {
  test::ReportFixture f;
  f.answerOptions({"A1"}, 2, 2, "MTH");
  f.answerOutput("budget");
  f.run("BGT");
  const std::string sheet = test::ZipPart(f.output(), "xl/worksheets/sheet2.xml");
  // Sales (income): actual less budget, 2000 - 1000; to the previous year, 2000 - 1800.
  EXPECT_TRUE(Has(sheet, "<f>C10-D10</f><v>1000</v>")) << sheet;
  EXPECT_TRUE(Has(sheet, "<f>C10-F10</f><v>200</v>")) << sheet;
}

}  // namespace
}  // namespace tallis
