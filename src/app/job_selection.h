#pragma once
// The sites a run reports: the site and region numbers named with --jobs, or the one region named
// with --region, matched to the company file's jobs.
#include <string>
#include <vector>

namespace tallis {

class JobList;

struct JobSelection {
  std::vector<std::string> sites;  // the sites selected, each once, in the list's order
  std::string regionName;          // the region --region named, as the company file writes it
  std::string problem;             // why the selection is refused, shown safely; "" when none
};

// Each wanted number is matched as a job number is (exactly, else the one job differing only in
// letter case) among the sites and regions; a region's number stands for every site under it,
// nested regions' included. A number held by two jobs (a site and a region, two regions, two
// sites) is refused, naming them. Empty `wanted` selects no site and is no problem: the caller
// takes it as every site.
JobSelection SelectJobs(const std::vector<std::string>& wanted, const JobList& jobs);

// The region whose number matches `wanted` (as above) or whose name does (exactly, else ignoring
// letter case), and the sites under it. A number held by two regions, or one region matched by
// number and another by name, is refused, naming them.
JobSelection SelectRegion(const std::string& wanted, const JobList& jobs);

}  // namespace tallis
