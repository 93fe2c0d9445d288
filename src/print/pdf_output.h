#pragma once
// A report's workbook written as a PDF of its printed pages: the new file is written beside the
// target and renamed over it only once complete.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/page_surface.h"
#include "platform/result.h"
#include "xlsx/workbook_writer.h"

namespace tallis {

// Opens the surface a PDF at `path` is drawn on; null when it cannot be created.
using PdfSurfaceOpener =
    std::function<std::unique_ptr<PageSurface>(const std::string& path, const PageFormat& format)>;

// The workbook's pages into `target`, or what went wrong.
Status WritePdf(const WorkbookWriter& workbook, const PdfSurfaceOpener& open,
                const std::filesystem::path& target, const std::string& printedDate);

}  // namespace tallis
