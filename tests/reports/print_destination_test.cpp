/*
 * Checks that PrintPageHeading centres each heading line on a fake page whose text widths are easy
 * to compute, and checks the CRLF text form from TextPageHeading.
 */
#include "reports/print_destination.h"

#include <gtest/gtest.h>

#include <vector>

namespace tallis {
namespace {

// A page 1001 units wide where every character is 10 units per point-size step of 9.
class FakePrinter : public PrintDestination {
 public:
  int scaleWidth() const override { return 1001; }
  int textWidth(const std::string& text, const PrintFont& font) const override {
    // A width is characters times point size plus one, so "Orvik" at 12 points is 5 * 12 + 1 = 61
    // units.
    return static_cast<int>(text.size()) * font.points + 1;
  }
  void setCurrentX(int x) override { x_ = x; }
  void printLine(const std::string& text, const PrintFont&) override {
    // Each line is recorded with the x it was placed at, then x is reset so that an unplaced line
    // shows 0.
    lines.emplace_back(x_, text);
    x_ = 0;
  }
  void newPage() override {}
  std::vector<std::pair<int, std::string>> lines;

 private:
  int x_ = 0;
};

TEST(PrintDestination, HeadingLinesAreCentred) {
  FakePrinter printer;
  // Lines centre on 1001 / 2 = 500: "Orvik" (61) starts at 470 and "Trading Report" at 11 points
  // (155) starts at 423. The page number comes fourth.
  PrintPageHeading(printer, "Orvik", "Trading Report", "01/04/2026 to 31/03/2027", 2, 11);
  ASSERT_EQ(printer.lines.size(), 4u);
  EXPECT_EQ(printer.lines[0], (std::pair<int, std::string>{500 - (5 * 12 + 1) / 2, "Orvik"}));
  EXPECT_EQ(printer.lines[1].second, "Trading Report");
  EXPECT_EQ(printer.lines[1].first, 500 - (14 * 11 + 1) / 2);
  EXPECT_EQ(printer.lines[3].second, "Page 2");
  EXPECT_EQ(TextPageHeading("Orvik", "Trading Report", ""), "Orvik\r\nTrading Report\r\n\r\n");
}

}  // namespace
}  // namespace tallis
