#pragma once
// Printed pages drawn in points from the top-left corner of the paper. The program draws them
// into a PDF file through Qt; the tests record what was drawn.
#include <cstdint>
#include <string>

#include "platform/locale_format.h"
#include "platform/result.h"

namespace tallis {

enum class TextAlign { Left, Centre, Right };
enum class RuleKind { Thin, Medium, Double };

struct PageFormat {
  PaperSize paper = PaperSize::A4;
  bool landscape = true;
  std::string title;  // the document's title, shown by PDF readers
};

// ISO 216 A4 and US Letter, in points.
struct PaperPoints {
  double shortSide, longSide;
};
inline constexpr PaperPoints kA4Points{595.28, 841.89}, kLetterPoints{612, 792};

// The paper's width and height in points, turned for landscape.
double PageWidthPoints(const PageFormat& format);
double PageHeightPoints(const PageFormat& format);

struct PageText {
  std::string text;
  double x = 0, y = 0, width = 0, height = 0;  // the box the text is aligned in
  double points = 11;
  bool bold = false;
  std::uint32_t color = 0;  // RGB
  TextAlign align = TextAlign::Left;
  // Narrowed to the box when wider (figures); otherwise it may run past the box's edges.
  bool fit = false;
};

class PageSurface {
 public:
  virtual ~PageSurface() = default;
  virtual void text(const PageText& text) = 0;
  // A horizontal line from x1 to x2 at y.
  virtual void rule(double x1, double x2, double y, RuleKind kind) = 0;
  // A rectangle filled with an RGB colour, without an outline (a chart's bars).
  virtual void box(double x, double y, double width, double height, std::uint32_t color) = 0;
  // A line from one point to another in an RGB colour, `width` points wide (a chart's line).
  virtual void line(double x1, double y1, double x2, double y2, std::uint32_t color,
                    double width) = 0;
  virtual void newPage() = 0;
  // Completes the file, or fails with what went wrong.
  virtual Status finish() = 0;
};

}  // namespace tallis
