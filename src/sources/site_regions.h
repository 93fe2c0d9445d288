#pragma once
// The regions of the sites a summary shows, as it groups them, and the region numbers its
// grouping could not tell apart.
#include <string>
#include <vector>

#include "engine/site_summary.h"

namespace tallis {

class JobList;

// The regions above each of `sites` (job indexes); sites under none are left out.
std::vector<SiteRegion> SiteRegionsOf(const JobList& jobs, const std::vector<int>& sites);

// When the summary groups `sites` by region, two regions above them numbered alike (ignoring
// letter case) would be added up as one: the message naming both; "" when there are none.
std::string SharedRegionNumberProblem(const JobList& jobs, const std::vector<int>& sites);

}  // namespace tallis
