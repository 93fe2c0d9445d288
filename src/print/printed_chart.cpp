#include "print/printed_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "xlsx/number_format.h"

namespace tallis {
namespace {

constexpr std::array<std::uint32_t, 3> kSeriesColors = {0x4472C4, 0xED7D31, 0xA5A5A5};

constexpr std::uint32_t kGridColor = 0xD9D9D9;

struct Point {
  std::string text;  // the category's name, or the value as its cell shows it
  double value = 0;
  bool blank = true;  // no figure: no bar
};

// The cells of the range, row by row; none when it is no range of the workbook.
std::vector<Point> ReadRange(const WorkbookWriter& w, const CellRange& range) {
  if (range.sheet < 1 || range.sheet > w.sheetCount() || range.firstRow < 1 ||
      range.firstColumn < 1 || range.lastRow < range.firstRow ||
      range.lastColumn < range.firstColumn)
    return {};
  std::map<std::pair<long long, int>, Point> found;
  w.forEachCell(range.sheet, [&](const CellView& cell) {
    if (cell.row < range.firstRow || cell.row > range.lastRow || cell.column < range.firstColumn ||
        cell.column > range.lastColumn)
      return;
    Point p;
    if (cell.kind == CellView::Kind::Text) {
      p.text = std::string(cell.text);
    } else if (cell.kind != CellView::Kind::Blank) {
      p.value = cell.number;
      p.blank = false;
      p.text = FormatNumber(cell.number, cell.style->numberFormat);
    }
    found[{cell.row, cell.column}] = p;
  });
  std::vector<Point> out;
  for (long long r = range.firstRow; r <= range.lastRow; ++r)
    for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
      auto f = found.find({r, c});
      out.push_back(f != found.end() ? f->second : Point{});
    }
  return out;
}

void Text(PrintedPage& page, const std::string& text, double x, double y, double width,
          double height, double points, TextAlign align, bool bold = false) {
  PageText t;
  t.text = text;
  t.x = x;
  t.y = y;
  t.width = width;
  t.height = height;
  t.points = points;
  t.align = align;
  t.bold = bold;
  t.fit = true;
  page.texts.push_back(std::move(t));
}

// The series' cells, area after area.
std::vector<Point> ReadAreas(const WorkbookWriter& w, const CellRange& range,
                             const std::vector<RowSpan>& rows) {
  std::vector<Point> out;
  for (const CellRange& area : AreasOf(range, rows)) {
    auto points = ReadRange(w, area);
    out.insert(out.end(), points.begin(), points.end());
  }
  return out;
}

// The fill of series `s`: its own, or else the chart's colour for its place.
std::uint32_t SeriesColor(const Chart& chart, size_t s) {
  const std::uint32_t own = chart.series[s].color;
  return own != 0 ? own : kSeriesColors[s % kSeriesColors.size()];
}

// The fill of point `i` of series `s`: its own where it has one, else the series'.
std::uint32_t ColorOf(const Chart& chart, size_t s, size_t i) {
  const auto& own = chart.series[s].pointColors;
  return i < own.size() && own[i] != 0 ? own[i] : SeriesColor(chart, s);
}

// Amounts at a round step from below `low` to above `high`, about five of them.
std::vector<double> Ticks(double low, double high) {
  const double rough = (high - low) / 5;
  const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  double step = magnitude * 10;
  for (double m : {1.0, 2.0, 2.5, 5.0})
    if (magnitude * m >= rough) {
      step = magnitude * m;
      break;
    }
  std::vector<double> ticks;
  for (double t = std::floor(low / step) * step; t < high + step / 2; t += step)
    ticks.push_back(std::abs(t) < step / 1e6 ? 0 : t);
  if (ticks.back() < high) ticks.push_back(ticks.back() + step);
  return ticks;
}

// The legend along the foot of the box, in rows as wide as the box; returns its height.
double LayOutLegend(PrintedPage& page, const Chart& chart, double x, double bottom, double width,
                    double line, double small) {
  struct Entry {
    std::string name;
    std::uint32_t color;
    double width;
  };
  std::vector<Entry> entries;
  for (size_t s = 0; s < chart.series.size(); ++s) {
    const ChartSeries& series = chart.series[s];
    // A generous width for the name: about half the size of the type per character.
    const double text = static_cast<double>(series.name.size()) * small * 0.55;
    entries.push_back({series.name, SeriesColor(chart, s), line * 1.5 + text + line});
  }
  if (entries.size() < 2) return 0;
  std::vector<std::vector<const Entry*>> rows(1);
  double used = 0;
  for (const Entry& e : entries) {
    if (used + e.width > width && !rows.back().empty()) {
      rows.emplace_back();
      used = 0;
    }
    rows.back().push_back(&e);
    used += e.width;
  }
  const double height = line * static_cast<double>(rows.size());
  double top = bottom - height;
  for (const auto& row : rows) {
    double across = 0;
    for (const Entry* e : row) across += std::min(e->width, width);
    double left = x + std::max(0.0, (width - across) / 2);
    for (const Entry* e : row) {
      page.boxes.push_back({left, top + line * 0.2, line * 0.6, line * 0.6, e->color});
      Text(page, e->name, left + line * 0.9, top, std::min(e->width, width) - line, line, small,
           TextAlign::Left);
      left += e->width;
    }
    top += line;
  }
  return height;
}

}  // namespace

void LayOutChart(PrintedPage& page, const WorkbookWriter& w, const Chart& chart, double x, double y,
                 double width, double height, double scale) {
  // The series with bars of their own; keys are only named in the legend.
  std::vector<size_t> drawn;
  for (size_t s = 0; s < chart.series.size(); ++s)
    if (chart.series[s].legend != LegendEntry::KeyOnly) drawn.push_back(s);
  std::vector<std::string> categories;
  std::vector<std::vector<Point>> values;
  for (size_t s : drawn) {
    const ChartSeries& series = chart.series[s];
    values.push_back(ReadAreas(w, series.values, series.rows));
    if (categories.empty())
      for (const auto& p : ReadAreas(w, series.categories, series.rows))
        categories.push_back(p.text);
  }
  size_t count = categories.size();
  for (const auto& v : values) count = std::max(count, v.size());
  if (count == 0 || values.empty()) return;
  double low = 0, high = 0;
  for (const auto& v : values)
    for (const auto& p : v) {
      low = std::min(low, p.value);
      high = std::max(high, p.value);
    }
  if (high == low) high = low + 1;

  // Text no smaller than 8 points as printed, whatever the sheet's scale, with room for the
  // font's rounding (8 asked for draws at 7.98).
  const double small = std::max(8.5, 8 * scale), line = std::max(12 * scale, small * 1.4);
  Text(page, chart.title, x, y, width, 1.6 * line, std::max(10.0, 12 * scale), TextAlign::Centre,
       true);
  double top = y + 2 * line, bottom = y + height - line / 2;
  bottom -= LayOutLegend(page, chart, x, bottom, width, line, small);
  const double n = static_cast<double>(count);
  if (chart.kind == ChartKind::Bar) {
    // Categories down the left in the table's order, bars across from the zero line, under them
    // the amounts of the value axis with a gridline at each.
    const std::vector<double> ticks = Ticks(low, high);
    low = ticks.front();
    high = ticks.back();
    const double plotBottom = bottom - 1.5 * line;
    const double labels = width * 0.3, right = x + width - line * 2;
    const double plotLeft = x + labels, plotWidth = right - plotLeft;
    auto across = [&](double value) { return plotLeft + plotWidth * (value - low) / (high - low); };
    const double zero = across(0);
    for (double tick : ticks) {
      const double at = across(tick);
      if (tick != 0) page.lines.push_back({at, top, at, plotBottom, kGridColor, 0.5});
      Text(page, FormatNumber(tick, chart.valueFormat), at - line * 3, plotBottom + line * 0.2,
           line * 6, line, small, TextAlign::Centre);
    }
    // A few sites should not make bars a hand high.
    const double band =
        std::min((plotBottom - top) / n, 1.5 * line * static_cast<double>(values.size() + 1));
    const double part = band * 0.7 / static_cast<double>(values.size());
    for (size_t i = 0; i < count; ++i) {
      const double rowTop = top + band * static_cast<double>(i);
      if (i < categories.size())
        Text(page, categories[i], x, rowTop + (band - line) / 2, labels - line / 2, line, small,
             TextAlign::Right);
      for (size_t k = 0; k < values.size(); ++k) {
        if (i >= values[k].size() || values[k][i].blank) continue;
        const double end = across(values[k][i].value);
        const double barTop = rowTop + band * 0.15 + part * static_cast<double>(k);
        page.boxes.push_back(
            {std::min(zero, end), barTop, std::abs(end - zero), part, ColorOf(chart, drawn[k], i)});
        // Each bar's figure where the bar is tall enough to hold it.
        if (part >= small)
          Text(page, values[k][i].text, std::max(zero, end) + line / 4, barTop, line * 4, part,
               small, TextAlign::Left);
      }
    }
    page.lines.push_back({zero, top, zero, plotBottom, 0x000000, 0.75});
    return;
  }
  // Columns up from the zero line, the categories' names under them; with ColumnWithLine the
  // later series are lines joining the middles of the categories.
  const double plotBottom = bottom - line;
  const double zero = plotBottom - (plotBottom - top) * (0 - low) / (high - low);
  const double band = width / n;
  const size_t columns = chart.kind == ChartKind::ColumnWithLine ? 1 : values.size();
  auto heightOf = [&](double value) {
    return plotBottom - (plotBottom - top) * (value - low) / (high - low);
  };
  for (size_t i = 0; i < count; ++i) {
    const double left = x + band * static_cast<double>(i);
    if (i < categories.size())
      Text(page, categories[i], left, plotBottom, band, line, small, TextAlign::Centre);
    for (size_t s = 0; s < columns; ++s) {
      if (i >= values[s].size()) continue;
      const double part = band * 0.7 / static_cast<double>(columns);
      const double end = heightOf(values[s][i].value);
      page.boxes.push_back({left + band * 0.15 + part * static_cast<double>(s), std::min(zero, end),
                            part, std::abs(zero - end), ColorOf(chart, drawn[s], i)});
    }
  }
  page.rules.push_back({x, x + width, zero, RuleKind::Thin});
  for (size_t s = columns; s < values.size(); ++s) {
    const std::uint32_t color = SeriesColor(chart, drawn[s]);
    auto middle = [&](size_t i) { return x + band * (static_cast<double>(i) + 0.5); };
    for (size_t i = 0; i < values[s].size(); ++i) {
      const double y = heightOf(values[s][i].value);
      if (i > 0)
        page.lines.push_back(
            {middle(i - 1), heightOf(values[s][i - 1].value), middle(i), y, color, 1.5 * scale});
      const double mark = 2.5 * scale;  // a square at each point
      page.boxes.push_back({middle(i) - mark, y - mark, 2 * mark, 2 * mark, color});
    }
  }
}

}  // namespace tallis
