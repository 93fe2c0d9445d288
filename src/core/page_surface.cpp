#include "core/page_surface.h"

namespace tallis {
namespace {

// ISO 216 A4 and US Letter, in points.
constexpr double kA4Short = 595.28, kA4Long = 841.89, kLetterShort = 612, kLetterLong = 792;

}  // namespace

double PageWidthPoints(const PageFormat& f) {
  const bool a4 = f.paper == PaperSize::A4;
  return f.landscape ? (a4 ? kA4Long : kLetterLong) : (a4 ? kA4Short : kLetterShort);
}

double PageHeightPoints(const PageFormat& f) {
  const bool a4 = f.paper == PaperSize::A4;
  return f.landscape ? (a4 ? kA4Short : kLetterShort) : (a4 ? kA4Long : kLetterLong);
}

}  // namespace tallis
