/*
 * Opens and closes the company-file connection kept in AppState and reports connection failures
 * through Ui. The connection string is built from the settings, after StoredPassword has filled in
 * a missing password from the credential store. OpenConnection does nothing when already connected
 * or when the details are incomplete. OpenRecordSet runs a statement through QueryRecords and
 * shows the failure text when it fails.
 */
#include "data/open_connection.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "data/connection.h"
#include "platform/credential_store.h"

namespace tallis {

// Password and key may be empty; the data file, user ID, product path and driver may not.
bool ConnectionDetailsComplete(const Settings& s) {
  return !s.ODBCDataFile.empty() && !s.ODBCUserID.empty() && !s.ODBCProduct.empty() &&
         !s.ODBCDriver.empty();
}

namespace {

// A driver name always goes in braces; a "}" inside it is doubled.
std::string BracedDriver(const std::string& name) {
  // Given "A}B", this returns "{A}}B}".
  std::string out = "{";
  for (char c : name) {
    out += c;
    if (c == '}') out += '}';
  }
  return out + "}";
}

}  // namespace

// Asks for read-only access, a 90-second login timeout and no driver prompt.
std::string BuildConnectionString(const Settings& s) {
  std::string text;
  text += "Driver=" + BracedDriver(s.ODBCDriver);
  text += "; TYPE=MYOB; ";
  text += "UID=" + QuoteConnectionValue(s.ODBCUserID) + "; ";
  text += "PWD=" + QuoteConnectionValue(s.ODBCPassword) + "; ";
  text += "ACCESS_TYPE=READ; ";
  text += "KEY=" + QuoteConnectionValue(s.ODBCKey) + "; ";
  text += "DATABASE=" + QuoteConnectionValue(s.ODBCDataFile) + "; ";
  text += "HOST_EXE_PATH=" + QuoteConnectionValue(s.ODBCProduct) + "; ";
  text += "Network_Protocol=TCPIP; ";
  text += "SQL_LOGIN_TIMEOUT=90; ";
  text += "Driver_Completion=Driver_NoPrompt; ";
  return text;
}

const std::string& StoredPassword(AppState& state) {
  std::string& password = state.settings.ODBCPassword;
  // The loaded password is written back into the settings, so the store is asked at most once
  // while a password is held.
  if (password.empty() && state.Credentials) {
    if (auto saved = state.Credentials->load(kPasswordCredentialKey)) password = *saved;
  }
  return password;
}

void OpenConnection(AppState& state, Ui& ui) {
  if (state.Connected) return;
  // Cleared before the details check, so no stale version survives an attempt that opens nothing.
  state.DataFileVersion.clear();
  if (!ConnectionDetailsComplete(state.settings)) return;
  // Called only for its effect of filling settings.ODBCPassword before the string is built.
  StoredPassword(state);
  try {
    state.DbConnection = Connect(BuildConnectionString(state.settings));
    state.Connected = true;
  } catch (const DbError& e) {
    // On failure the connection is dropped and Connected stays false.
    state.DbConnection.reset();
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

std::string NoOneViewText(const DbError& error) {
  const std::string why = error.what();
  // The two known texts are shown as they are; any other reason gets the "An error has occurred -
  // " prefix.
  return why == kNoOneViewText || why == kChangedWhileReadText ? why : kErrorOccurredText + why;
}

// Returns nullptr after showing the failure to the user, so callers need only check for null.
std::unique_ptr<RecordSet> OpenRecordSet(AppState& state, Ui& ui, const std::string& sql) {
  auto records = QueryRecords(state.DbConnection.get(), sql);
  if (records) return std::move(*records);
  ui.message(records.failure().message());
  return nullptr;
}

}  // namespace tallis
