/*
 * Tests LinesFromLaterSeries on plot-area text built by Chart. In a column chart the first series
 * stays a bar, and every later one moves into a line chart placed after it on the same two axis
 * ids. With one series, sideways bars or no bar chart, it returns nothing.
 */
#include "xlsx/chart_lines.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

// The direction goes into barDir, the value the function checks, and the axis ids are fixed at 1
// and 2 so the expected line chart can reuse them.
std::string Chart(const std::string& direction, const std::string& series) {
  return "<c:plotArea><c:barChart><c:barDir val=\"" + direction +
         "\"/><c:grouping val=\"clustered\"/>" + series +
         "<c:axId val=\"1\"/><c:axId val=\"2\"/></c:barChart><c:catAx/></c:plotArea>";
}

TEST(LinesFromLaterSeries, MovesEverySeriesAfterTheFirstOntoTheSameAxes) {
  const std::string a = "<c:ser><c:idx val=\"0\"/><c:tx><c:v>A</c:v></c:tx></c:ser>";
  // B's invertIfNegative is dropped when B moves into the line chart, while its other elements
  // keep their order.
  const std::string b =
      "<c:ser><c:idx val=\"1\"/><c:invertIfNegative val=\"0\"/><c:tx><c:v>B</c:v></c:tx></c:ser>";
  const std::string c = "<c:ser><c:idx val=\"2\"/></c:ser>";
  // The line chart sits right after the bar chart and before the catAx, with standard grouping, no
  // varied colours and markers on.
  EXPECT_EQ(LinesFromLaterSeries(Chart("col", a + b + c)),
            "<c:plotArea><c:barChart><c:barDir val=\"col\"/><c:grouping val=\"clustered\"/>" + a +
                "<c:axId val=\"1\"/><c:axId val=\"2\"/></c:barChart>"
                "<c:lineChart><c:grouping val=\"standard\"/><c:varyColors val=\"0\"/>"
                "<c:ser><c:idx val=\"1\"/><c:tx><c:v>B</c:v></c:tx></c:ser>" +
                c +
                "<c:marker val=\"1\"/><c:axId val=\"1\"/><c:axId val=\"2\"/></c:lineChart>"
                "<c:catAx/></c:plotArea>");
  // Nothing to move, or not a column chart: the part is left alone.
  EXPECT_EQ(LinesFromLaterSeries(Chart("col", a)), std::nullopt);
  EXPECT_EQ(LinesFromLaterSeries(Chart("bar", a + b)), std::nullopt);
  EXPECT_EQ(LinesFromLaterSeries("<c:lineChart/>"), std::nullopt);
}

}  // namespace
}  // namespace tallis
