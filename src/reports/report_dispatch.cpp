#include "reports/report_dispatch.h"

#include "app/ui.h"

namespace tallis {

void RunReport(AppState&, Ui& ui, std::string& reportCode) {
  // The report routines are still to come; say so rather than pretend.
  ui.message("The " + reportCode + " report is not available in this version yet.", "Tallis Reports",
             Buttons::Ok, Icon::Information);
}

}  // namespace tallis
