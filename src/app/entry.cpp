#include "app/entry.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "app/command_line.h"
#include "app/manual_page.h"
#include "app/run_options.h"
#include "platform/child_process.h"
#include "platform/local_time.h"
#include "platform/process.h"
#include "platform/text_codec.h"
#include "xlsx/workbook_reader.h"

namespace tallis {

std::string UnexpectedArgumentsText(const std::vector<std::string>& arguments) {
  // A word after a mistyped option may be a secret ("--password Kitchen27"): only option names,
  // without a value joined by "=", are shown.
  std::string names;
  size_t hidden = 0;
  for (const auto& a : arguments) {
    if (a.size() > 1 && a[0] == '-' && a != "--")
      names += (names.empty() ? "" : ", ") + VisibleText(a.substr(0, a.find('=')));
    else
      ++hidden;
  }
  std::string text =
      names.empty() ? std::string("unexpected arguments") : "unknown option " + names;
  if (hidden > 0)
    text += (names.empty() ? ": " : ", and ") + std::to_string(hidden) +
            (hidden == 1 ? " argument" : " arguments") + " not shown";
  return text + "; run with --help for the options";
}

int RunProgram(int argc, char** argv, const ProgramParts& parts) {
  ProgramArguments arguments(argc, argv);
  argc = arguments.count();
  argv = arguments.values();
  // Where the system has no fork, the program is also its own guarded child.
  if (auto status = RunAsChildWhenAsked(argc, argv, {&XlsReadTask()})) return *status;
  RaiseOpenFileLimit();
  CommandLine commands;
  auto& cli = commands.app;
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ExtrasError&) {
    std::cerr << "error: " << UnexpectedArgumentsText(cli.remaining(true)) << "\n";
    return kExitBadUsage;
  } catch (const CLI::ParseError& e) {
    // CLI11 ends help and version with status 0 and every other parse error with its own
    // number; bad usage is always 2 here.
    const int status = cli.exit(e);
    return status == 0 ? 0 : kExitBadUsage;
  }
  auto handOver = [&] {
    if (parts.handOver) return parts.handOver(argv);
    std::cerr << "error: this program has no windows\n";
    return 1;
  };
  try {
    if (commands.manualPage) {
      std::cout << ManualPage(cli, TALLIS_VERSION);
      return 0;
    }
    if (commands.bashCompletion) {
      std::cout << BashCompletion(cli);
      return 0;
    }
    const auto& run = commands.run;
    if (*commands.sampleCommand) return RunSampleCommand(commands.sample);
    if (*commands.reportCommand) {
      if (commands.report.pdf && !parts.pdf) return handOver();
      return RunReportCommand(commands.report, run.settingsFile, run, parts.pdf, LocalToday());
    }
    if (*commands.packCommand) {
      if (!parts.pdf) return handOver();                      // the pack is a PDF too
      const std::shared_ptr<void> ready = parts.pdf.start();  // the store wants the application
      const auto store = parts.credentials ? parts.credentials() : nullptr;
      return RunPackCommand(commands.pack, run, parts.pdf, LocalToday(), std::cin, store.get());
    }
    if (*commands.jobsCommand)
      return RunJobsCommand(commands.info, run, std::cin, std::cout, std::cerr);
    if (*commands.infoCommand)
      return RunInfoCommand(commands.info, run, std::cin, std::cout, std::cerr);
    if (!parts.desktop) return handOver();
    return parts.desktop(argc, argv, run.settingsFile);
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace tallis
