#pragma once
// The active jobs (sites) of the company file, in ascending job ID order.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/result.h"

namespace tallis {

class Connection;

inline constexpr const char* kJobListSql =
    "SELECT JobID, ParentJobID, JobNumber, JobName, JobDescription, IsHeader, IsInactive, "
    "JobLevel, StartDate, Manager FROM MYOB.Jobs WHERE IsInactive <> 'Y' ORDER BY JobID ;";

// What the program reads of a job; the query's other columns are asked for but not kept.
struct Job {
  std::int64_t ID = 0;
  std::int64_t ParentID = 0;
  std::string Number;
  std::string Name;
  bool Header = false;  // the IsHeader column holds "Y"
};

// Jobs are numbered from 1, as the reports count them; 0 means no job.
class JobList {
 public:
  int jobCount() const { return static_cast<int>(jobs_.size()); }
  Job& at(int index) { return jobs_[static_cast<size_t>(index - 1)]; }
  const Job& at(int index) const { return jobs_[static_cast<size_t>(index - 1)]; }
  // The index of a job ID, or 0.
  int indexOfID(std::int64_t id) const;
  // FindJob: the first job with exactly this number, or 0.
  int findJob(const std::string& number) const;
  // True when some job has this number, compared without case.
  bool hasNumberIgnoringCase(const std::string& number) const;

  // Loading: a new job at the end, to be filled in.
  Job& next() { return jobs_.emplace_back(); }
  // Builds the lookups; call once the last job is in.
  void finish();

 private:
  std::vector<Job> jobs_;
  std::unordered_map<std::int64_t, int> byID_;
  std::unordered_map<std::string, int> byNumber_;
  std::unordered_map<std::string, int> byUpperNumber_;
};

// The active jobs, or why they could not be read (AccessDenied when the user's rights stop it).
Result<JobList> ReadJobList(Connection* connection);

// The numbers of the jobs that are not headers, in the list's order: the jobs a report offers.
std::vector<std::string> OfferedJobs(const JobList& jobs);

// Regions are the header jobs; a site belongs to each header above it (its parent, its parent's
// parent, and so on). All as indexes into the list, in the list's order.
std::vector<int> RegionsOf(const JobList& jobs);
std::vector<int> SitesUnder(const JobList& jobs, int header);
// The sites under no header.
std::vector<int> SitesWithoutRegion(const JobList& jobs);
// The region a job is reported under: the nearest header above it, or 0 for none.
int NearestRegion(const JobList& jobs, int index);
// Every header above a job, outermost first: the regions it counts in.
std::vector<int> RegionsAbove(const JobList& jobs, int index);

}  // namespace tallis
