#pragma once
// `tallis-reports jobs` and `tallis-reports info`: what a scheduled run can ask of the company
// file and the workbooks before it writes a report.
#include <CLI/CLI.hpp>
#include <iosfwd>
#include <string>

#include "app/run_options.h"

namespace tallis {

class JobList;

struct InfoOptions {
  bool changeDateFormat = false;
  bool byRegion = false;  // jobs: grouped under their regions
};

CLI::App* AddJobsCommand(CLI::App& cli, InfoOptions& options);
CLI::App* AddInfoCommand(CLI::App& cli, InfoOptions& options);

// Lists the active sites, one a line: number, name and region header separated by tabs; or with
// byRegion, JobsByRegionText.
int RunJobsCommand(const InfoOptions& options, const RunOptions& run, std::istream& in,
                   std::ostream& out, std::ostream& err);
// Each region (number and name, tab between) followed by its sites indented, as --region would
// select them; the sites under no region last, under "No region". Controls shown as escapes.
std::string JobsByRegionText(const JobList& jobs);

// Shows the company, its financial year, the periods of the period workbook and the budget
// source a budget report would use.
int RunInfoCommand(const InfoOptions& options, const RunOptions& run, std::istream& in,
                   std::ostream& out, std::ostream& err);

}  // namespace tallis
