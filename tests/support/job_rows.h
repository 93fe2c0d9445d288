#pragma once
// A job list from rows written out in a test: ID, parent's ID, number, name, header.
#include <initializer_list>

#include "data/job_list.h"

namespace tallis::test {

inline JobList JobListOf(std::initializer_list<Job> rows) {
  JobList jobs;
  for (const Job& row : rows) jobs.next() = row;
  jobs.finish();
  return jobs;
}

}  // namespace tallis::test
