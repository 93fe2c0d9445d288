#pragma once
// The commands that run without a window: `sample` and `report`.
#include <CLI/CLI.hpp>
#include <string>

namespace tallis {

struct SampleOptions {
  std::string folder;
  int jobs = 0;
  long long records = 0;
};

struct ReportOptions {
  std::string code;
};

CLI::App* AddSampleCommand(CLI::App& cli, SampleOptions& options);
CLI::App* AddReportCommand(CLI::App& cli, ReportOptions& options);

int RunSampleCommand(const SampleOptions& options);
int RunReportCommand(const ReportOptions& options, const std::string& settingsFile);

}  // namespace tallis
