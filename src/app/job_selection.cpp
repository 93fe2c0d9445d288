#include "app/job_selection.h"

#include <algorithm>

#include "app/job_numbers.h"
#include "data/job_list.h"
#include "platform/text_codec.h"

namespace tallis {
namespace {

std::string RegionText(const JobList& jobs, int region) {
  return VisibleText(jobs.at(region).Number) + " (" + VisibleText(jobs.at(region).Name) + ")";
}

std::string RegionsText(const JobList& jobs, const std::vector<int>& regions) {
  std::string text;
  for (int r : regions) text += (text.empty() ? "" : ", ") + RegionText(jobs, r);
  return text.empty() ? "(none)" : text;
}

std::vector<std::string> NumbersOf(const JobList& jobs, const std::vector<int>& indexes) {
  std::vector<std::string> numbers;
  for (int i : indexes) numbers.push_back(jobs.at(i).Number);
  return numbers;
}

// The first job of the list with exactly this number that is (or is not) a header, or 0.
int JobNumbered(const JobList& jobs, const std::string& number, bool header) {
  for (int j = 1; j <= jobs.JobCount(); ++j)
    if (jobs.at(j).Header == header && jobs.at(j).Number == number) return j;
  return 0;
}

std::string EmptyRegionProblem(const JobList& jobs, int region) {
  return "region " + RegionText(jobs, region) + " has no active sites";
}

// The selected jobs' numbers in the list's order.
std::vector<std::string> InListOrder(const JobList& jobs, const std::vector<bool>& selected) {
  std::vector<std::string> numbers;
  for (int j = 1; j <= jobs.JobCount(); ++j)
    if (selected[static_cast<size_t>(j)]) numbers.push_back(jobs.at(j).Number);
  return numbers;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

JobSelection SelectJobs(const std::vector<std::string>& wanted, const JobList& jobs) {
  JobSelection selection;
  const std::vector<int> regions = RegionsOf(jobs);
  const std::vector<std::string> sites = OfferedJobs(jobs),
                                 regionNumbers = NumbersOf(jobs, regions);
  std::vector<std::string> numbers = sites;
  numbers.insert(numbers.end(), regionNumbers.begin(), regionNumbers.end());
  const JobNumbersMatch match = MatchJobNumbers(wanted, numbers);
  selection.problem = JobNumbersProblem(match, sites, regionNumbers);
  if (!selection.problem.empty()) return selection;
  std::vector<bool> selected(static_cast<size_t>(jobs.JobCount()) + 1, false);
  for (const auto& number : match.numbers) {
    if (const int site = JobNumbered(jobs, number, false)) {
      selected[static_cast<size_t>(site)] = true;
      continue;
    }
    const int region = JobNumbered(jobs, number, true);
    const std::vector<int> under = SitesUnder(jobs, region);
    if (under.empty()) {
      selection.problem +=
          (selection.problem.empty() ? "" : "; ") + EmptyRegionProblem(jobs, region);
      continue;
    }
    for (int s : under) selected[static_cast<size_t>(s)] = true;
  }
  if (selection.problem.empty()) selection.sites = InListOrder(jobs, selected);
  return selection;
}

JobSelection SelectRegion(const std::string& wanted, const JobList& jobs) {
  JobSelection selection;
  const std::string text = Trimmed(wanted);
  const std::vector<int> regions = RegionsOf(jobs);
  const JobNumbersMatch byNumber = MatchJobNumbers({text}, NumbersOf(jobs, regions));
  int region = byNumber.numbers.empty() ? 0 : JobNumbered(jobs, byNumber.numbers.front(), true);
  if (!byNumber.ambiguous.empty()) {
    std::vector<int> candidates;
    for (const auto& number : byNumber.ambiguous.front().candidates)
      candidates.push_back(JobNumbered(jobs, number, true));
    selection.problem = "region number " + VisibleText(text) + " matches " +
                        std::to_string(candidates.size()) +
                        " regions when letter case is ignored (" + RegionsText(jobs, candidates) +
                        "): give it exactly as one of them";
    return selection;
  }
  if (region == 0) {
    std::vector<int> exact, folded;
    for (int r : regions) {
      if (jobs.at(r).Name == text) exact.push_back(r);
      if (FoldedCase(jobs.at(r).Name) == FoldedCase(text)) folded.push_back(r);
    }
    const std::vector<int>& named = exact.empty() ? folded : exact;
    if (named.size() > 1) {
      selection.problem = "region name " + VisibleText(text) + " matches " +
                          std::to_string(named.size()) + " regions (" + RegionsText(jobs, named) +
                          "): give the region's number";
      return selection;
    }
    if (named.empty()) {
      selection.problem = "no region numbered or named " + VisibleText(text) +
                          " in the company file; the regions are: " + RegionsText(jobs, regions);
      return selection;
    }
    region = named.front();
  }
  const std::vector<int> under = SitesUnder(jobs, region);
  if (under.empty()) {
    selection.problem = EmptyRegionProblem(jobs, region);
    return selection;
  }
  selection.sites = NumbersOf(jobs, under);
  selection.regionName = jobs.at(region).Name;
  return selection;
}

}  // namespace tallis
