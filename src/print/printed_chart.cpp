#include "print/printed_chart.h"

#include <algorithm>
#include <array>
#include <map>

#include "xlsx/number_format.h"

namespace tallis {
namespace {

constexpr std::array<std::uint32_t, 3> kSeriesColors = {0x4472C4, 0xED7D31, 0xA5A5A5};

struct Point {
  std::string text;  // the category's name, or the value as its cell shows it
  double value = 0;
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

// The fill of point `i` of series `s`: its own where it has one, else the series'.
std::uint32_t ColorOf(const Chart& chart, size_t s, size_t i) {
  const auto& own = chart.series[s].pointColors;
  return i < own.size() && own[i] != 0 ? own[i] : kSeriesColors[s % kSeriesColors.size()];
}

}  // namespace

void LayOutChart(PrintedPage& page, const WorkbookWriter& w, const Chart& chart, double x, double y,
                 double width, double height, double scale) {
  std::vector<std::string> categories;
  std::vector<std::vector<Point>> values;
  for (const auto& series : chart.series) {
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

  const double small = 8 * scale, line = 12 * scale;
  Text(page, chart.title, x, y, width, 1.6 * line, 12 * scale, TextAlign::Centre, true);
  double top = y + 2 * line, bottom = y + height - line / 2;
  if (values.size() > 1) {  // the legend along the foot
    bottom -= line;
    const double slot = width / static_cast<double>(values.size() + 1);
    for (size_t s = 0; s < values.size(); ++s) {
      const double left = x + slot * (static_cast<double>(s) + 0.5);
      page.boxes.push_back({left, bottom + line * 0.3, line * 0.6, line * 0.6,
                            kSeriesColors[s % kSeriesColors.size()]});
      Text(page, chart.series[s].name, left + line, bottom, slot - line, line, small,
           TextAlign::Left);
    }
  }
  const double n = static_cast<double>(count);
  if (chart.kind == ChartKind::Bar) {
    // Categories down the left, bars across from the zero line, each with its figure.
    const double labels = width * 0.3, right = x + width - line * 4;
    const double plotLeft = x + labels, plotWidth = right - plotLeft;
    const double zero = plotLeft + plotWidth * (0 - low) / (high - low);
    // A few sites should not make bars a hand high.
    const double band = std::min((bottom - top) / n, 3 * line);
    for (size_t i = 0; i < count; ++i) {
      const double rowTop = top + band * static_cast<double>(i);
      if (i < categories.size())
        Text(page, categories[i], x, rowTop, labels - line / 2, band, small, TextAlign::Right);
      for (size_t s = 0; s < values.size(); ++s) {
        if (i >= values[s].size()) continue;
        const double part = band * 0.7 / static_cast<double>(values.size());
        const double end = plotLeft + plotWidth * (values[s][i].value - low) / (high - low);
        const double barTop = rowTop + band * 0.15 + part * static_cast<double>(s);
        page.boxes.push_back(
            {std::min(zero, end), barTop, std::abs(end - zero), part, ColorOf(chart, s, i)});
        Text(page, values[s][i].text, std::max(zero, end) + line / 4, barTop, line * 4, part, small,
             TextAlign::Left);
      }
    }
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
                            part, std::abs(zero - end), ColorOf(chart, s, i)});
    }
  }
  page.rules.push_back({x, x + width, zero, RuleKind::Thin});
  for (size_t s = columns; s < values.size(); ++s) {
    const std::uint32_t color = kSeriesColors[s % kSeriesColors.size()];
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
