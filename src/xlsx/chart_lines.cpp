/*
 * Moves every series after the first out of the first column chart into a following line chart, by
 * slicing the XML text. It gives nothing unless that chart is a column chart with a second series
 * before its axis ids.
 */
#include "xlsx/chart_lines.h"

namespace tallis {

std::optional<std::string> LinesFromLaterSeries(const std::string& xml) {
  const std::string open = "<c:barChart>", close = "</c:barChart>";
  const size_t begin = xml.find(open);
  const size_t end = xml.find(close, begin);
  if (begin == std::string::npos || end == std::string::npos) return std::nullopt;
  if (xml.find("<c:barDir val=\"col\"/>", begin) > end) return std::nullopt;
  const size_t firstSeries = xml.find("<c:ser>", begin);
  const size_t firstEnd = xml.find("</c:ser>", firstSeries);
  if (firstSeries > end || firstEnd > end) return std::nullopt;
  // 8 is the length of "</c:ser>", so `later` points just past the first series.
  const size_t later = firstEnd + 8;
  const size_t axes = xml.find("<c:axId ", later);
  // No series between the first one's end and the axis ids means there is nothing to move.
  if (axes > end || xml.find("<c:ser>", later) > axes) return std::nullopt;

  std::string lineSeries = xml.substr(later, axes - later);
  // Column series may say how negative bars fill; a line series has no such element.
  for (size_t at; (at = lineSeries.find("<c:invertIfNegative")) != std::string::npos;)
    lineSeries.erase(at, lineSeries.find("/>", at) + 2 - at);
  // The axis ids are written twice, closing the column chart and inside the line chart, so both
  // draw on the same axes.
  const std::string axisIds = xml.substr(axes, end - axes);
  std::string out = xml.substr(0, later);
  out += axisIds;
  out += close;
  out += "<c:lineChart><c:grouping val=\"standard\"/><c:varyColors val=\"0\"/>";
  out += lineSeries;
  out += "<c:marker val=\"1\"/>";
  out += axisIds;
  out += "</c:lineChart>";
  out += xml.substr(end + close.size());
  return out;
}

}  // namespace tallis
