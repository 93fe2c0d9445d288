/*
 * Rewrites a chart part's XML by plain string search and splicing. It finds the first bar chart
 * and the plot area after it. It builds a second clustered bar chart whose series carry only a
 * name and a fill colour and no points, and inserts it just after the first chart. A pair of
 * deleted axes goes in after the plot's last existing axis. Count numbers the new series after the
 * existing ones, and Escaped and Rgb format each key.
 */
#include "xlsx/chart_legend_keys.h"

#include <algorithm>
#include <cstdio>

#include "xlsx/xml_escape.h"

namespace tallis {
namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  AppendXmlEscaped(out, text);
  return out;
}

// Six uppercase hex digits of the low 24 bits, so 0x12FF8000 gives "FF8000"; the seventh byte
// holds the terminator.
std::string Rgb(std::uint32_t color) {
  char text[7];
  std::snprintf(text, sizeof text, "%06X", color & 0xFFFFFFu);
  return text;
}

// Non-overlapping matches of `what` found from `from` that start before `to`; a failed find
// returns npos, which exceeds any `to`, so the loop ends.
size_t Count(const std::string& text, const std::string& what, size_t from, size_t to) {
  size_t n = 0;
  for (size_t at = text.find(what, from); at < to; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Kept apart from the library's, which number theirs from 50010001.
constexpr const char* kKeyCategoryAxis = "40000001";
// Each id appears in the new chart's axId pair and as the other axis's crossAx, so the two hidden
// axes cross each other.
constexpr const char* kKeyValueAxis = "40000002";

}  // namespace

std::optional<std::string> WithLegendKeys(const std::string& xml,
                                          const std::vector<LegendKey>& keys) {
  const std::string close = "</c:barChart>";
  // Each search starts from the previous hit, so a missing opening tag makes the later finds npos
  // too and one check catches all three.
  const size_t chart = xml.find("<c:barChart>");
  const size_t end = xml.find(close, chart);
  const size_t plotEnd = xml.find("</c:plotArea>", end);
  if (chart == std::string::npos || end == std::string::npos || plotEnd == std::string::npos)
    return std::nullopt;
  // An empty key list returns the part unchanged, but only once a bar chart was found.
  if (keys.empty()) return xml;
  const size_t barDir = xml.find("<c:barDir ", chart);
  // npos, or a barDir found past this chart's end, means the chart states no direction to copy.
  if (barDir > end) return std::nullopt;
  const std::string direction = xml.substr(barDir, xml.find("/>", barDir) + 2 - barDir);
  const bool bars = direction.find("\"bar\"") != std::string::npos;

  // The keys' series are numbered on from the bars'.
  size_t index = Count(xml, "<c:ser>", chart, end);
  // With two bar series the keys get idx and order 2, 3 and so on; each value list has a point
  // count of 0.
  std::string group =
      "<c:barChart>" + direction + "<c:grouping val=\"clustered\"/><c:varyColors val=\"0\"/>";
  for (const LegendKey& key : keys) {
    const std::string n = std::to_string(index++);
    group += "<c:ser><c:idx val=\"" + n + "\"/><c:order val=\"" + n + "\"/><c:tx><c:v>" +
             Escaped(key.name) + "</c:v></c:tx><c:spPr><a:solidFill><a:srgbClr val=\"" +
             Rgb(key.color) +
             "\"/></a:solidFill></c:spPr><c:invertIfNegative val=\"0\"/>"
             "<c:val><c:numLit><c:ptCount val=\"0\"/></c:numLit></c:val></c:ser>";
  }
  group += std::string("<c:axId val=\"") + kKeyCategoryAxis + "\"/><c:axId val=\"" + kKeyValueAxis +
           "\"/></c:barChart>";
  // Horizontal bars ("bar") put the hidden axes left and top, columns put them bottom and right;
  // both are deleted and the value axis crosses at max.
  const std::string axes =
      std::string("<c:catAx><c:axId val=\"") + kKeyCategoryAxis +
      "\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"1\"/>"
      "<c:axPos val=\"" +
      (bars ? "l" : "b") + "\"/><c:crossAx val=\"" + kKeyValueAxis +
      "\"/></c:catAx><c:valAx><c:axId val=\"" + kKeyValueAxis +
      "\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"1\"/>"
      "<c:axPos val=\"" +
      (bars ? "t" : "r") + "\"/><c:crossAx val=\"" + kKeyCategoryAxis +
      "\"/><c:crosses val=\"max\"/></c:valAx>";
  // The axes come after every chart of the plot, before anything else it holds.
  size_t axesEnd = end + close.size();
  // axesEnd moves past the last axis that closes after the bar chart and before the plot area
  // ends; with no such axis the new axes follow the new chart directly.
  for (const std::string axis : {"</c:catAx>", "</c:valAx>", "</c:dateAx>", "</c:serAx>"}) {
    const size_t last = xml.rfind(axis, plotEnd);
    if (last != std::string::npos && last > end) axesEnd = std::max(axesEnd, last + axis.size());
  }
  // Original up to the bar chart's close, the new chart, the original up to axesEnd, the new axes,
  // then the rest.
  std::string out = xml.substr(0, end + close.size());
  out += group;
  out += xml.substr(end + close.size(), axesEnd - end - close.size());
  out += axes;
  out += xml.substr(axesEnd);
  return out;
}

}  // namespace tallis
