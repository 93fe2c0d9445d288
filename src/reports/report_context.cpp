/*
 * Shows the ISO dates a report reads, only when the context's debug setting is on.
 */
#include "reports/report_context.h"

#include "core/ui.h"

namespace tallis {

void ShowReadDates(const ReportContext& context, Ui& ui, Date from, Date to) {
  if (context.showReadDates)
    ui.message("sODBCFromDate = " + IsoDateText(from) + " sODBCToDate = " + IsoDateText(to) +
               "\r\n");
}

}  // namespace tallis
