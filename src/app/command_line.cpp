#include "app/command_line.h"

namespace tallis {
namespace {

// A value given empty (a scheduler's variable left unset) is refused, never taken as the option
// left out: that would silently run for today, every site or the settings' file.
void RefuseEmptyValues(CLI::App& command) {
  const CLI::Validator notEmpty(
      [](std::string& value) {
        return value.empty() ? std::string(kEmptyValueText) : std::string();
      },
      "", "not empty");
  for (CLI::Option* option : command.get_options())
    if (option->get_expected_min() > 0) option->check(notEmpty);
  for (CLI::App* sub : command.get_subcommands([](CLI::App*) { return true; }))
    RefuseEmptyValues(*sub);
}

}  // namespace

CommandLine::CommandLine()
    : app("Tallis Reports: management reports for the sites of a food-service franchise.\n"
          "Without a command it opens the program's window.",
          "tallis-reports") {
  app.set_version_flag("--version", TALLIS_VERSION);
  // Options are written the same everywhere ("--jobs"); on Windows "/" is not one, so that a path
  // such as /tmp/out stays an argument.
  app.allow_windows_style_options(false);
  app.add_option("--settings", run.settingsFile,
                 "Settings file to use instead of the program's own (never rewritten by a "
                 "command)")
      ->type_name("FILE");
  app.add_flag("--man", manualPage, "Print the manual page")->group("");
  app.add_flag("--bash-completion", bashCompletion, "Print the bash completion script")->group("");
  app.footer(kExitStatusText);

  sampleCommand = AddSampleCommand(app, sample);
  sampleCommand->get_option("folder")->type_name("DIR");
  reportCommand = AddReportCommand(app, report);
  reportCommand->get_option("--output")->type_name("FILE");
  AddRunOptions(*reportCommand, run);
  reportCommand->footer(std::string(kExitStatusText) +
                        "\nThe password comes from standard input with --password-stdin, else "
                        "from the TALLIS_PASSWORD environment variable, never from an option.");
  packCommand = AddPackCommand(app, pack);
  AddRunOptions(*packCommand, run);
  jobsCommand = AddJobsCommand(app, info);
  AddRunOptions(*jobsCommand, run);
  infoCommand = AddInfoCommand(app, info);
  AddRunOptions(*infoCommand, run);
  RefuseEmptyValues(app);
}

}  // namespace tallis
