/*
 * Checks the run options that let the program run from the command line alone. It covers how
 * period and budget file names take a {year} template, where the password is read from and how
 * far, how ApplyRunOptions lays named options over a Settings value, and what PrepareRun says when
 * the settings file is missing. Most tests run a table of cases through one loop and stream the
 * case's input after each expectation, so a failure names its case. The Prepare helper gives
 * PrepareRun an in-memory credential store and string streams, so its status and error text can be
 * compared without a terminal.
 */
#include "app/run_options.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "app/terminal_ui.h"
#include "core/app_state.h"
#include "core/settings_file.h"
#include "data/connection.h"
#include "platform/credential_store.h"
#include "platform/file_routines.h"
#include "platform/locale_format.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// Each case is given to both --period-file and --budget-file. An accepted name is then expanded
// for 2027, with every {year} replaced, so "/srv/{year}/OVKPD{year}.xlsx" becomes
// "/srv/2027/OVKPD2027.xlsx". A name without braces is kept unchanged and the empty name stays
// empty. Only the lowercase word in single braces is accepted.
TEST(RunOptions, WorkbookNamesMayFollowTheYear) {
  struct Case {
    const char* given;
    const char* named2027;  // nullptr when refused
  } cases[] = {
      {"OVKPD{year}.xlsx", "OVKPD2027.xlsx"},
      {"/srv/{year}/OVKPD{year}.xlsx", "/srv/2027/OVKPD2027.xlsx"},
      {"/srv/accounts/OVKPD2027.xlsx", "/srv/accounts/OVKPD2027.xlsx"},  // used as it stands
      {"", ""},
      {"OVKPD{YEAR}.xlsx", nullptr},
      {"OVKPD{yr}.xlsx", nullptr},
      {"OVKPD{year.xlsx", nullptr},
      {"OVKPD}{year}.xlsx", nullptr},
      {"OVKPD{{year}}.xlsx", nullptr},
  };
  for (const auto& c : cases) {
    RunOptions period, budget;
    // The chained assignment puts the same text in both fields, so each refusal can be checked for
    // naming its own option.
    period.periodFile = budget.budgetFile = c.given;
    if (!c.named2027) {
      EXPECT_EQ(FileNamesUsageProblem(period),
                "--period-file takes {year} for the financial year and no other braces")
          << c.given;
      EXPECT_EQ(FileNamesUsageProblem(budget),
                "--budget-file takes {year} for the financial year and no other braces")
          << c.given;
      // A refused name is never expanded: FileOfYear is only called for accepted ones.
      continue;
    }
    EXPECT_EQ(FileNamesUsageProblem(period), "") << c.given;
    EXPECT_EQ(FileNamesUsageProblem(budget), "") << c.given;
    EXPECT_EQ(FileOfYear(c.given, 2027), c.named2027);
  }
}

// Standard input is read only when passwordStdin is set, and it then wins even over a set
// variable. Its first line is taken up to the line break, with a CR before it dropped. Otherwise
// the variable decides: set but empty gives an empty password, and unset (nullptr) gives none.
TEST(RunOptions, PasswordComesFromStandardInputOrTheVariable) {
  struct Case {
    bool fromStdin;
    const char* input;
    const char* variable;
    std::optional<std::string> expected;
  } cases[] = {
      {true, "Kitchen27\n", nullptr, "Kitchen27"},
      {true, "Kitchen27\r\nmore\n", nullptr, "Kitchen27"},  // only the first line, without CR
      {true, "", "fromVariable", ""},                       // --password-stdin wins
      {false, "ignored\n", "fromVariable", "fromVariable"},
      {false, "ignored\n", "", ""},  // set but empty: an empty password
      {false, "ignored\n", nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    RunOptions o;
    o.passwordStdin = c.fromStdin;
    std::istringstream in(c.input);
    // Starting tooLong as true proves RunPassword clears it on these paths rather than leaving it
    // alone.
    bool tooLong = true;
    EXPECT_EQ(RunPassword(o, in, c.variable, tooLong), c.expected) << c.input;
    EXPECT_FALSE(tooLong) << c.input;
  }
}

// The limit is 4096 characters, and at 4096 the line and its line feed are consumed. At 4097 the
// password is refused and reading stops after those 4097 characters. So a 100000-character line
// leaves 95903 'k's plus "\nmore\n" unread instead of being read whole.
TEST(RunOptions, PasswordFromStandardInputIsReadOnlyAsFarAsItsLimit) {
  struct Case {
    size_t length;
    bool tooLong;
    std::string rest;  // what stays unread after the line
  } cases[] = {
      {4096, false, "more\n"},   // the longest password, and its line feed
      {4097, true, "\nmore\n"},  // one over
      {100000, true, std::string(100000 - 4097, 'k') + "\nmore\n"},  // read no further
  };
  for (const auto& c : cases) {
    RunOptions o;
    o.passwordStdin = true;
    std::istringstream in(std::string(c.length, 'k') + "\nmore\n");
    // Starting false here, so a true result can only come from RunPassword.
    bool tooLong = false;
    const auto password = RunPassword(o, in, nullptr, tooLong);
    EXPECT_EQ(tooLong, c.tooLong) << c.length;
    EXPECT_EQ(password, c.tooLong ? std::nullopt : std::optional(std::string(c.length, 'k')))
        << c.length;
    // The rest is compared only for refused passwords; the first case's "more\n" is not checked.
    if (!c.tooLong) continue;
    // The extra parentheses keep this from parsing as a function declaration; the iterators copy
    // whatever the stream still holds.
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, c.rest) << c.length;
  }
}

// Given options replace the settings' values and the others leave them alone. The period file is
// split into an absolute folder with its trailing separator and a bare name, and a given password
// replaces the stored one.
TEST(RunOptions, NamedFilesStandOverTheSettings) {
  Settings s;
  s.ODBCDataFile = "/old/OLD.MYO";
  s.ODBCUserID = "Administrator";
  s.ODBCPassword = "old";
  s.ODBCDriver = "Some ODBC driver";
  s.BudgetPath = "/old/";
  s.BudgetFile = "Budgets.xlsx";
  RunOptions o;
  o.companyFile = "/data/ORVIK.MYO";
  o.user = "Kitchen";
  o.periodFile = "/periods/OVKPD2027.xlsx";
  ApplyRunOptions(s, o, std::string("Kitchen27"));
  // Absolute as the system writes it: Z:\data\ORVIK.MYO under Wine.
  EXPECT_EQ(s.ODBCDataFile, std::filesystem::absolute("/data/ORVIK.MYO").string());
  EXPECT_EQ(s.ODBCUserID, "Kitchen");
  EXPECT_EQ(s.ODBCPassword, "Kitchen27");
  EXPECT_EQ(s.ODBCDriver, "Some ODBC driver");  // a driver already set stays
  EXPECT_EQ(s.OVKPDPath, std::filesystem::absolute("/periods/").string());
  EXPECT_EQ(s.OVKPDFile, "OVKPD2027.xlsx");
  EXPECT_EQ(s.BudgetFile, "Budgets.xlsx");  // not named: the settings' own

  // No password given keeps the settings' (or the credential store's) one.
  ApplyRunOptions(s, RunOptions{}, std::nullopt);
  EXPECT_EQ(s.ODBCPassword, "Kitchen27");

  RunOptions budget;
  budget.budgetFile = "relative.xlsx";
  ApplyRunOptions(s, budget, std::nullopt);
  // A relative budget name keeps its name, while its folder becomes the current directory with
  // kSeparator appended.
  EXPECT_EQ(s.BudgetPath, std::filesystem::current_path().string() + kSeparator);
  EXPECT_EQ(s.BudgetFile, "relative.xlsx");
  RunOptions none;
  none.noBudgetFile = true;
  // noBudgetFile empties both the folder and the name.
  ApplyRunOptions(s, none, std::nullopt);
  EXPECT_EQ(s.BudgetPath + s.BudgetFile, "");
}

// With no driver in the settings, naming a company file selects kBuiltInDriverName and fills
// ODBCProduct. The relative name is made absolute against the current directory.
TEST(RunOptions, ACompanyFileWithoutSettingsIsReadByTheBuiltInEngine) {
  Settings s;
  RunOptions o;
  o.companyFile = "ORVIK.MYO";
  ApplyRunOptions(s, o, std::nullopt);
  EXPECT_EQ(s.ODBCDataFile, (std::filesystem::current_path() / "ORVIK.MYO").string());
  EXPECT_EQ(s.ODBCDriver, kBuiltInDriverName);
  EXPECT_FALSE(s.ODBCProduct.empty());
}

struct Prepared {
  int status;
  std::string err;
};

// Runs PrepareRun with an empty input stream, so nothing can be answered at a prompt. Both the
// TerminalUi and PrepareRun are given err, and the helper returns the status with everything
// written there.
Prepared Prepare(const RunOptions& o) {
  AppState state;
  state.Credentials = std::make_unique<InMemoryCredentialStore>();
  state.Locale = std::make_unique<SystemLocaleSource>();
  std::ostringstream err, out;
  TerminalUi ui({}, err, out, false);
  std::istringstream in;
  const int status = PrepareRun(state, ui, o, in, err);
  return {status, err.str()};
}

// A missing folder gives one error naming that folder. A missing file in an existing folder gives
// a single line pointing at the sample command and --company-file. Neither case creates a settings
// file, even when a company file lets the run go on with defaults.
TEST(RunOptions, AMissingSettingsFileIsOneLineAndIsNotCreated) {
  test::TempFolder folder;
  RunOptions noFolder;
  noFolder.settingsFile = (folder / "nowhere" / kSettingsFileName).string();
  auto r = Prepare(noFolder);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "error: the settings file " + noFolder.settingsFile +
                       " does not exist: there is no folder " + (folder / "nowhere").string() +
                       "\n");

  RunOptions noFile;
  noFile.settingsFile = (folder / kSettingsFileName).string();
  r = Prepare(noFile);
  EXPECT_EQ(r.status, 1);
  // Exactly one line feed means the whole message is one line.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  EXPECT_NE(r.err.find("there is no settings file " + noFile.settingsFile), std::string::npos);
  EXPECT_NE(r.err.find("tallis-reports sample"), std::string::npos);
  EXPECT_NE(r.err.find("--company-file"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(noFile.settingsFile));

  // With a company file named, the run goes on with the defaults and still writes no settings.
  noFile.companyFile = (folder / "MISSING.MYO").string();
  noFile.user = "Administrator";
  r = Prepare(noFile);
  EXPECT_EQ(r.status, 1);  // the company file itself is missing
  EXPECT_NE(r.err.find("error: "), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(noFile.settingsFile));
}

}  // namespace
}  // namespace tallis
