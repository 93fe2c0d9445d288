#include "engine/site_summary.h"

#include <algorithm>

namespace tallis {
namespace {

// The amounts the total row's percentages are worked from.
struct Amounts {
  Money sales, food, wages;
};

std::optional<Measure> MeasureOf(LineRole role) {
  switch (role) {
    case LineRole::IncomeTotal:
      return Measure::Sales;
    case LineRole::GrossMargin:
      return Measure::GrossMargin;
    case LineRole::GrossMarginPercent:
      return Measure::GrossMarginPercent;
    case LineRole::FoodCostPercent:
      return Measure::FoodCostPercent;
    case LineRole::WageCostPercent:
      return Measure::WageCostPercent;
    case LineRole::Result:
      return Measure::Result;
    default:
      return std::nullopt;
  }
}

Money At(const SectionRow& row, size_t column) {
  return column < row.values.size() ? row.values[column] : Money{};
}

}  // namespace

const char* CaptionOf(Measure measure) {
  switch (measure) {
    case Measure::Sales:
      return "Sales";
    case Measure::GrossMargin:
      return "Gross Margin";
    case Measure::GrossMarginPercent:
      return "Gross Margin %";
    case Measure::FoodCostPercent:
      return "Food Cost %";
    case Measure::WageCostPercent:
      return "Wage Cost %";
    case Measure::Result:
      return "Result";
  }
  return "";
}

bool IsPercent(Measure measure) {
  return measure == Measure::GrossMarginPercent || measure == Measure::FoodCostPercent ||
         measure == Measure::WageCostPercent;
}

SiteSummary SummariseSections(const std::vector<ReportSection>& sections,
                              const SummaryColumns& columns, bool lastYearRead) {
  SiteSummary summary;
  summary.withBudget = columns.budget.has_value();
  const bool lastYear = lastYearRead && columns.lastYear.has_value();
  if (columns.lastYear)
    summary.lastYear = !lastYearRead              ? LastYear::NotInPeriodWorkbook
                       : columns.lastYearVariance ? LastYear::Variance
                                                  : LastYear::Change;
  const bool lastYearVariance = summary.lastYear == LastYear::Variance;
  Amounts actual, budget, before;
  for (const auto& section : sections) {
    SummaryRow site;
    site.jobNumber = section.jobNumber;
    site.title = section.title;
    for (const auto& row : section.rows) {
      const Money a = At(row, columns.actual);
      const Money b = columns.budget ? At(row, *columns.budget) : Money{};
      const Money l = lastYear ? At(row, *columns.lastYear) : Money{};
      if (row.role == LineRole::FoodTotal) {
        actual.food += a;
        budget.food += b;
        before.food += l;
      }
      if (row.role == LineRole::WagesTotal) {
        actual.wages += a;
        budget.wages += b;
        before.wages += l;
      }
      const auto measure = MeasureOf(row.role);
      if (!measure) continue;
      SummaryFigure& f = site[*measure];
      f.actual = a;
      f.budget = b;
      f.variance = columns.variance ? At(row, *columns.variance) : Money{};
      f.lastYear = l;
      if (summary.lastYear == LastYear::Change) f.lastYearChange = a - l;
      if (lastYearVariance) f.lastYearChange = At(row, *columns.lastYearVariance);
    }
    actual.sales += site[Measure::Sales].actual;
    budget.sales += site[Measure::Sales].budget;
    before.sales += site[Measure::Sales].lastYear;
    summary.sites.push_back(std::move(site));
  }
  std::stable_sort(
      summary.sites.begin(), summary.sites.end(),
      [](const SummaryRow& a, const SummaryRow& b) { return a.jobNumber < b.jobNumber; });

  SummaryRow& total = summary.total;
  total.title = "Total";
  for (Measure m : {Measure::Sales, Measure::GrossMargin, Measure::Result}) {
    for (const auto& site : summary.sites) {
      total[m].actual += site[m].actual;
      total[m].budget += site[m].budget;
      total[m].variance += site[m].variance;
      total[m].lastYear += site[m].lastYear;
      total[m].lastYearChange += site[m].lastYearChange;
    }
  }
  // The total's percentages come from the summed amounts, not from adding percentages.
  auto percentages = [&](const Amounts& amounts, Money grossMargin, Money SummaryFigure::*part) {
    total[Measure::GrossMarginPercent].*part = Percentage(grossMargin, amounts.sales);
    total[Measure::FoodCostPercent].*part = Percentage(amounts.food, amounts.sales);
    total[Measure::WageCostPercent].*part = Percentage(amounts.wages, amounts.sales);
  };
  // A higher margin is favourable, a lower cost too; a change is this year's minus last year's.
  auto compare = [&](Money SummaryFigure::*base, Money SummaryFigure::*to, bool favourable) {
    auto& gm = total[Measure::GrossMarginPercent];
    gm.*to = gm.actual - gm.*base;
    for (Measure m : {Measure::FoodCostPercent, Measure::WageCostPercent})
      total[m].*to =
          favourable ? total[m].*base - total[m].actual : total[m].actual - total[m].*base;
  };
  percentages(actual, total[Measure::GrossMargin].actual, &SummaryFigure::actual);
  if (summary.withBudget) {
    percentages(budget, total[Measure::GrossMargin].budget, &SummaryFigure::budget);
    if (columns.variance) compare(&SummaryFigure::budget, &SummaryFigure::variance, true);
  }
  if (lastYear) {
    percentages(before, total[Measure::GrossMargin].lastYear, &SummaryFigure::lastYear);
    compare(&SummaryFigure::lastYear, &SummaryFigure::lastYearChange, lastYearVariance);
  }
  return summary;
}

}  // namespace tallis
