// A bar chart on a printed page: bars in the categories' order over a value axis of labelled
// amounts, legend keys, and text no smaller than 8 points as printed.
#include "print/printed_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "layout/figure_cell.h"

namespace tallis {
namespace {

const PageText* Find(const PrintedPage& page, const std::string& text) {
  for (const auto& t : page.texts)
    if (t.text == text) return &t;
  return nullptr;
}

TEST(PrintedChart, BarsInOrderOverALabelledValueAxis) {
  // Three sites' actuals (100, -50, 250) and budgets (80, 20, 200); a key for a region.
  WorkbookWriter w;
  const char* sites[] = {"N101", "N102", "S101"};
  const double actual[] = {100, -50, 250}, budget[] = {80, 20, 200};
  for (int r = 0; r < 3; ++r) {
    w.setText(r + 1, 1, sites[r]);
    w.setNumber(r + 1, 2, actual[r]);
    w.setNumber(r + 1, 3, budget[r]);
  }
  Chart chart;
  chart.kind = ChartKind::Bar;
  chart.title = "Result by site";
  chart.valueFormat = kAmountFormat;
  chart.series.push_back({"Actual", {1, 1, 3, 1, 1}, {1, 1, 3, 2, 2}});
  chart.series.push_back({"Budget", {1, 1, 3, 1, 1}, {1, 1, 3, 3, 3}, {}, {}, 0xA5A5A5});
  chart.series.push_back({"South", {}, {}, {}, {}, 0xED7D31, LegendEntry::KeyOnly});
  PrintedPage page;
  // At half size, as a wide sheet prints.
  LayOutChart(page, w, chart, 0, 0, 400, 300, 0.5);

  // Every text 8 points or more on the page.
  for (const auto& t : page.texts) EXPECT_GE(t.points, 8) << t.text;
  // The sites down the page in the table's order.
  const PageText *a = Find(page, "N101"), *b = Find(page, "N102"), *c = Find(page, "S101");
  ASSERT_TRUE(a && b && c);
  EXPECT_LT(a->y, b->y);
  EXPECT_LT(b->y, c->y);
  // The amounts at a round step from below the lowest to above the highest, in the workbook's
  // style, along the foot from left to right: -100 to 300 by 100.
  const std::vector<std::string> ticks = {"(100)", "0", "100", "200", "300"};
  std::vector<double> middles;
  for (const auto& tick : ticks) {
    const PageText* t = Find(page, tick);
    ASSERT_TRUE(t) << tick;
    EXPECT_GT(t->y, c->y) << tick;
    middles.push_back(t->x + t->width / 2);
  }
  for (size_t i = 1; i < middles.size(); ++i)
    EXPECT_NEAR(middles[i] - middles[i - 1], middles[1] - middles[0], 1e-6);
  // Six bars (the key has none) plus two legend keys beside their names.
  ASSERT_EQ(page.boxes.size(), 6u + 3u);
  EXPECT_TRUE(Find(page, "Actual") && Find(page, "Budget") && Find(page, "South"));
  // The actual and budget bars of each site from the zero line, under the "0" label: N101's
  // actual first and above its budget, N102's actual to the left.
  const double zero = middles[1], unit = (middles[2] - middles[1]) / 100;
  auto bar = [&](double value, std::uint32_t color) -> const PrintedPage::Box* {
    for (const auto& box : page.boxes) {
      const double from = value < 0 ? box.x + box.width : box.x;
      if (box.color == color && std::abs(from - zero) < 1e-6 &&
          std::abs(box.width - std::abs(value) * unit) < 1e-6)
        return &box;
    }
    return nullptr;
  };
  for (int r = 0; r < 3; ++r) {
    const auto* act = bar(actual[r], 0x4472C4);
    const auto* bud = bar(budget[r], 0xA5A5A5);
    ASSERT_TRUE(act && bud) << sites[r];
    EXPECT_LT(act->y, bud->y) << sites[r];
  }
  EXPECT_LT(bar(100, 0x4472C4)->y, bar(-50, 0x4472C4)->y);
  EXPECT_LT(bar(-50, 0x4472C4)->y, bar(250, 0x4472C4)->y);
  // A key in the legend in its colour, with no bar of its own.
  EXPECT_EQ(std::count_if(page.boxes.begin(), page.boxes.end(),
                          [](const auto& box) { return box.color == 0xED7D31; }),
            1);
}

}  // namespace
}  // namespace tallis
