#pragma once
// Column charts whose later series are drawn as lines on the same axes. The writing library has
// no combined charts, so the chart part it writes is rewritten after the workbook is closed.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tallis {

// The chart part with every series after the first moved out of its column chart into a line
// chart on the same axes; nothing when the part is not a column chart of two or more series.
std::optional<std::string> LinesFromLaterSeries(const std::string& chartXml);

// Rewrites xl/charts/chartN.xml of the saved workbook for each N; empty on success, else why not.
std::string DrawLaterSeriesAsLines(const std::filesystem::path& workbook,
                                   const std::vector<int>& chartNumbers);

}  // namespace tallis
