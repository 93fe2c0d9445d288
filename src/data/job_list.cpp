#include "data/job_list.h"

#include <cctype>

#include "data/open_connection.h"
#include "platform/text_codec.h"

namespace tallis {
int JobList::indexOfID(std::int64_t id) const {
  auto it = byID_.find(id);
  return it == byID_.end() ? 0 : it->second;
}

int JobList::FindJob(const std::string& number) const {
  auto it = byNumber_.find(number);
  return it == byNumber_.end() ? 0 : it->second;
}

bool JobList::hasNumberIgnoringCase(const std::string& number) const {
  return byUpperNumber_.count(UpperText(number)) > 0;
}

void JobList::restart() {
  count_ = 0;
  byID_.clear();
  byNumber_.clear();
  byUpperNumber_.clear();
}

Job& JobList::next() {
  ++count_;
  if (static_cast<size_t>(count_) > jobs_.size()) jobs_.emplace_back();
  return jobs_[static_cast<size_t>(count_ - 1)];
}

void JobList::finish() {
  byID_.clear();
  byID_.reserve(static_cast<size_t>(count_));
  byNumber_.clear();
  byUpperNumber_.clear();
  for (int i = count_; i >= 1; --i) {  // the first of equal keys wins
    byID_[at(i).ID] = i;
    byNumber_[at(i).Number] = i;
    byUpperNumber_[UpperText(at(i).Number)] = i;
  }
}

void ReadJobList(AppState& state, Ui& ui, JobList& jobs) {
  jobs.restart();
  auto records = OpenRecordSet(state, ui, kJobListSql);
  if (!records) return;
  RecordSet& r = *records;
  const int id = r.field("JobID"), parent = r.field("ParentJobID"), number = r.field("JobNumber"),
            name = r.field("JobName"), description = r.field("JobDescription"),
            header = r.field("IsHeader"), inactive = r.field("IsInactive"),
            level = r.field("JobLevel"), start = r.field("StartDate"), manager = r.field("Manager");
  while (!r.eof()) {
    Job& job = jobs.next();
    job.ID = r.asInteger(id);
    job.ParentID = r.asInteger(parent);
    job.Number = r.asText(number);
    job.Name = r.asText(name);
    job.Description = r.asText(description);
    job.IsHeader = r.asText(header);
    job.Level = r.asInteger(level);
    if (!r.isNull(start)) job.StartDate = r.asText(start);
    job.Manager = r.asText(manager);
    job.IsInactive = r.asText(inactive);
    if (static_cast<int>(job.Number.size()) > jobs.LongestNumber)
      jobs.LongestNumber = static_cast<int>(job.Number.size());
    r.MoveNext();
  }
  r.Close();
  jobs.finish();
}

std::vector<std::string> OfferedJobs(const JobList& jobs) {
  std::vector<std::string> offered;
  for (int j = 1; j <= jobs.JobCount(); ++j)
    if (jobs.at(j).IsHeader != "Y") offered.push_back(jobs.at(j).Number);
  return offered;
}

}  // namespace tallis
