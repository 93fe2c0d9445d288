#pragma once
// What a run writing PDFs needs of Qt. The desktop program gives it; the program without windows
// has none and hands such runs over to the desktop program.
#include <functional>
#include <memory>
#include <string>

#include "core/page_surface.h"

namespace tallis {

using PdfOpener =
    std::function<std::unique_ptr<PageSurface>(const std::string& path, const PageFormat& format)>;

struct PdfSupport {
  // Readies the fonts for a run without a display; what it returns holds them until dropped.
  std::function<std::shared_ptr<void>()> start;
  PdfOpener open;
  explicit operator bool() const { return start && open; }
};

}  // namespace tallis
