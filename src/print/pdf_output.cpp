/*
 * Lays out every page before the temporary is opened, then draws the pages onto a surface opened
 * at the temporary's path inside WriteReplacing.
 */
#include "print/pdf_output.h"

#include "core/page_surface.h"
#include "platform/files.h"
#include "print/printed_pages.h"
#include "xlsx/durable_save.h"

namespace tallis {
Status WritePdf(const WorkbookWriter& workbook, const PdfSurfaceOpener& open,
                const std::filesystem::path& target, const std::string& printedDate) {
  const PageFormat format = PageFormatOf(workbook);
  const auto pages = LayOutWorkbook(workbook, format, printedDate);
  return WriteReplacing(target, "the PDF file", [&](const std::filesystem::path& temp) -> Status {
    auto surface = open(Utf8OfPath(temp), format);
    if (!surface) return Failure("the PDF file could not be created");
    DrawPages(pages, *surface);
    // The status from finish becomes the result of the write.
    return surface->finish();
  });
}

}  // namespace tallis
