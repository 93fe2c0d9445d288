#pragma once
// `tallis-reports jobs` and `tallis-reports info`: what a scheduled run can ask of the company
// file and the workbooks before it writes a report.
#include <CLI/CLI.hpp>
#include <iosfwd>

#include "app/run_options.h"

namespace tallis {

struct InfoOptions {
  bool changeDateFormat = false;
};

CLI::App* AddJobsCommand(CLI::App& cli, InfoOptions& options);
CLI::App* AddInfoCommand(CLI::App& cli, InfoOptions& options);

// Lists the active sites, one a line: number, name and region header separated by tabs.
int RunJobsCommand(const InfoOptions& options, const RunOptions& run, std::istream& in,
                   std::ostream& out, std::ostream& err);
// Shows the company, its financial year, the periods of the period workbook and the budget
// source a budget report would use.
int RunInfoCommand(const InfoOptions& options, const RunOptions& run, std::istream& in,
                   std::ostream& out, std::ostream& err);

}  // namespace tallis
