/*
 * Resolves the numbers given with --jobs, or the one text given with --region, into site numbers
 * of a JobList, or into a problem instead. Jobs are indexed from 1 to jobCount; Header marks a
 * region, and SitesUnder gives the sites a region covers. JobsNumbered finds matches exactly, else
 * ignoring case, and SharedNumberProblem refuses a number that several jobs hold. SelectJobs marks
 * the chosen sites in a flag vector indexed by job, so repeats collapse and the result keeps the
 * list's order. SelectRegion tries the text as a region number, then as a region name, and refuses
 * when the two point to different regions.
 */
#include "app/job_selection.h"

#include <algorithm>

#include "app/job_numbers.h"
#include "data/job_list.h"
#include "platform/text_codec.h"

namespace tallis {
namespace {

// Shown as number and name, e.g. "N1 (North)", with each part passed through VisibleText.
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

// The jobs numbered `number` exactly, else those numbered so ignoring letter case; `folded` says
// which.
struct NumberedJobs {
  std::vector<int> jobs;
  bool folded = false;
  // Numbered alike but for letter case: giving the number exactly tells them apart.
  bool differInCase(const JobList& list) const {
    // True only for a case-folded match where at least two of the jobs' exact numbers differ.
    // Wanted "ab" against "Ab" and "aB" gives true. Two jobs both numbered "AB" give false, and
    // that case is treated as a truly shared number.
    return folded && std::any_of(jobs.begin(), jobs.end(), [&](int j) {
             return list.at(j).Number != list.at(jobs.front()).Number;
           });
  }
};
NumberedJobs JobsNumbered(const JobList& jobs, const std::string& number,
                          const std::vector<int>& among) {
  NumberedJobs found;
  for (int j : among)
    if (jobs.at(j).Number == number) found.jobs.push_back(j);
  // Any exact match means no case-folded search is done, so jobs that differ only in case never
  // make an exact number ambiguous.
  if (!found.jobs.empty()) return found;
  found.folded = true;
  const std::string folded = FoldedCase(number);
  for (int j : among)
    if (FoldedCase(jobs.at(j).Number) == folded) found.jobs.push_back(j);
  return found;
}

std::string JobText(const JobList& jobs, int job) {
  return (jobs.at(job).Header ? "region " : "site ") + RegionText(jobs, job);
}

// Why a number held by several jobs cannot stand for one of them, naming each; "" when it can.
std::string SharedNumberProblem(const JobList& jobs, const std::string& wanted,
                                const NumberedJobs& found) {
  // One job, or none, is no shared-number problem; the caller handles the empty case as an unknown
  // number.
  if (found.jobs.size() < 2) return {};
  std::string list;
  bool sites = false, regions = false;
  for (int j : found.jobs) {
    list += (list.empty() ? "" : ", ") + JobText(jobs, j);
    (jobs.at(j).Header ? regions : sites) = true;
  }
  const std::string count = std::to_string(found.jobs.size());
  // Case differences are checked first, because giving the number exactly already tells those jobs
  // apart.
  if (found.differInCase(jobs)) {
    std::string numbers;
    for (int j : found.jobs)
      numbers += (numbers.empty() ? "" : ", ") + VisibleText(jobs.at(j).Number);
    return "job number " + VisibleText(wanted) + " matches " + count +
           " jobs when letter case is ignored (" + numbers + "): give it exactly as one of them";
  }
  // A site and a region holding the same number get their own advice, since --region can reach the
  // region by its name.
  if (sites && regions)
    return "job number " + VisibleText(wanted) + " names both a site and a region (" + list +
           "): give the region with --region and its name, or renumber one of them in the "
           "company file";
  return "job number " + VisibleText(wanted) + " is held by " + count +
         (regions ? " regions" : " sites") + " (" + list +
         "): renumber one of them in the company file" +
         (regions ? ", or give the region with --region and its name" : "");
}

std::string EmptyRegionProblem(const JobList& jobs, int region) {
  return "region " + RegionText(jobs, region) + " has no active sites";
}

// The selected jobs' numbers in the list's order.
std::vector<std::string> InListOrder(const JobList& jobs, const std::vector<bool>& selected) {
  std::vector<std::string> numbers;
  // Index 0 is never set: the flag vector is indexed by job index and starts at 1.
  for (int j = 1; j <= jobs.jobCount(); ++j)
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
  std::vector<int> all;
  for (int j = 1; j <= jobs.jobCount(); ++j) all.push_back(j);
  // The vector is one longer than the job count, so a job index can be used as the position
  // directly.
  std::vector<bool> selected(static_cast<size_t>(jobs.jobCount()) + 1, false);
  std::vector<std::string> unknown;
  // Problems pile up, so every bad number in one --jobs text is reported in a single run.
  auto refuse = [&](const std::string& problem) {
    selection.problem += (selection.problem.empty() ? "" : "; ") + problem;
  };
  for (const auto& number : wanted) {
    const NumberedJobs found = JobsNumbered(jobs, number, all);
    if (found.jobs.empty()) {
      unknown.push_back(number);
      continue;
    }
    // Refusing here skips the number but goes on with the rest, so later problems are still
    // gathered.
    if (std::string problem = SharedNumberProblem(jobs, number, found); !problem.empty()) {
      refuse(problem);
      continue;
    }
    const int job = found.jobs.front();
    if (!jobs.at(job).Header) {
      selected[static_cast<size_t>(job)] = true;
      continue;
    }
    const std::vector<int> under = SitesUnder(jobs, job);
    // An empty region is refused, yet the loop goes on. The loop over its sites then simply does
    // nothing.
    if (under.empty()) refuse(EmptyRegionProblem(jobs, job));
    for (int s : under) selected[static_cast<size_t>(s)] = true;
  }
  if (!unknown.empty()) {
    JobNumbersMatch match;
    match.unknown = unknown;
    const std::string problem =
        JobNumbersProblem(match, OfferedJobs(jobs), NumbersOf(jobs, RegionsOf(jobs)));
    // The unknown-number message is put in front of every other problem gathered, and "; " joins
    // them.
    selection.problem = problem + (selection.problem.empty() ? "" : "; ") + selection.problem;
  }
  // Sites are filled only when nothing was refused. An empty wanted list leaves sites empty with
  // no problem, and the caller reads that as every site.
  if (selection.problem.empty()) selection.sites = InListOrder(jobs, selected);
  return selection;
}

JobSelection SelectRegion(const std::string& wanted, const JobList& jobs) {
  JobSelection selection;
  // Blanks at either end are dropped, unlike the number items, whose blanks inside are kept.
  const std::string text = Trimmed(wanted);
  const std::vector<int> regions = RegionsOf(jobs);
  // Only regions are searched, so a site holding the same number cannot clash with a region here.
  const NumberedJobs byNumber = JobsNumbered(jobs, text, regions);
  if (byNumber.jobs.size() > 1) {
    const std::string list = RegionsText(jobs, byNumber.jobs);
    selection.problem =
        byNumber.differInCase(jobs)
            ? "region number " + VisibleText(text) + " matches " +
                  std::to_string(byNumber.jobs.size()) + " regions when letter case is ignored (" +
                  list + "): give it exactly as one of them"
            : "region number " + VisibleText(text) + " is held by " +
                  std::to_string(byNumber.jobs.size()) + " regions (" + list +
                  "): give the region's name, or renumber one of them in the company file";
    return selection;
  }
  std::vector<int> exact, folded;
  // Both lists are built in one pass, and a later line prefers the exact names when there are any.
  for (int r : regions) {
    if (jobs.at(r).Name == text) exact.push_back(r);
    if (FoldedCase(jobs.at(r).Name) == FoldedCase(text)) folded.push_back(r);
  }
  const std::vector<int>& named = exact.empty() ? folded : exact;
  // 0 stands for no region matched by number; that is safe because job indexes start at 1.
  const int numbered = byNumber.jobs.empty() ? 0 : byNumber.jobs.front();
  std::vector<int> others;  // named so, other than the one numbered so
  // A region matched both by number and by name is left out, so that match alone causes no
  // conflict.
  for (int r : named)
    if (r != numbered) others.push_back(r);
  // Refused: the number names one region and the name names another, and the text cannot say which
  // one is meant.
  if (numbered != 0 && !others.empty()) {
    selection.problem = "region " + VisibleText(text) + " matches " + RegionText(jobs, numbered) +
                        " by its number and " + RegionsText(jobs, others) +
                        (others.size() > 1 ? " by their names" : " by its name") +
                        ": give the one meant with --jobs and its number";
    return selection;
  }
  // Refused as well when nothing matched by number but several regions share the name.
  if (numbered == 0 && named.size() > 1) {
    selection.problem = "region name " + VisibleText(text) + " matches " +
                        std::to_string(named.size()) + " regions (" + RegionsText(jobs, named) +
                        "): give the region's number";
    return selection;
  }
  const int nameOnly = named.empty() ? 0 : named.front();
  // The number wins when both match. By now any name match is that same region, or there is no
  // name match at all.
  const int region = numbered != 0 ? numbered : nameOnly;
  if (region == 0) {
    selection.problem = "no region numbered or named " + VisibleText(text) +
                        " in the company file; the regions are: " + RegionsText(jobs, regions);
    return selection;
  }
  const std::vector<int> under = SitesUnder(jobs, region);
  if (under.empty()) {
    selection.problem = EmptyRegionProblem(jobs, region);
    return selection;
  }
  selection.sites = NumbersOf(jobs, under);
  // The name is kept as the company file writes it, unescaped. Only problem texts are made
  // visible.
  selection.regionName = jobs.at(region).Name;
  return selection;
}

}  // namespace tallis
