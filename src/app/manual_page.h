#pragma once
// The manual page and the bash completion script, both written from the command line's own
// definitions so that they cannot disagree with --help.
#include <CLI/CLI.hpp>
#include <string>

namespace tallis {

// tallis-reports(1) in roff.
std::string ManualPage(const CLI::App& cli, const std::string& version);

// A bash completion script: the commands, their options, the values of options with a fixed set,
// file names for FILE and folder names for DIR.
std::string BashCompletion(const CLI::App& cli);

}  // namespace tallis
