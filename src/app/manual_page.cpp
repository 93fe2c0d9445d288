/*
 * Walks a CLI11 App and its subcommands to write a roff manual page and a bash completion script
 * from the same option definitions. Visible, IsFlag, Names and Values sort each option; Roff
 * escapes every text that goes into the page. The page takes its exit status section from the
 * top-level footer and shows a command's own footer only when it differs. The script finds the
 * command word first. It then completes the value of the previous option by its case key,
 * "command:option", and otherwise offers options or positional values.
 */
#include "app/manual_page.h"

#include <sstream>
#include <vector>

#include "app/pack_command.h"
#include "app/run_options.h"

namespace tallis {
namespace {

bool Visible(const CLI::Option* o) {
  // An option placed in an empty group is left out of the page and the completions alike.
  return !o->get_group().empty();
}

bool IsFlag(const CLI::Option* o) {
  // A flag is written with no value placeholder and gets no value completion.
  return o->get_type_size_max() == 0 || o->get_type_name().empty();
}

std::vector<std::string> Names(const CLI::Option* o) {
  std::vector<std::string> names;
  for (const auto& s : o->get_snames()) names.push_back("-" + s);
  for (const auto& l : o->get_lnames()) names.push_back("--" + l);
  return names;
}

// "TEXT:{TRD,BGT,CONS}" names its values; "FILE", "DIR" say what to complete.
std::vector<std::string> Values(const CLI::Option* o) {
  const std::string type = o->get_type_name();
  const auto open = type.find('{'), close = type.find('}');
  std::vector<std::string> values;
  // A type without braces, such as "FILE", has no fixed set, so it yields an empty list.
  if (open == std::string::npos || close == std::string::npos || close < open) return values;
  std::string item;
  // A comma is added at the end so the last item is stored too, and blanks are dropped.
  // "TEXT:{TRD, BGT,CONS}" gives TRD, BGT and CONS.
  for (char c : type.substr(open + 1, close - open - 1) + ",") {
    if (c == ',') {
      if (!item.empty()) values.push_back(item);
      item.clear();
    } else if (c != ' ') {
      item += c;
    }
  }
  return values;
}

// roff: backslashes and hyphens escaped, a line never starting with a control character.
std::string Roff(const std::string& text) {
  std::string out;
  bool lineStart = true;
  for (char c : text) {
    // A line starting with "." or "'" would be read as a roff request. The zero-width "\&" in
    // front makes it plain text.
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
    // Only the character right after a newline counts as a line start.
    lineStart = c == '\n';
  }
  return out;
}

std::string Join(const std::vector<std::string>& items, const std::string& between) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : between) + item;
  return out;
}

void OptionsOf(std::ostringstream& page, const CLI::App& command) {
  for (const CLI::Option* o : command.get_options()) {
    if (!Visible(o)) continue;
    page << ".TP\n";
    if (o->get_positional()) {
      // A positional argument is shown by its name alone, in italics.
      page << "\\fI" << Roff(o->get_name(true, false)) << "\\fR\n";
    } else {
      std::vector<std::string> names;
      for (const auto& n : Names(o)) names.push_back("\\fB" + Roff(n) + "\\fR");
      page << Join(names, ", ");
      // An option that takes a value shows its type name in italics after its names.
      if (!IsFlag(o)) page << " \\fI" << Roff(o->get_type_name()) << "\\fR";
      page << "\n";
    }
    page << Roff(o->get_description()) << "\n";
  }
}

std::vector<const CLI::App*> Commands(const CLI::App& cli) {
  return cli.get_subcommands([](const CLI::App*) { return true; });
}

}  // namespace

std::string ManualPage(const CLI::App& cli, const std::string& version) {
  std::ostringstream page;
  const std::string description = cli.get_description();
  // The summary is the description's text after the first ": ", up to its first line end, without
  // a trailing full stop. "tallis-reports: Reports.\nMore" gives "Reports".
  std::string summary = description.substr(description.find(": ") + 2);
  summary = summary.substr(0, summary.find('\n'));
  if (!summary.empty() && summary.back() == '.') summary.pop_back();
  page << ".TH TALLIS\\-REPORTS 1 \"\" \"tallis\\-reports " << Roff(version)
       << "\" \"User Commands\"\n"
       << ".SH NAME\ntallis\\-reports \\- " << Roff(summary) << "\n"
       << ".SH SYNOPSIS\n.B tallis\\-reports\n[\\fIOPTIONS\\fR]\n";
  for (const CLI::App* command : Commands(cli))
    page << ".br\n.B tallis\\-reports\n[\\fIOPTIONS\\fR] " << Roff(command->get_name()) << " ...\n";
  page << ".SH DESCRIPTION\n" << Roff(description) << "\n.SH OPTIONS\n";
  OptionsOf(page, cli);
  page << ".SH COMMANDS\n";
  for (const CLI::App* command : Commands(cli)) {
    page << ".SS " << Roff(command->get_name()) << "\n" << Roff(command->get_description()) << "\n";
    OptionsOf(page, *command);
    // A command footer equal to the top-level one is skipped, since that footer is printed once
    // under EXIT STATUS.
    if (!command->get_footer().empty() && command->get_footer() != cli.get_footer())
      page << ".PP\n" << Roff(command->get_footer()) << "\n";
  }
  page << ".SH EXIT STATUS\n"
       << Roff(cli.get_footer()) << "\n"
       << ".SH ENVIRONMENT\n.TP\n.B " << kPasswordVariable << "\n"
       << "The company file user's password, unless \\fB\\-\\-password\\-stdin\\fR is given.\n"
       << ".TP\n.B " << kSmtpPasswordVariable << "\n"
       << "The mail server's password for \\fBpack \\-\\-mail\\-to\\fR.\n"
       << ".SH FILES\n.TP\n.I TallisReports.Ini\n"
       << "The settings file: beside the program when that folder is writable, else in "
          "\\fI~/.config/tallis\\-reports/\\fR.\n";
  return page.str();
}

std::string BashCompletion(const CLI::App& cli) {
  std::ostringstream s;
  auto words = [](const CLI::App& command) {
    std::vector<std::string> all;
    for (const CLI::Option* o : command.get_options())
      if (Visible(o) && !o->get_positional())
        for (const auto& n : Names(o)) all.push_back(n);
    return all;
  };
  // "command:--option" cases, by what the option's value is.
  std::vector<std::string> files, folders;
  std::vector<std::pair<std::string, std::vector<std::string>>> sets;
  // Top-level options get the empty command in their key, e.g. ":--settings". Each name an option
  // has gets its own key.
  auto valuesOf = [&](const std::string& command, const CLI::App& app) {
    for (const CLI::Option* o : app.get_options()) {
      if (!Visible(o) || o->get_positional() || IsFlag(o)) continue;
      const std::string type = o->get_type_name();
      for (const auto& n : Names(o)) {
        const std::string key = command + ":" + n;
        // The exact types "FILE" and "DIR" complete paths; any other type with a brace set
        // completes from that set.
        if (type == "FILE")
          files.push_back(key);
        else if (type == "DIR")
          folders.push_back(key);
        else if (!Values(o).empty())
          sets.emplace_back(key, Values(o));
      }
    }
  };
  valuesOf("", cli);
  std::vector<std::string> commandNames;
  for (const CLI::App* command : Commands(cli)) {
    commandNames.push_back(command->get_name());
    valuesOf(command->get_name(), *command);
  }

  s << "# bash completion for tallis-reports, written by `tallis-reports --bash-completion`\n"
    << "_tallis_reports() {\n"
    << "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} command= word\n"
    << "  for word in \"${COMP_WORDS[@]:1:COMP_CWORD-1}\"; do\n"
    << "    case $word in " << Join(commandNames, "|") << ") command=$word; break ;; esac\n"
    << "  done\n"
    << "  case \"$command:$prev\" in\n";
  if (!files.empty())
    s << "    " << Join(files, "|")
      << ") compopt -o filenames; COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
  if (!folders.empty())
    s << "    " << Join(folders, "|")
      << ") compopt -o filenames; COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n";
  for (const auto& [key, values] : sets)
    s << "    " << key << ") COMPREPLY=($(compgen -W \"" << Join(values, " ")
      << "\" -- \"$cur\")); return ;;\n";
  // With no command found yet, the top-level options and the command names are offered together.
  s << "  esac\n  case $command in\n"
    << "    \"\") COMPREPLY=($(compgen -W \"" << Join(words(cli), " ") << " "
    << Join(commandNames, " ") << "\" -- \"$cur\")) ;;\n";
  for (const CLI::App* command : Commands(cli)) {
    std::string positional;
    bool folder = false;
    // The values of every visible positional are offered. If any positional is a DIR, folder names
    // are completed instead.
    for (const CLI::Option* o : command->get_options())
      if (Visible(o) && o->get_positional()) {
        positional += Join(Values(o), " ");
        folder = folder || o->get_type_name() == "DIR";
      }
    s << "    " << command->get_name() << ")\n"
      << "      if [[ $cur == -* ]]; then\n"
      << "        COMPREPLY=($(compgen -W \"" << Join(words(*command), " ") << "\" -- \"$cur\"))\n"
      << "      else\n";
    if (folder)
      s << "        compopt -o filenames; COMPREPLY=($(compgen -d -- \"$cur\"))\n";
    else
      s << "        COMPREPLY=($(compgen -W \"" << positional << "\" -- \"$cur\"))\n";
    s << "      fi ;;\n";
  }
  s << "  esac\n}\ncomplete -F _tallis_reports tallis-reports\n";
  return s.str();
}

}  // namespace tallis
