/*
 * Turns the computed report sections into a site summary, made of one row of measures per section,
 * subtotals per region and a grand total. SummariseSections reads the chosen columns from the rows
 * whose role maps to a measure. It keeps the food and wage totals aside so the totals can work
 * their percentages out again. It then sorts the sites by region path and job number and, when the
 * sites come from at least two innermost regions, groups them into nested region runs. TotalOf
 * sums each run and the whole.
 */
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

struct Site {
  SummaryRow row;
  Amounts amounts;
  std::vector<RegionName> regions;  // outermost first; "No region" alone for none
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

// Only the roles a summary shows map to a measure. Detail rows and totals of groups other than
// income map to none.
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
  // A column beyond the row's values reads as zero, so caption rows add nothing.
  return column < row.values.size() ? row.values[column] : Money{};
}

// The regions of the site numbered `site`: "No region" without a number when none is listed.
std::vector<RegionName> RegionsOfSite(const std::vector<SiteRegion>& regions,
                                      const std::string& site) {
  // The first entry for the site with a non-empty region list wins.
  for (const auto& r : regions)
    if (r.siteNumber == site && !r.regions.empty()) return r.regions;
  return {{"", kNoRegionName}};
}

// How many innermost regions the sites come from.
size_t RegionCount(const std::vector<Site>& sites) {
  // Counts distinct numbers of the innermost region. All sites under no region share the empty
  // number and so count as one.
  std::vector<std::string> numbers;
  for (const auto& site : sites)
    if (std::find(numbers.begin(), numbers.end(), site.regions.back().number) == numbers.end())
      numbers.push_back(site.regions.back().number);
  return numbers.size();
}

// Regions by number, the sites under none last.
bool RegionBefore(const RegionName& a, const RegionName& b) {
  // An empty number sorts after every other. Numbers compare as strings, so "10" comes before "9".
  if (a.number.empty() != b.number.empty()) return b.number.empty();
  return a.number < b.number;
}

// Each region met in the sites' order, outer before inner, with the sites beneath it (in one
// run, as the sites are sorted).
std::vector<RegionGroup> GroupsOf(const std::vector<Site>& sites) {
  std::vector<RegionGroup> groups;
  std::vector<size_t> open;  // the groups holding the site at hand, outermost first
  // closeTo ends every open group deeper than depth, setting its count from its first site up to
  // end, exclusive.
  auto closeTo = [&](size_t depth, size_t end) {
    while (open.size() > depth) {
      RegionGroup& group = groups[open.back()];
      group.count = end - group.first;
      open.pop_back();
    }
  };
  for (size_t i = 0; i < sites.size(); ++i) {
    const auto& path = sites[i].regions;
    // same is how many levels of this site's path match the open groups, from the outermost.
    size_t same = 0;
    while (same < open.size() && same < path.size() &&
           groups[open[same]].number == path[same].number)
      ++same;
    closeTo(same, i);
    // Each level below the shared part opens a new group starting at this site.
    for (size_t level = same; level < path.size(); ++level) {
      RegionGroup group;
      group.number = path[level].number;
      group.name = path[level].name;
      group.first = i;
      group.depth = level;
      open.push_back(groups.size());
      groups.push_back(std::move(group));
    }
    // A site in a region inside the open ones is nested in each of those above its own.
    for (size_t level = 0; level + 1 < open.size(); ++level) ++groups[open[level]].nested;
  }
  // Closes every group still open at the end of the sites.
  closeTo(0, sites.size());
  return groups;
}

// The total of `count` sites from `first`: amounts added up, percentages worked from the summed
// amounts (never from adding or averaging the sites' percentages).
SummaryRow TotalOf(const std::vector<Site>& sites, size_t first, size_t count,
                   const TotalRule& rule) {
  SummaryRow total;
  Amounts sum;
  // Money figures are summed as they stand, variances and last-year changes included.
  for (size_t i = first; i < first + count; ++i) {
    const Site& site = sites[i];
    for (Measure m : {Measure::Sales, Measure::GrossMargin, Measure::Result, Measure::NotInGroup}) {
      total[m].actual += site.row[m].actual;
      total[m].budget += site.row[m].budget;
      total[m].variance += site.row[m].variance;
      total[m].lastYear += site.row[m].lastYear;
      total[m].lastYearChange += site.row[m].lastYearChange;
    }
    // The food and wage amounts are summed for each of this year, the budget and last year.
    for (auto part : {&Amount::actual, &Amount::budget, &Amount::lastYear}) {
      sum.food.*part += site.amounts.food.*part;
      sum.wages.*part += site.amounts.wages.*part;
    }
  }
  const SummaryFigure& sales = total[Measure::Sales];
  // For one figure kind, the summed gross margin, food and wages are divided by the summed sales.
  // Example: sales 100 and 300 with food 30 and 60 give a food cost of 90/400 = 22.5%, not 25%,
  // the average of 30% and 20%.
  auto percentages = [&](Money SummaryFigure::*part, Money Amount::*amount) {
    total[Measure::GrossMarginPercent].*part =
        Percentage(total[Measure::GrossMargin].*part, sales.*part);
    total[Measure::FoodCostPercent].*part = Percentage(sum.food.*amount, sales.*part);
    total[Measure::WageCostPercent].*part = Percentage(sum.wages.*amount, sales.*part);
  };
  // A higher margin is better, a lower cost too, against the budget and last year alike.
  auto compare = [&](Money SummaryFigure::*base, Money SummaryFigure::*to) {
    auto& gm = total[Measure::GrossMarginPercent];
    // Example: a margin of 62% against 60% gives +2; a food cost of 28% against 30% also gives +2.
    gm.*to = gm.actual - gm.*base;
    for (Measure m : {Measure::FoodCostPercent, Measure::WageCostPercent})
      total[m].*to = total[m].*base - total[m].actual;
  };
  percentages(&SummaryFigure::actual, &Amount::actual);
  // Budget percentages are made only when the summary has a budget, and their variance only when
  // there is a variance column.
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

LineRole RoleOf(Measure measure) {
  for (LineRole role : {LineRole::IncomeTotal, LineRole::GrossMargin, LineRole::GrossMarginPercent,
                        LineRole::FoodCostPercent, LineRole::WageCostPercent, LineRole::Result,
                        LineRole::NotInGroup})
    if (MeasureOf(role) == measure) return role;
  return LineRole::None;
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
  // Last-year figures count only when a column is given and last year was read; otherwise they
  // stay zero.
  const bool lastYear = lastYearRead && columns.lastYear.has_value();
  // With a last-year column, nothing read gives NotInPeriodWorkbook. A last-year variance column
  // gives Variance, read from the report; otherwise the change is worked out here.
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
    site.regions = RegionsOfSite(regions, section.jobNumber);
    for (const auto& line : section.rows) {
      const Money a = At(line, columns.actual);
      const Money b = columns.budget ? At(line, *columns.budget) : Money{};
      const Money l = lastYear ? At(line, *columns.lastYear) : Money{};
      // The food and wage totals feed only the recomputed percentages, as their roles have no
      // measure.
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
      // Example: with Sales 120 against 100 last year the change is 20, while a food cost of 28%
      // against 30% gives +2.
      if (summary.lastYear == LastYear::Change)
        f.lastYearChange = LowerIsBetter(*measure) ? l - a : a - l;
      if (lastYearVariance) f.lastYearChange = At(line, *columns.lastYearVariance);
    }
  }

  const TotalRule rule{summary.withBudget, columns.variance.has_value(), lastYear};
  // Regions are grouped only when the sites come from at least two innermost regions; otherwise
  // summary.regions stays empty and only the grand total is made.
  const bool grouped = RegionCount(sites) >= 2;
  // By region, level by level (a region's own sites before the regions inside it), then by site
  // number.
  std::stable_sort(sites.begin(), sites.end(), [grouped](const Site& a, const Site& b) {
    if (grouped) {
      const auto& pa = a.regions;
      const auto& pb = b.regions;
      // Paths compare region by region. A path that is a prefix of a longer one sorts first,
      // putting a region's own sites before those of its inner regions.
      if (std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end(), RegionBefore))
        return true;
      if (std::lexicographical_compare(pb.begin(), pb.end(), pa.begin(), pa.end(), RegionBefore))
        return false;
    }
    // Equal job numbers keep the order of the sections, as the sort is stable.
    return a.row.jobNumber < b.row.jobNumber;
  });
  if (grouped) summary.regions = GroupsOf(sites);
  for (RegionGroup& group : summary.regions) {
    // Each subtotal sums the group's run of sorted sites, which GroupsOf found contiguous.
    group.subtotal = TotalOf(sites, group.first, group.count, rule);
    group.subtotal.title = "Total " + group.name;
  }
  summary.total = TotalOf(sites, 0, sites.size(), rule);
  summary.total.title = "Total";
  // The rows are moved out only after all totals, since TotalOf reads them from the sites.
  for (auto& site : sites) summary.sites.push_back(std::move(site.row));
  return summary;
}

}  // namespace tallis
