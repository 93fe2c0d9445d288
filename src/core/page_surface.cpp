/*
 * Any paper other than A4 takes Letter's sides, and landscape swaps the sides, so A4 landscape is
 * 841.89 wide by 595.28 high.
 */
#include "core/page_surface.h"

namespace tallis {

double PageWidthPoints(const PageFormat& f) {
  const PaperPoints& p = f.paper == PaperSize::A4 ? kA4Points : kLetterPoints;
  return f.landscape ? p.longSide : p.shortSide;
}

double PageHeightPoints(const PageFormat& f) {
  const PaperPoints& p = f.paper == PaperSize::A4 ? kA4Points : kLetterPoints;
  return f.landscape ? p.shortSide : p.longSide;
}

}  // namespace tallis
