#pragma once
// The words that say what a report's figures are: which periods of which year are actual, which
// budget, and what they are set against, for the title rows and the summary's tables.
#include <array>
#include <string>

namespace tallis {

// The periods ticked, as "P8", "P1–P8" or "P1–P3, P5".
std::string PeriodNumbersText(const std::array<bool, 12>& periods);

// Periods first..last (1 to 12) ticked.
std::array<bool, 12> PeriodsFromTo(int first, int last);

// "Actual P1–P8 2027", or with budgets in the other periods "Actual P1–P8 + Budget P9–P12 2027".
std::string TradingBasis(const std::array<bool, 12>& actual, bool withBudgets, int year);

// "Actual P1–P8 2027 against budget P1–P8 2027 and previous year P1–P8 2026".
std::string BudgetBasis(const std::array<bool, 12>& periods, int year);

// The title of a report: the report's own, after the name given for it (the consolidated name,
// the region or the --name chosen), so that the title says both what is selected and which report.
std::string ReportTitle(const std::string& given, const std::string& report);

// "Budget P1–P12 2027": the consolidated report's year and what it is.
std::string ConsolidatedBasis(int year);

}  // namespace tallis
