#pragma once
// Every option and command of tallis-reports, defined once: the program parses with it, and its
// manual page and shell completion are written from it.
#include <CLI/CLI.hpp>

#include "app/info_commands.h"
#include "app/pack_command.h"
#include "app/report_command.h"
#include "app/run_options.h"
#include "app/sample_command.h"

namespace tallis {

inline constexpr const char* kEmptyValueText =
    "an empty value is not accepted: give a value, or leave the option out for its default";

struct CommandLine {
  CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  CLI::App app;
  RunOptions run;
  SampleOptions sample;
  ReportOptions report;
  InfoOptions info;
  PackOptions pack;
  CLI::App* sampleCommand = nullptr;
  CLI::App* reportCommand = nullptr;
  CLI::App* jobsCommand = nullptr;
  CLI::App* infoCommand = nullptr;
  CLI::App* packCommand = nullptr;
  // Hidden: print the manual page or the bash completion script and stop.
  bool manualPage = false;
  bool bashCompletion = false;
};

}  // namespace tallis
