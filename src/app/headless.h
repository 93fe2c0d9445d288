#pragma once
// The commands that run without a window: `sample` and `report`.
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "app/pdf_support.h"
#include "app/run_options.h"

namespace tallis {

struct SampleOptions {
  std::string folder;
  int jobs = 0;
  long long records = 0;
};

struct ReportOptions {
  std::string code;
  std::string jobs;  // "all" or numbers separated by commas
  std::string year;
  std::string periods;  // "8" or "1-8"
  std::string range;
  std::string format;
  bool consolidate = false, separate = false;
  bool newPages = false, onePage = false;
  std::string name;
  bool nameGiven = false;
  std::string output;
  bool replace = false;
  bool changeDateFormat = false;
  bool pdf = false;
};

CLI::App* AddSampleCommand(CLI::App& cli, SampleOptions& options);
CLI::App* AddReportCommand(CLI::App& cli, ReportOptions& options);

int RunSampleCommand(const SampleOptions& options);
// `run` names the company file, user and workbooks over the settings file's. A run with --pdf
// needs `pdf`.
int RunReportCommand(const ReportOptions& options, const std::string& settingsFile,
                     const RunOptions& run = {}, const PdfSupport& pdf = {});

// Why the options make no sense for the report asked for (an option the report ignores, two that
// contradict each other, periods the range cannot show), or "" when they do.
std::string ReportUsageProblem(const ReportOptions& options);

class JobList;
// Why some job numbers asked for are not offered (listing the valid numbers) or match several jobs
// ignoring case (listing them), or "" when each matches one job.
std::string NamedJobsProblem(const std::vector<std::string>& wanted, const JobList& jobs);

// Turns "8" or "1-8" into the first and last period; false when the text is neither.
bool ParsePeriods(const std::string& text, int& first, int& last);

}  // namespace tallis
