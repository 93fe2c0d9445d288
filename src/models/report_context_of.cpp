/*
 * Copies the settings and connection state a report needs into a ReportContext, deriving the paper
 * and the page lengths along the way.
 */
#include "models/report_context_of.h"

#include "core/app_state.h"
#include "data/connection.h"

namespace tallis {

AccountRules AccountRulesOf(const Settings& s) {
  return {s.AcFoodFromTo, s.AcWagesFromTo, s.AcFreeIssueSales, s.AcFreeIssuePurchases,
          s.AcServiceFee};
}

PaperSize PaperFor(const AppState& state) {
  if (state.Locale)
    if (auto paper = state.Locale->paperSize()) return *paper;
  return PaperOfCountry(state.DataFileCountry);
}

PageLengths PageLengthsFor(const Settings& s) {
  // With PTLines 0 the lengths come from the body font: font 10 gives 65 portrait and 48 landscape
  // lines. Any other font keeps PTLines 0 and LSLines as set.
  PageLengths p{s.PTLines, s.LSLines, s.BodyFont == 0 ? 9 : s.BodyFont};
  if (s.PTLines == 0) {
    if (p.bodyFont == 8) p = {75, 58, 8};
    if (p.bodyFont == 9) p = {70, 53, 9};
    if (p.bodyFont == 10) p = {65, 48, 10};
  }
  return p;
}

ReportContext ReportContextOf(const AppState& state) {
  const Settings& s = state.settings;
  ReportContext context;
  // The context holds a raw pointer, so it is valid only while state.DbConnection still owns the
  // connection.
  context.connection = state.DbConnection.get();
  context.builtInDriver = s.ODBCDriver == kBuiltInDriverName;
  context.accounts = AccountRulesOf(s);
  context.firstMonth = s.FirstMonth;
  context.periodFile = {s.OVKPDPath, s.OVKPDFile};
  context.budgetFile = {s.BudgetPath, s.BudgetFile};
  // Read dates are shown only when DebugMode is exactly "ON".
  context.showReadDates = s.DebugMode == "ON";
  context.style.companyName = state.DataFileCompanyName;
  context.style.print = {PaperFor(state), s.Underline, PageLengthsFor(s).landscape};
  context.style.percentDecimals = s.PercentDecimals;
  context.style.dateOrder = state.dateOrder;
  return context;
}

}  // namespace tallis
