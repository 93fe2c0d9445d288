#include "reports/pdf_output.h"

#include "core/app_state.h"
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
  const auto pages = LayOutWorkbook(workbook, format, printedDate);
  return WriteReplacing(target, "the PDF file", [&](const std::filesystem::path& temp) {
    auto surface = ui.openPdf(Utf8OfPath(temp), format);
    if (!surface) return std::string("the PDF file could not be created");
    DrawPages(pages, *surface);
    return surface->finish();
  });
}

bool SavePdf(SpreadsheetOutput& output, AppState& state, Ui& ui, const std::string& folder,
             const std::string& name, Date today) {
  const std::string printed = DateText(today, state.dateOrder);
  return SaveOutput(output, ui, folder + name,
                    {kSavingPdfTitle, kPdfCancelledText, "there is no report to write",
                     "the PDF file could not be written as"},
                    [&](const WorkbookWriter& workbook, const std::filesystem::path& target) {
                      return WritePdf(workbook, ui, target, printed);
                    });
}

}  // namespace tallis
