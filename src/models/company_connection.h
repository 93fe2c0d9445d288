#pragma once
// The run's one connection to the company file, opened from the settings and held in AppState.
#include <memory>
#include <string>

#include "data/connection_details.h"
#include "data/job_list.h"
#include "data/record_set.h"

namespace tallis {

struct AppState;
struct Settings;
class Ui;

// The settings' connection details, their password as the settings hold it.
ConnectionDetails ConnectionDetailsOf(const Settings& settings);

// The data-file password: the settings' own, else the credential store's, which is asked here,
// when a password is needed, and kept in the settings for the run.
const std::string& StoredPassword(AppState& state);

// Opens AppState::DbConnection unless already connected; reports a failure through `ui`.
void OpenConnection(AppState& state, Ui& ui);

// Closes the connection and clears Connected.
void CloseConnection(AppState& state);

// The active jobs of the open connection; a list that could not be read is reported through
// `ui` and gives no jobs.
JobList ReadJobsTellingFailure(AppState& state, Ui& ui);

}  // namespace tallis
