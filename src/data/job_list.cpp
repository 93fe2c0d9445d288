/*
 * Loads the active jobs from a query into a JobList, then walks each job's parent chain to sort
 * sites (jobs that are not headers) under regions (header jobs). ReadJobList adds rows through
 * next() and then calls finish(), which builds the ID, number and upper-case number lookups. Every
 * chain walk goes through indexOfID, so it only works on a finished list. Each walk stops after at
 * most jobCount() steps, at a missing parent, or on returning to its start.
 */
#include "data/job_list.h"

#include <algorithm>
#include <cctype>

#include "data/query.h"
#include "platform/text_codec.h"

namespace tallis {
// A parent the query filtered out as inactive is not in byID_, so its ID gives 0 here.
int JobList::indexOfID(std::int64_t id) const {
  auto it = byID_.find(id);
  return it == byID_.end() ? 0 : it->second;
}

int JobList::findJob(const std::string& number) const {
  auto it = byNumber_.find(number);
  return it == byNumber_.end() ? 0 : it->second;
}

bool JobList::hasNumberIgnoringCase(const std::string& number) const {
  return byUpperNumber_.count(UpperText(number)) > 0;
}

// Clearing first makes a second call rebuild the lookups from scratch rather than adding to old
// entries.
void JobList::finish() {
  byID_.clear();
  byID_.reserve(jobs_.size());
  byNumber_.clear();
  byUpperNumber_.clear();
  for (int i = jobCount(); i >= 1; --i) {  // the first of equal keys wins
    // With jobs 2 and 5 both numbered "A1", index 5 is written first and 2 overwrites it, so
    // findJob("A1") gives 2.
    byID_[at(i).ID] = i;
    byNumber_[at(i).Number] = i;
    byUpperNumber_[UpperText(at(i).Number)] = i;
  }
}

Result<JobList> ReadJobList(Connection* connection) {
  auto records = QueryRecords(connection, kJobListSql);
  if (!records) return records.failure();
  JobList jobs;
  RecordSet& r = **records;
  // Column positions are looked up by name once, before the loop, and reused for every row.
  const int id = r.field("JobID"), parent = r.field("ParentJobID"), number = r.field("JobNumber"),
            name = r.field("JobName"), header = r.field("IsHeader");
  while (!r.eof()) {
    Job& job = jobs.next();
    job.ID = r.asInteger(id);
    job.ParentID = r.asInteger(parent);
    job.Number = r.asText(number);
    job.Name = r.asText(name);
    // Any value other than exactly "Y" reads as not a header.
    job.Header = r.asText(header) == "Y";
    r.moveNext();
  }
  r.close();
  // Without this, indexOfID and findJob give 0 for every job and every chain walk ends at once.
  jobs.finish();
  return jobs;
}

std::vector<std::string> OfferedJobs(const JobList& jobs) {
  std::vector<std::string> offered;
  for (int j = 1; j <= jobs.jobCount(); ++j)
    if (!jobs.at(j).Header) offered.push_back(jobs.at(j).Number);
  return offered;
}

namespace {

// Whether `header` is above the job at `index`. A parent missing from the list (inactive) ends the
// chain; so does a chain longer than the list, which only a loop in the file could make.
bool IsUnder(const JobList& jobs, int index, int header) {
  // Each pass moves one step up, from a job to its parent.
  int at = index;
  for (int steps = 0; steps < jobs.jobCount(); ++steps) {
    if (jobs.at(at).ParentID == 0) return false;  // none
    at = jobs.indexOfID(jobs.at(at).ParentID);
    if (at == 0 || at == index) return false;
    if (at == header) return true;
  }
  return false;
}

}  // namespace

// The start job is never returned, even when it is itself a header: only jobs above it are
// checked.
int NearestRegion(const JobList& jobs, int index) {
  int at = index;
  // As IsUnder: a missing parent or a loop ends the chain.
  for (int steps = 0; steps < jobs.jobCount(); ++steps) {
    if (jobs.at(at).ParentID == 0) return 0;
    at = jobs.indexOfID(jobs.at(at).ParentID);
    if (at == 0 || at == index) return 0;
    if (jobs.at(at).Header) return at;
  }
  return 0;
}

std::vector<int> RegionsAbove(const JobList& jobs, int index) {
  std::vector<int> above;
  int at = index;
  // As IsUnder: a missing parent or a loop ends the chain.
  for (int steps = 0; steps < jobs.jobCount(); ++steps) {
    if (jobs.at(at).ParentID == 0) break;
    at = jobs.indexOfID(jobs.at(at).ParentID);
    // The find stops a loop that never comes back to the start job, before it can add a header
    // twice.
    if (at == 0 || at == index || std::find(above.begin(), above.end(), at) != above.end()) break;
    // Inserting at the front puts the outermost first: a parent header P then a grandparent G give
    // [G, P].
    if (jobs.at(at).Header) above.insert(above.begin(), at);
  }
  return above;
}

std::vector<int> RegionsOf(const JobList& jobs) {
  std::vector<int> regions;
  for (int j = 1; j <= jobs.jobCount(); ++j)
    if (jobs.at(j).Header) regions.push_back(j);
  return regions;
}

std::vector<int> SitesUnder(const JobList& jobs, int header) {
  std::vector<int> sites;
  for (int j = 1; j <= jobs.jobCount(); ++j)
    if (!jobs.at(j).Header && IsUnder(jobs, j, header)) sites.push_back(j);
  return sites;
}

std::vector<int> SitesWithoutRegion(const JobList& jobs) {
  const std::vector<int> regions = RegionsOf(jobs);
  std::vector<int> sites;
  for (int j = 1; j <= jobs.jobCount(); ++j) {
    if (jobs.at(j).Header) continue;
    bool under = false;
    // Each IsUnder call walks the chain again, so one site costs one walk per region.
    for (int r : regions) under = under || IsUnder(jobs, j, r);
    if (!under) sites.push_back(j);
  }
  return sites;
}

}  // namespace tallis
