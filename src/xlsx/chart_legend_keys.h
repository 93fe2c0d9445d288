#pragma once
// Legend keys that name colours the bars take point by point (a region's sites, say). The writing
// library has no secondary axes, so the chart part it writes is rewritten when the workbook is
// packed: the keys become series without points in a second bar chart on hidden axes of its own,
// so they take no room beside the bars.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallis {

struct LegendKey {
  std::string name;     // as XML may hold it, not yet escaped
  std::uint32_t color;  // RGB
};

// The chart part with `keys` at the end of its legend; nothing when the part has no bar chart.
std::optional<std::string> WithLegendKeys(const std::string& chartXml,
                                          const std::vector<LegendKey>& keys);

}  // namespace tallis
