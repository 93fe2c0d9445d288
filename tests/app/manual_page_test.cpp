/*
 * Checks the generated manual page and bash completion script against the definitions of the
 * command line itself. Unroff strips roff markup so the page can be searched as plain text,
 * LongOptions gathers each --option named in a text, and AllCommands gives the root command
 * followed by its subcommands. The first test matches descriptions and option sets between the
 * page and the help. The second checks that the completion script names each command and option,
 * then has bash parse it without running it.
 */
#include "app/manual_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>

#include "app/command_line.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// The text a reader of the page sees: roff escapes and font changes taken out.
std::string Unroff(const std::string& page) {
  // Order matters: font changes go first, and \e becomes a backslash last, so the backslash it
  // yields cannot be taken by an earlier pattern, as it would be in \efB.
  std::string text = std::regex_replace(page, std::regex(R"(\\f[BIR])"), "");
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  text = std::regex_replace(text, std::regex(R"(\\&)"), "");
  return std::regex_replace(text, std::regex(R"(\\e)"), "\\");
}

std::set<std::string> LongOptions(const std::string& text) {
  std::set<std::string> names;
  // A name counts only at the start of a line or after whitespace, a comma or an opening bracket,
  // so a double hyphen inside a word is not taken; group 2 is the option's name alone.
  const std::regex option(R"((^|[\s,\[])(--[a-z][a-z-]*))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it)
    names.insert((*it)[2]);
  return names;
}

std::vector<const CLI::App*> AllCommands(const CLI::App& app) {
  std::vector<const CLI::App*> all{&app};
  // The predicate accepts every subcommand, so none is filtered out.
  for (const CLI::App* c : app.get_subcommands([](const CLI::App*) { return true; }))
    all.push_back(c);
  return all;
}

TEST(ManualPage, AgreesWithHelpOnEveryOptionAndItsText) {
  CommandLine commands;
  const std::string page = Unroff(ManualPage(commands.app, "9.8.7"));
  std::string help;
  for (const CLI::App* command : AllCommands(commands.app)) {
    const std::string own = command->help();
    help += own;
    for (const CLI::Option* o : command->get_options()) {
      // Options without a group are hidden from help, so their descriptions are not looked for in
      // either text.
      if (o->get_group().empty()) continue;  // hidden
      EXPECT_NE(own.find(o->get_description()), std::string::npos) << o->get_name();
      EXPECT_NE(page.find(o->get_description()), std::string::npos) << o->get_name();
    }
    // Each command's description must appear in the page too, not only its options'.
    EXPECT_NE(page.find(command->get_description()), std::string::npos) << command->get_name();
  }
  // The same options, no more and no fewer, in both; hidden ones in neither.
  EXPECT_EQ(LongOptions(page), LongOptions(help));
  EXPECT_EQ(LongOptions(page).count("--man"), 0u);
  EXPECT_NE(page.find("tallis-reports 9.8.7"), std::string::npos);
  // The exit statuses are documented in both.
  EXPECT_NE(help.find(kExitStatusText), std::string::npos);
  EXPECT_NE(page.find(".SH EXIT STATUS\n" + std::string(kExitStatusText)), std::string::npos);
  // No line of text starts as a roff request by accident.
  const std::string raw = ManualPage(commands.app, "9.8.7");
  // The raw page is searched here, because Unroff would turn an escaped hyphen at a line's start
  // into a bare one.
  EXPECT_EQ(raw.find("\n-"), std::string::npos);
}

TEST(ManualPage, BashCompletionKnowsEveryCommandAndOption) {
  CommandLine commands;
  const std::string script = BashCompletion(commands.app);
  for (const CLI::App* command : AllCommands(commands.app)) {
    if (command != &commands.app) {
      EXPECT_NE(script.find(command->get_name()), std::string::npos);
    }
    for (const std::string& name : LongOptions(command->help()))
      EXPECT_NE(script.find(name), std::string::npos) << name;
  }
  EXPECT_NE(script.find("report:--range) COMPREPLY=($(compgen -W \"YTD MTH CMB\""),
            std::string::npos);
  EXPECT_NE(script.find("TRD BGT CONS"), std::string::npos);
  EXPECT_EQ(script.find("--man"), std::string::npos);

  test::TempFolder folder;
  test::WriteFile(folder / "completion.bash", script);
  const std::string check = "bash -n '" + (folder / "completion.bash").string() + "'";
  EXPECT_EQ(std::system(check.c_str()), 0);
}

}  // namespace
}  // namespace tallis
