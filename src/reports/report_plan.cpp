/*
 * Picks a plan's budget source: a named budget workbook wins over the caller's fallback.
 */
#include "reports/report_plan.h"

#include "reports/report_context.h"

namespace tallis {

BudgetSource BudgetSourceOf(const NamedFile& budgetFile, BudgetSource otherwise) {
  return budgetFile.named() ? BudgetSource::Workbook : otherwise;
}

}  // namespace tallis
