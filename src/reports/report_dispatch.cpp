#include "reports/report_dispatch.h"

#include "reports/job_budget_report.h"
#include "reports/job_trading_report.h"

namespace tallis {

void RunReport(AppState& state, Ui& ui, std::string& reportCode) {
  if (reportCode == "TRD") JobTradingReport(state, ui, reportCode);
  if (reportCode == "BGT") JobBudgetReport(state, ui, reportCode);
  if (reportCode == "CONS") ConsolidatedBudgetReport(state, ui, reportCode);
}

}  // namespace tallis
