#pragma once
// The summary of a report with sites reported separately: one row per site with its key figures
// (and, from the budget report, their budgets and variances), and a total row.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/report_sections.h"

namespace tallis {

enum class Measure {
  Sales,
  GrossMargin,
  GrossMarginPercent,
  FoodCostPercent,
  WageCostPercent,
  Result
};
inline constexpr std::array<Measure, 6> kMeasures = {
    Measure::Sales,           Measure::GrossMargin,     Measure::GrossMarginPercent,
    Measure::FoodCostPercent, Measure::WageCostPercent, Measure::Result};
const char* CaptionOf(Measure measure);
bool IsPercent(Measure measure);

// Percentages hold the percentage (27.5 for 27.5%). A positive variance is favourable.
struct SummaryFigure {
  Money actual, budget, variance;
};

struct SummaryRow {
  std::string jobNumber, title;
  std::array<SummaryFigure, kMeasures.size()> figures;
  const SummaryFigure& operator[](Measure m) const { return figures[static_cast<size_t>(m)]; }
  SummaryFigure& operator[](Measure m) { return figures[static_cast<size_t>(m)]; }
};

struct SiteSummary {
  bool withBudget = false;
  std::vector<SummaryRow> sites;  // sorted by site number
  SummaryRow total;
};

// Where a section's figures stand: the column of the actual amounts, and of the budgets and
// their variances when the report has them.
struct SummaryColumns {
  size_t actual = 0;
  std::optional<size_t> budget, variance;
};

SiteSummary SummariseSections(const std::vector<ReportSection>& sections,
                              const SummaryColumns& columns);

}  // namespace tallis
