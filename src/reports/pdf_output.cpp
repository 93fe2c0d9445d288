/*
 * Turns a workbook into a PDF by laying it out in printed pages and drawing them onto a PDF
 * surface from the Ui. WriteReplacing writes into a temporary path that then stands in for the
 * target. SaveOutput supplies the replace question and the failure messages under the PDF title.
 */
#include "reports/pdf_output.h"

#include "core/page_surface.h"
#include "core/ui.h"
#include "data/open_connection.h"
#include "platform/files.h"
#include "reports/printed_pages.h"
#include "workbook/durable_save.h"

namespace tallis {
std::string WritePdf(const WorkbookWriter& workbook, Ui& ui, const std::filesystem::path& target,
                     const std::string& printedDate) {
  const PageFormat format = PageFormatOf(workbook);
  // The pages are laid out once, before the temporary file is opened.
  const auto pages = LayOutWorkbook(workbook, format, printedDate);
  return WriteReplacing(target, "the PDF file", [&](const std::filesystem::path& temp) {
    auto surface = ui.openPdf(Utf8OfPath(temp), format);
    if (!surface) return std::string("the PDF file could not be created");
    DrawPages(pages, *surface);
    // An empty string from finish means success, which becomes WritePdf's empty result.
    return surface->finish();
  });
}

bool SavePdf(const WorkbookWriter& workbook, Ui& ui, const std::filesystem::path& target,
             WhenFileExists existing, const std::string& printedDate) {
  return SaveOutput(workbook, ui, target, existing,
                    {kSavingPdfTitle, kPdfCancelledText, "the PDF file could not be written as"},
                    [&](const WorkbookWriter& w, const std::filesystem::path& path) {
                      return WritePdf(w, ui, path, printedDate);
                    });
}

}  // namespace tallis
