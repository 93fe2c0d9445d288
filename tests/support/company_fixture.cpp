/*
 * Builds SQLite company files from the shared schema plus test SQL, and AppStates with in-memory
 * credentials and a fixed locale.
 */
#include "support/company_fixture.h"

#include <sqlite3.h>

#include <stdexcept>

#include "data/company_schema.h"
#include "data/connection.h"
#include "platform/credential_store.h"
#include "platform/locale_format.h"

namespace tallis::test {

void MakeCompanyFile(const std::filesystem::path& path, const std::string& sql,
                     bool withInformation) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.string().c_str(), &db) != SQLITE_OK)
    throw std::runtime_error("cannot create");
  // Schema, optional information row, Administrator user and the caller's SQL run as one batch in
  // that order, so the caller's SQL can use the rows before it.
  std::string all = kCompanySchema;
  if (withInformation)
    all +=
        "INSERT INTO DataFileInformation VALUES ('Test Foods Ltd', 2026, 3, '', '', '', 'N', "
        "'27.1', 'New Zealand');";
  all += "INSERT INTO Users VALUES ('Administrator', '', '');";
  all += sql;
  char* error = nullptr;
  int rc = sqlite3_exec(db, all.c_str(), nullptr, nullptr, &error);
  // The error text is copied before sqlite3_free releases it, and the database is closed before
  // the throw.
  std::string what = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + what);
}

void PointSettingsAt(Settings& settings, const std::filesystem::path& file) {
  settings.ODBCDriver = kBuiltInDriverName;
  settings.ODBCUserID = "Administrator";
  settings.ODBCPassword.clear();
  settings.ODBCDataFile = file.string();
  settings.ODBCProduct = "/usr/bin/true";
}

std::unique_ptr<AppState> NewState(const std::string& dateFormat) {
  auto state = std::make_unique<AppState>();
  // Credentials go to an in-memory store and the locale is fixed to dateFormat.
  state->Credentials = std::make_unique<InMemoryCredentialStore>();
  state->Locale = std::make_unique<FixedLocaleSource>(dateFormat);
  return state;
}

}  // namespace tallis::test
