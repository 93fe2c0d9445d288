#pragma once
// The one connection to the company file, and record sets opened on it.
#include <memory>
#include <string>

#include "data/query.h"
#include "data/record_set.h"

namespace tallis {

struct AppState;
struct Settings;
class Ui;

inline constexpr const char* kConnectErrorText =
    "Sorry, error connecting to MYOB database.\r\n\r\n"
    "Please check the server and your connection and try again.\r\n\r\n"
    "The error is - ";
// The same when the company file refused the user ID or password: the server and the connection
// are fine, so the message says what to check instead.
inline constexpr const char* kLoginRefusedText =
    "Sorry, error connecting to MYOB database.\r\n\r\n"
    "The company file did not accept the user ID and password: check them and try again.\r\n\r\n"
    "The error is - ";

// True when data file, user, program and driver are all given (the password may be empty).
bool ConnectionDetailsComplete(const Settings& settings);

// The connection string of the settings; values that could rewrite it are brace-quoted.
std::string BuildConnectionString(const Settings& settings);

// The data-file password: the settings' own, else the credential store's, which is asked here,
// when a password is needed, and kept in the settings for the run.
const std::string& StoredPassword(AppState& state);

// Opens AppState::DbConnection unless already connected; reports a failure through `ui`.
void OpenConnection(AppState& state, Ui& ui);

// Closes the connection and clears Connected.
void CloseConnection(AppState& state);

struct DbError;
// What the user is told when one state of the file could not be held: the engine's reason.
std::string NoOneViewText(const DbError& error);

// Runs one statement; no record set after an error, which has been reported.
std::unique_ptr<RecordSet> OpenRecordSet(AppState& state, Ui& ui, const std::string& sql);

}  // namespace tallis
