#include "reports/report_plan.h"

#include "core/settings.h"

namespace tallis {

BudgetSource BudgetSourceOf(const Settings& settings, BudgetSource otherwise) {
  return settings.BudgetPath.empty() || settings.BudgetFile.empty() ? otherwise
                                                                    : BudgetSource::Workbook;
}

}  // namespace tallis
