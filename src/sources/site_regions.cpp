/*
 * Finds the regions above each site through RegionsAbove, and checks whether grouping by the
 * innermost region's number would merge two different regions. Both functions take the sites in
 * the order given and look up every job through jobs.at.
 */
#include "sources/site_regions.h"

#include <algorithm>

#include "data/job_list.h"
#include "platform/text_codec.h"

namespace tallis {

std::vector<SiteRegion> SiteRegionsOf(const JobList& jobs, const std::vector<int>& sites) {
  std::vector<SiteRegion> regions;
  for (int site : sites) {
    SiteRegion r{jobs.at(site).Number, {}};
    for (int region : RegionsAbove(jobs, site))
      r.regions.push_back({jobs.at(region).Number, jobs.at(region).Name});
    // A site with no region above it gives no entry, so the result can be shorter than sites.
    if (!r.regions.empty()) regions.push_back(std::move(r));
  }
  return regions;
}

std::string SharedRegionNumberProblem(const JobList& jobs, const std::vector<int>& sites) {
  // Grouped as the summary groups: by the innermost region's number, the sites under none as one.
  std::vector<std::string> innermost;
  std::vector<int> above;
  for (int site : sites) {
    const std::vector<int> regions = RegionsAbove(jobs, site);
    // The last of the regions above is taken as the innermost; sites under none all share the
    // empty number, so they form one group.
    const std::string number = regions.empty() ? std::string() : jobs.at(regions.back()).Number;
    if (std::find(innermost.begin(), innermost.end(), number) == innermost.end())
      innermost.push_back(number);
    for (int r : regions)
      if (std::find(above.begin(), above.end(), r) == above.end()) above.push_back(r);
  }
  // With fewer than two groups every site falls into a single total anyway, so a shared number
  // changes nothing.
  if (innermost.size() < 2) return {};
  // Sorting by job index makes the reported pair the first clashing pair in index order, whatever
  // order the sites came in.
  std::sort(above.begin(), above.end());
  for (size_t i = 0; i < above.size(); ++i)
    for (size_t k = i + 1; k < above.size(); ++k) {
      const Job& a = jobs.at(above[i]);
      const Job& b = jobs.at(above[k]);
      // Numbers that differ only in letter case count as the same, so "N4" and "n4" are reported.
      if (FoldedCase(a.Number) != FoldedCase(b.Number)) continue;
      return "The summary adds up the sites by region, but the regions " + VisibleText(a.Number) +
             " (" + VisibleText(a.Name) + ") and " + VisibleText(b.Number) + " (" +
             VisibleText(b.Name) +
             ") have the same number, so their sites would be added up as one region. "
             "Renumber one of them in the company file, or report the sites of one region only.";
    }
  return {};
}

}  // namespace tallis
