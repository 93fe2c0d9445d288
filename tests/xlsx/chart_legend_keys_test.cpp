#include "xlsx/chart_legend_keys.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

TEST(WithLegendKeys, AddsKeySeriesOnHiddenAxesOfTheirOwn) {
  const std::string bars =
      "<c:barChart><c:barDir val=\"bar\"/><c:grouping val=\"clustered\"/>"
      "<c:ser><c:idx val=\"0\"/></c:ser><c:ser><c:idx val=\"1\"/></c:ser>"
      "<c:axId val=\"1\"/><c:axId val=\"2\"/></c:barChart>";
  const std::string axes =
      "<c:catAx><c:axId val=\"1\"/></c:catAx><c:valAx><c:axId "
      "val=\"2\"/><c:spPr/></c:valAx>";
  const std::string xml = "<c:plotArea><c:layout/>" + bars + axes + "<c:spPr/></c:plotArea>";
  const auto out = WithLegendKeys(xml, {{"North & East", 0x4472C4}, {"South", 0xED7D31}});
  ASSERT_TRUE(out);
  // The keys numbered on from the bars, named (escaped) and filled, in a bar chart after the
  // bars'; its axes after the bars' axes, deleted; the plot's own shape properties last.
  const std::string keys =
      "<c:barChart><c:barDir val=\"bar\"/><c:grouping val=\"clustered\"/><c:varyColors "
      "val=\"0\"/><c:ser><c:idx val=\"2\"/><c:order val=\"2\"/><c:tx><c:v>North &amp; "
      "East</c:v></c:tx><c:spPr><a:solidFill><a:srgbClr val=\"4472C4\"/></a:solidFill></c:spPr>"
      "<c:invertIfNegative val=\"0\"/><c:val><c:numLit><c:ptCount val=\"0\"/></c:numLit></c:val>"
      "</c:ser><c:ser><c:idx val=\"3\"/><c:order val=\"3\"/><c:tx><c:v>South</c:v></c:tx>"
      "<c:spPr><a:solidFill><a:srgbClr val=\"ED7D31\"/></a:solidFill></c:spPr>"
      "<c:invertIfNegative val=\"0\"/><c:val><c:numLit><c:ptCount val=\"0\"/></c:numLit></c:val>"
      "</c:ser><c:axId val=\"40000001\"/><c:axId val=\"40000002\"/></c:barChart>";
  const std::string keyAxes =
      "<c:catAx><c:axId val=\"40000001\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling>"
      "<c:delete val=\"1\"/><c:axPos val=\"l\"/><c:crossAx val=\"40000002\"/></c:catAx>"
      "<c:valAx><c:axId val=\"40000002\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling>"
      "<c:delete val=\"1\"/><c:axPos val=\"t\"/><c:crossAx val=\"40000001\"/><c:crosses "
      "val=\"max\"/></c:valAx>";
  EXPECT_EQ(*out,
            "<c:plotArea><c:layout/>" + bars + keys + axes + keyAxes + "<c:spPr/></c:plotArea>");
  // No keys: the part as it was; no bar chart: nothing.
  EXPECT_EQ(WithLegendKeys(xml, {}), xml);
  EXPECT_EQ(WithLegendKeys("<c:plotArea><c:lineChart/></c:plotArea>", {{"A", 1}}), std::nullopt);
}

}  // namespace
}  // namespace tallis
