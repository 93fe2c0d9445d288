#pragma once
// Column charts whose later series are drawn as lines on the same axes. The writing library has
// no combined charts, so the chart part it writes is rewritten when the workbook is packed.
#include <optional>
#include <string>

namespace tallis {

// The chart part with every series after the first moved out of its column chart into a line
// chart on the same axes; nothing when the part is not a column chart of two or more series.
std::optional<std::string> LinesFromLaterSeries(const std::string& chartXml);

}  // namespace tallis
