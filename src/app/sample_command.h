#pragma once
// `sample`: writes the sample company file, its workbooks and a settings file for them.
#include <CLI/CLI.hpp>
#include <string>

namespace tallis {

struct SampleOptions {
  std::string folder;
  int jobs = 0;
  long long records = 0;
};

CLI::App* AddSampleCommand(CLI::App& cli, SampleOptions& options);
int RunSampleCommand(const SampleOptions& options);

}  // namespace tallis
