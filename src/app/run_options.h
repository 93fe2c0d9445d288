#pragma once
// What a scheduled run names on the command line instead of in the settings file: the company
// file, its user and password, the period and budget workbooks. The settings file is still read
// for everything else and is never written by a run.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "core/settings.h"

namespace tallis {

struct AppState;
class TerminalUi;

inline constexpr const char* kPasswordVariable = "TALLIS_PASSWORD";

// Exit statuses of the commands that run without a window.
inline constexpr int kExitWritten = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitBadUsage = 2;
inline constexpr const char* kExitStatusText =
    "Exit status: 0 done (a report written, perhaps with warnings), 1 refused or failed, "
    "2 bad usage.";

struct RunOptions {
  std::string settingsFile;  // --settings, "" for the program's own
  std::string companyFile;
  std::string user;
  bool passwordStdin = false;
  std::string periodFile;  // may hold "{year}", the financial year reported
  std::string budgetFile;  // may hold "{year}" too
  bool noBudgetFile = false;
};

// Adds --company-file, --user, --password-stdin, --period-file, --budget-file and
// --no-budget-file to a command.
void AddRunOptions(CLI::App& command, RunOptions& options);

// The financial year in a --period-file or --budget-file name: "OVKPD{year}.xlsx".
inline constexpr const char* kYearPlaceholder = "{year}";

// Why the --period-file or --budget-file text cannot be used (a brace that is not part of
// "{year}"), or "".
std::string FileNamesUsageProblem(const RunOptions& options);
bool FollowsYear(const std::string& file);
// The file's text with each "{year}" replaced by `year`.
std::string FileOfYear(const std::string& file, int year);
// Names the year's period and budget workbooks in the settings where the options' names follow
// the year; the others stay as the options set them.
void UseFilesOfYear(Settings& settings, const RunOptions& options, int year);

inline constexpr size_t kPasswordLimit = 4096;

// The password of the run: the first line of `in` with --password-stdin, else the variable's
// value when it is set, else nothing (the settings' own stays). No more than kPasswordLimit
// characters are read: a longer first line sets `tooLong` and gives nothing.
std::optional<std::string> RunPassword(const RunOptions& options, std::istream& in,
                                       const char* variableValue, bool& tooLong);

// Puts the options over the settings read from the file.
void ApplyRunOptions(Settings& settings, const RunOptions& options,
                     const std::optional<std::string>& password);

// Reads the settings (without ever creating or rewriting the file), applies the options and
// proves the connection to the company file once. 0 when the run can go on, else the exit status;
// the reason is already on `err`. A --period-file with "{year}" is left for the caller to name
// once the year is known.
int PrepareRun(AppState& state, TerminalUi& ui, const RunOptions& options, std::istream& in,
               std::ostream& err);

}  // namespace tallis
