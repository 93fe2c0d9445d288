#include "engine/site_summary.h"

#include <algorithm>

namespace tallis {
namespace {

// An amount the percentages are worked from, this year, budgeted and last year.
struct Amount {
  Money actual, budget, lastYear;
};
// The amounts a total's percentages are worked from.
struct Amounts {
  Amount food, wages;
};

struct Region {
  std::string number, name;
};

struct Site {
  SummaryRow row;
  Amounts amounts;
  Region region;
};

void Add(Amount& to, Money actual, Money budget, Money lastYear) {
  to.actual += actual;
  to.budget += budget;
  to.lastYear += lastYear;
}

// What a total holds besides this year's figures.
struct TotalRule {
  bool budget = false, variance = false, lastYear = false;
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
    case LineRole::NotInGroup:
      return Measure::NotInGroup;
    default:
      return std::nullopt;
  }
}

Money At(const SectionRow& row, size_t column) {
  return column < row.values.size() ? row.values[column] : Money{};
}

// The region of the site numbered `site`: "No region" without a number when none is listed.
Region RegionOfSite(const std::vector<SiteRegion>& regions, const std::string& site) {
  for (const auto& r : regions)
    if (r.siteNumber == site && !r.regionNumber.empty()) return {r.regionNumber, r.regionName};
  return {"", kNoRegionName};
}

size_t RegionCount(const std::vector<Site>& sites) {
  std::vector<std::string> numbers;
  for (const auto& site : sites)
    if (std::find(numbers.begin(), numbers.end(), site.region.number) == numbers.end())
      numbers.push_back(site.region.number);
  return numbers.size();
}

// The total of `count` sites from `first`: amounts added up, percentages worked from the summed
// amounts (never from adding or averaging the sites' percentages).
SummaryRow TotalOf(const std::vector<Site>& sites, size_t first, size_t count,
                   const TotalRule& rule) {
  SummaryRow total;
  Amounts sum;
  for (size_t i = first; i < first + count; ++i) {
    const Site& site = sites[i];
    for (Measure m : {Measure::Sales, Measure::GrossMargin, Measure::Result, Measure::NotInGroup}) {
      total[m].actual += site.row[m].actual;
      total[m].budget += site.row[m].budget;
      total[m].variance += site.row[m].variance;
      total[m].lastYear += site.row[m].lastYear;
      total[m].lastYearChange += site.row[m].lastYearChange;
    }
    for (auto part : {&Amount::actual, &Amount::budget, &Amount::lastYear}) {
      sum.food.*part += site.amounts.food.*part;
      sum.wages.*part += site.amounts.wages.*part;
    }
  }
  const SummaryFigure& sales = total[Measure::Sales];
  auto percentages = [&](Money SummaryFigure::*part, Money Amount::*amount) {
    total[Measure::GrossMarginPercent].*part =
        Percentage(total[Measure::GrossMargin].*part, sales.*part);
    total[Measure::FoodCostPercent].*part = Percentage(sum.food.*amount, sales.*part);
    total[Measure::WageCostPercent].*part = Percentage(sum.wages.*amount, sales.*part);
  };
  // A higher margin is better, a lower cost too, against the budget and last year alike.
  auto compare = [&](Money SummaryFigure::*base, Money SummaryFigure::*to) {
    auto& gm = total[Measure::GrossMarginPercent];
    gm.*to = gm.actual - gm.*base;
    for (Measure m : {Measure::FoodCostPercent, Measure::WageCostPercent})
      total[m].*to = total[m].*base - total[m].actual;
  };
  percentages(&SummaryFigure::actual, &Amount::actual);
  if (rule.budget) {
    percentages(&SummaryFigure::budget, &Amount::budget);
    if (rule.variance) compare(&SummaryFigure::budget, &SummaryFigure::variance);
  }
  if (rule.lastYear) {
    percentages(&SummaryFigure::lastYear, &Amount::lastYear);
    compare(&SummaryFigure::lastYear, &SummaryFigure::lastYearChange);
  }
  return total;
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
    case Measure::NotInGroup:
      return kNotInGroupCaption;
  }
  return "";
}

bool LowerIsBetter(Measure measure) {
  return measure == Measure::FoodCostPercent || measure == Measure::WageCostPercent;
}

std::vector<Measure> ShownMeasures(const SiteSummary& summary) {
  std::vector<Measure> shown;
  for (Measure m : kMeasures)
    if (m != Measure::NotInGroup || summary.notInGroup) shown.push_back(m);
  return shown;
}

bool IsPercent(Measure measure) {
  return measure == Measure::GrossMarginPercent || measure == Measure::FoodCostPercent ||
         measure == Measure::WageCostPercent;
}

SiteSummary SummariseSections(const std::vector<ReportSection>& sections,
                              const SummaryColumns& columns, bool lastYearRead,
                              const std::vector<SiteRegion>& regions) {
  SiteSummary summary;
  summary.withBudget = columns.budget.has_value();
  const bool lastYear = lastYearRead && columns.lastYear.has_value();
  if (columns.lastYear)
    summary.lastYear = !lastYearRead              ? LastYear::NotInPeriodWorkbook
                       : columns.lastYearVariance ? LastYear::Variance
                                                  : LastYear::Change;
  const bool lastYearVariance = summary.lastYear == LastYear::Variance;
  std::vector<Site> sites;
  for (const auto& section : sections) {
    Site& site = sites.emplace_back();
    SummaryRow& row = site.row;
    row.jobNumber = section.jobNumber;
    row.title = section.title;
    site.region = RegionOfSite(regions, section.jobNumber);
    for (const auto& line : section.rows) {
      const Money a = At(line, columns.actual);
      const Money b = columns.budget ? At(line, *columns.budget) : Money{};
      const Money l = lastYear ? At(line, *columns.lastYear) : Money{};
      if (line.role == LineRole::FoodTotal) Add(site.amounts.food, a, b, l);
      if (line.role == LineRole::WagesTotal) Add(site.amounts.wages, a, b, l);
      const auto measure = MeasureOf(line.role);
      if (!measure) continue;
      SummaryFigure& f = row[*measure];
      f.actual = a;
      f.budget = b;
      f.variance = columns.variance ? At(line, *columns.variance) : Money{};
      f.lastYear = l;
      if (*measure == Measure::NotInGroup) summary.notInGroup = true;
      if (summary.lastYear == LastYear::Change)
        f.lastYearChange = LowerIsBetter(*measure) ? l - a : a - l;
      if (lastYearVariance) f.lastYearChange = At(line, *columns.lastYearVariance);
    }
  }

  const TotalRule rule{summary.withBudget, columns.variance.has_value(), lastYear};
  const bool grouped = RegionCount(sites) >= 2;
  // By region (numbered ones first, by number), then by site number.
  std::stable_sort(sites.begin(), sites.end(), [grouped](const Site& a, const Site& b) {
    if (grouped && a.region.number != b.region.number) {
      if (a.region.number.empty() || b.region.number.empty()) return b.region.number.empty();
      return a.region.number < b.region.number;
    }
    return a.row.jobNumber < b.row.jobNumber;
  });
  for (size_t i = 0; grouped && i < sites.size();) {
    RegionGroup group;
    group.number = sites[i].region.number;
    group.name = sites[i].region.name;
    group.first = i;
    while (i < sites.size() && sites[i].region.number == group.number) ++i;
    group.count = i - group.first;
    group.subtotal = TotalOf(sites, group.first, group.count, rule);
    group.subtotal.title = "Total " + group.name;
    summary.regions.push_back(std::move(group));
  }
  summary.total = TotalOf(sites, 0, sites.size(), rule);
  summary.total.title = "Total";
  for (auto& site : sites) summary.sites.push_back(std::move(site.row));
  return summary;
}

}  // namespace tallis
