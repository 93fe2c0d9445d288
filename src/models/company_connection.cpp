/*
 * Opens and closes the run's one database connection from the settings, and reads the job list
 * through it. StoredPassword fills the settings' password from the credential store, so
 * ConnectionDetailsOf then carries that password into the connection string. OpenConnection
 * reports failures to the user and leaves Connected false.
 */
#include "models/company_connection.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "data/connection.h"
#include "data/query.h"
#include "platform/credential_store.h"
#include "reports/read_feedback.h"

namespace tallis {

ConnectionDetails ConnectionDetailsOf(const Settings& s) {
  return {s.ODBCDriver, s.ODBCUserID, s.ODBCPassword, s.ODBCKey, s.ODBCDataFile, s.ODBCProduct};
}

const std::string& StoredPassword(AppState& state) {
  std::string& password = state.settings.ODBCPassword;
  // Only an empty password is looked up; once found, it stays in the settings for later calls.
  if (password.empty() && state.Credentials) {
    if (auto saved = state.Credentials->load(kPasswordCredentialKey)) password = *saved;
  }
  return password;
}

void OpenConnection(AppState& state, Ui& ui) {
  if (state.Connected) return;
  // Cleared before any check, so a skipped or failed connection shows no version left from an
  // earlier file.
  state.DataFileVersion.clear();
  // Incomplete details return without any message.
  if (!ConnectionDetailsComplete(ConnectionDetailsOf(state.settings))) return;
  StoredPassword(state);  // the details taken below carry the password found here
  try {
    state.DbConnection = Connect(BuildConnectionString(ConnectionDetailsOf(state.settings)));
    state.Connected = true;
  } catch (const DbError& e) {
    state.DbConnection.reset();
    // A refused login gets its own opening text and every other database error gets the generic
    // one, each followed by the error's text.
    ui.message(std::string(e.number == kLoginRefusedError ? kLoginRefusedText : kConnectErrorText) +
                   e.what(),
               {}, Buttons::Ok, Icon::Critical);
  } catch (const std::exception& e) {
    state.DbConnection.reset();
    ui.message(std::string(kConnectErrorText) + e.what(), {}, Buttons::Ok, Icon::Critical);
  }
}

void CloseConnection(AppState& state) {
  state.DbConnection.reset();
  state.Connected = false;
}

JobList ReadJobsTellingFailure(AppState& state, Ui& ui) {
  auto jobs = ReadJobList(state.DbConnection.get());
  if (jobs) return std::move(*jobs);
  // A failed read shows its failure and gives an empty list, so callers carry on with no jobs.
  ShowFailure(ui, jobs.failure());
  return {};
}

}  // namespace tallis
