/*
 * Builds the text that says which periods a report covers: PeriodNumbersText turns twelve ticks
 * into runs such as "P1–P3, P5", and the basis and title functions put those runs together with a
 * year, while PeriodsFromTo gives the ticks for a range of periods.
 */
#include "layout/report_basis.h"

namespace tallis {

std::string PeriodNumbersText(const std::array<bool, 12>& periods) {
  std::string text;
  for (int k = 0; k < 12;) {
    if (!periods[static_cast<size_t>(k)]) {
      ++k;
      continue;
    }
    // The run grows while the next period is ticked; with periods 1, 2, 3 and 5 ticked, the first
    // run ends at index 2, giving "P1–P3", and k then jumps past it to reach 5.
    int last = k;
    while (last + 1 < 12 && periods[static_cast<size_t>(last + 1)]) ++last;
    if (!text.empty()) text += ", ";
    text += "P" + std::to_string(k + 1);
    if (last > k) text += "\u2013P" + std::to_string(last + 1);
    k = last + 1;
  }
  return text;
}

std::array<bool, 12> PeriodsFromTo(int first, int last) {
  std::array<bool, 12> periods{};
  // Numbers outside 1 to 12 tick nothing, so PeriodsFromTo(0, 14) ticks all twelve periods.
  for (int k = first; k <= last && k <= 12; ++k)
    if (k >= 1) periods[static_cast<size_t>(k - 1)] = true;
  return periods;
}

std::string TradingBasis(const std::array<bool, 12>& actual, bool withBudgets, int year) {
  std::array<bool, 12> budget{};
  bool anyBudget = false;
  for (size_t k = 0; k < 12; ++k) {
    budget[k] = withBudgets && !actual[k];
    anyBudget |= budget[k];
  }
  std::string text = "Actual " + PeriodNumbersText(actual);
  if (anyBudget) text += " + Budget " + PeriodNumbersText(budget);
  return text + " " + std::to_string(year);
}

std::string BudgetBasis(const std::array<bool, 12>& periods, int year) {
  const std::string numbers = PeriodNumbersText(periods);
  return "Actual " + numbers + " " + std::to_string(year) + " against budget " + numbers + " " +
         std::to_string(year) + " and previous year " + numbers + " " + std::to_string(year - 1);
}

std::string ReportTitle(const std::string& given, const std::string& report) {
  return given.empty() || given == report ? report : given + ": " + report;
}

std::string ConsolidatedBasis(int year) {
  return "Budget " + PeriodNumbersText(PeriodsFromTo(1, 12)) + " " + std::to_string(year);
}

}  // namespace tallis
