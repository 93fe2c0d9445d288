/*
 * Lays the command line's company file, user, password and workbooks over the settings read from a
 * file. The workbook names may hold "{year}", which is checked for stray braces and filled in once
 * a year is known. PrepareRun works in a fixed order: it checks the names, finds the settings
 * file, runs Startup, takes the password, applies the options, checks the connection details, and
 * opens and closes the connection once while reading the company's information. A "{year}" name is
 * first stored as given and later replaced by UseFilesOfYear.
 */
#include "app/run_options.h"

#include <istream>
#include <ostream>

#include "app/startup.h"
#include "app/terminal_ui.h"
#include "core/app_state.h"
#include "core/settings_file.h"
#include "data/connection.h"
#include "models/company_connection.h"
#include "models/company_info.h"
#include "platform/file_routines.h"
#include "platform/files.h"

namespace tallis {
namespace {

// The settings keep a folder (with its trailing separator) and a name apart.
void SplitPath(const std::string& given, std::string& folder, std::string& name) {
  // The path is made absolute against the working directory. For example, "data/OVKPD2027.xlsx"
  // gives the working directory's "data" folder with a separator at its end, and "OVKPD2027.xlsx".
  const std::filesystem::path path = std::filesystem::absolute(PathFromUtf8(given));
  folder = Utf8OfPath(path.parent_path()) + kSeparator;
  name = Utf8OfPath(path.filename());
}

}  // namespace

std::string FileNamesUsageProblem(const RunOptions& o) {
  // Every "{year}" is removed, and any brace still left is refused. "OVKPD{year}.xlsx" passes,
  // while "OVKPD{yr}.xlsx" is refused. The period file is checked first.
  for (const auto& [given, option] :
       {std::pair{&o.periodFile, "--period-file"}, {&o.budgetFile, "--budget-file"}}) {
    std::string rest = *given;
    for (auto at = rest.find(kYearPlaceholder); at != std::string::npos;
         at = rest.find(kYearPlaceholder))
      rest.erase(at, std::string(kYearPlaceholder).size());
    if (rest.find_first_of("{}") != std::string::npos)
      return std::string(option) + " takes {year} for the financial year and no other braces";
  }
  return {};
}

bool FollowsYear(const std::string& file) {
  return file.find(kYearPlaceholder) != std::string::npos;
}

std::string FileOfYear(const std::string& file, int year) {
  const std::string placeholder = kYearPlaceholder, text = std::to_string(year);
  std::string named = file;
  // The search resumes after the inserted year. With 2027, "A{year}/B{year}.xlsx" becomes
  // "A2027/B2027.xlsx".
  for (auto at = named.find(placeholder); at != std::string::npos;
       at = named.find(placeholder, at + text.size()))
    named.replace(at, placeholder.size(), text);
  return named;
}

// Only names holding "{year}" change; the others keep what ApplyRunOptions set.
void UseFilesOfYear(Settings& s, const RunOptions& o, int year) {
  if (FollowsYear(o.periodFile))
    SplitPath(FileOfYear(o.periodFile, year), s.OVKPDPath, s.OVKPDFile);
  if (FollowsYear(o.budgetFile))
    SplitPath(FileOfYear(o.budgetFile, year), s.BudgetPath, s.BudgetFile);
}

void AddRunOptions(CLI::App& command, RunOptions& o) {
  command
      .add_option("--company-file", o.companyFile,
                  "Company file to read instead of the one in the settings")
      ->type_name("FILE");
  command.add_option("--user", o.user, "User of the company file (default: the settings' user)")
      ->type_name("NAME");
  command.add_flag("--password-stdin", o.passwordStdin,
                   "Read the user's password from the first line of standard input (else from "
                   "the TALLIS_PASSWORD environment variable when it is set)");
  command
      .add_option("--period-file", o.periodFile,
                  "Period workbook to use instead of the settings'; {year} in it stands for the "
                  "financial year, e.g. OVKPD{year}.xlsx")
      ->type_name("FILE");
  auto* budget = command
                     .add_option("--budget-file", o.budgetFile,
                                 "Budget workbook to use instead of the settings'; {year} in it "
                                 "stands for the financial year")
                     ->type_name("FILE");
  // --no-budget-file cannot be combined with --budget-file.
  command
      .add_flag("--no-budget-file", o.noBudgetFile,
                "Take budgets from the company file's job budgets, not from a budget workbook")
      ->excludes(budget);
}

std::optional<std::string> RunPassword(const RunOptions& o, std::istream& in,
                                       const char* variableValue, bool& tooLong) {
  tooLong = false;
  if (o.passwordStdin) {
    // Read no further than a password can reach, whatever is piped in.
    std::string line;
    char c;
    while (line.size() <= kPasswordLimit && in.get(c) && c != '\n') line += c;
    // The carriage return is dropped before the length check, so 4096 characters followed by "\r"
    // still pass.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kPasswordLimit) {
      tooLong = true;
      return std::nullopt;
    }
    return line;
  }
  // --password-stdin takes precedence over the variable. A variable that is set but empty gives an
  // empty password rather than nothing.
  if (variableValue) return std::string(variableValue);
  return std::nullopt;
}

void ApplyRunOptions(Settings& s, const RunOptions& o, const std::optional<std::string>& password) {
  if (!o.companyFile.empty()) {
    s.ODBCDataFile = Utf8OfPath(std::filesystem::absolute(PathFromUtf8(o.companyFile)));
    // A company file named here with no settings file behind it is read by the built-in engine.
    if (s.ODBCDriver.empty()) s.ODBCDriver = kBuiltInDriverName;
    if (s.ODBCProduct.empty()) s.ODBCProduct = Utf8OfPath(ExecutableFolder() / "tallis-reports");
  }
  if (!o.user.empty()) s.ODBCUserID = o.user;
  if (password) s.ODBCPassword = *password;
  // The names are stored as given, "{year}" included; UseFilesOfYear replaces them once the year
  // is known.
  if (!o.periodFile.empty()) SplitPath(o.periodFile, s.OVKPDPath, s.OVKPDFile);
  if (!o.budgetFile.empty()) SplitPath(o.budgetFile, s.BudgetPath, s.BudgetFile);
  // Clearing the budget workbook leaves the company file's job budgets as the source.
  if (o.noBudgetFile) {
    s.BudgetPath.clear();
    s.BudgetFile.clear();
  }
}

int PrepareRun(AppState& state, TerminalUi& ui, const RunOptions& o, std::istream& in,
               std::ostream& err) {
  // The workbook names are checked before anything is read, so a bad name is bad usage (exit 2).
  if (const std::string problem = FileNamesUsageProblem(o); !problem.empty()) {
    err << "error: " << problem << "\n";
    return kExitBadUsage;
  }
  const std::filesystem::path path =
      o.settingsFile.empty() ? DefaultSettingsPath() : std::filesystem::absolute(o.settingsFile);
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  // A missing settings file is accepted only when its folder exists and --company-file names what
  // the defaults cannot.
  if (!exists) {
    const auto folder = path.parent_path();
    if (!std::filesystem::is_directory(folder, ec)) {
      err << "error: the settings file " << Utf8OfPath(path)
          << " does not exist: there is no folder " << Utf8OfPath(folder) << "\n";
      return kExitFailed;
    }
    // Without a settings file, the options must name the company file; the defaults do the rest.
    if (o.companyFile.empty()) {
      err << "error: there is no settings file " << Utf8OfPath(path)
          << "; write one with the sample data by `tallis-reports sample FOLDER`, or name the "
             "company file, user, period and budget workbooks with --company-file, --user, "
             "--period-file and --budget-file\n";
      return kExitFailed;
    }
  }
  // KeepDefaults lets settings missing from the file keep their defaults.
  if (!Startup(state, ui, path, WorkbookLayerVersion, MissingSettings::KeepDefaults))
    return kExitFailed;
  bool tooLong = false;
  const auto password = RunPassword(o, in, std::getenv(kPasswordVariable), tooLong);
  if (tooLong) {
    err << "error: the first line of standard input is longer than a password can be ("
        << kPasswordLimit << " characters)\n";
    return kExitFailed;
  }
  ApplyRunOptions(state.settings, o, password);

  // Even after the options are applied, a company file and a user must be known before connecting.
  if (!ConnectionDetailsComplete(ConnectionDetailsOf(state.settings))) {
    err << "error: no company file and user to read: name them with --company-file and --user"
        << (exists ? ", or in the settings file " + Utf8OfPath(path) : std::string()) << "\n";
    return kExitFailed;
  }
  // The connection is proved once here, so that a failure is told once and ends the run.
  OpenConnection(state, ui);
  if (!state.Connected) {
    // A run has no window to ask for the password in: say where it comes from.
    if (ui.toldAbout("password"))
      err << "note: a run takes the password from the " << kPasswordVariable
          << " environment variable, or from the first line of standard input with "
             "--password-stdin\n";
    return kExitFailed;
  }
  // Counting the UI's statements before ReadCompanyInfo shows whether it reported anything.
  const int toldBefore = ui.statementCount();
  const bool dateFormatAccepted = ReadCompanyInfo(state, ui);
  CloseConnection(state);
  // Company information that could not be read (a damaged file) ends the run, already told.
  if (ui.statementCount() > toldBefore && state.DataFileCompanyName.empty()) return kExitFailed;
  // kExitWritten here means only that the run can go on.
  return dateFormatAccepted ? kExitWritten : kExitFailed;
}

}  // namespace tallis
