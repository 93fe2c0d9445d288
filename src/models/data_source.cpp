/*
 * Backs the data-source dialog: fills its public boxes from the settings and state, lets the user
 * pick files, and writes the boxes back to the settings and credential store before reconnecting.
 * testConnection and close both go through setConnectionDetails, then makeConnection, which always
 * reconnects from scratch and records whether the user refused the date-format change. check
 * probes a file with the built-in driver and never touches the held connection.
 */
#include "models/data_source.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/app_state.h"
#include "core/ui.h"
#include "data/connection.h"
#include "models/company_connection.h"
#include "models/company_info.h"
#include "platform/credential_store.h"
#include "platform/file_routines.h"
#include "platform/files.h"

namespace tallis {

std::vector<std::string> DataSourceDrivers(const std::vector<std::string>& installed) {
  std::vector<std::string> drivers = {kBuiltInDriverName};
  for (const auto& d : installed) {
    // Names shorter than three characters cannot carry the prefix.
    if (d.size() < 3) continue;
    std::string prefix = d.substr(0, 3);
    std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (prefix == "MYO") drivers.push_back(d);
  }
  // std::unique drops only neighbouring equals, for example an installed copy of the built-in name
  // that comes first; equal names further apart both stay.
  drivers.erase(std::unique(drivers.begin(), drivers.end()), drivers.end());
  return drivers;
}

DataSourceModel::DataSourceModel(AppState& state, Ui& ui) : state_(state), ui_(ui) {}

void DataSourceModel::open(const std::vector<std::string>& installedDrivers) {
  const Settings& s = state_.settings;
  drivers = DataSourceDrivers(installedDrivers);
  // "Administrator" is offered when no user is saved.
  userId = s.ODBCUserID.empty() ? "Administrator" : s.ODBCUserID;
  // This may also fill the settings' password from the credential store.
  password = StoredPassword(state_);
  dataFile = s.ODBCDataFile;
  auto found = std::find(drivers.begin(), drivers.end(), s.ODBCDriver);
  // A saved driver that is not in the list selects index 0, the built-in driver.
  driverIndex = found == drivers.end() ? 0 : static_cast<int>(found - drivers.begin());
  productPath = s.ODBCProduct;
  companyName = state_.DataFileCompanyName;
  fileVersion = state_.DataFileVersion;
}

namespace {
// Starts in the folder of the current path when it exists, offering the file when it exists.
FileDialogRequest BrowseRequest(const std::string& current, const char* filter) {
  FileDialogRequest r;
  r.title = "Open";
  r.filter = filter;
  // A path with no separator starts the dialog with no folder and no name.
  const auto slash = current.find_last_of(kSeparators);
  if (slash == std::string::npos) return r;
  std::error_code ec;
  // The folder keeps its trailing separator.
  const std::string folder = current.substr(0, slash + 1);
  // Errors go to ec and read as false, so an unreadable path just gives no starting folder or
  // name.
  if (std::filesystem::is_directory(PathFromUtf8(folder), ec)) r.initialFolder = folder;
  if (std::filesystem::is_regular_file(PathFromUtf8(current), ec))
    r.initialName = current.substr(slash + 1);
  return r;
}
}  // namespace

void DataSourceModel::browseData() {
  if (auto path = ui_.openFileName(BrowseRequest(dataFile, kDataFileFilter))) dataFile = *path;
}

void DataSourceModel::browseProduct() {
  if (auto path = ui_.openFileName(BrowseRequest(productPath, kProgramFileFilter)))
    productPath = *path;
}

void DataSourceModel::setConnectionDetails() {
  Settings& s = state_.settings;
  s.ODBCMode = "Direct";
  s.ODBCUserID = userId;
  s.ODBCPassword = password;
  s.ODBCDataFile = dataFile;
  s.ODBCProduct = productPath;
  // An index outside the list saves an empty driver name.
  s.ODBCDriver = driverIndex >= 0 && static_cast<size_t>(driverIndex) < drivers.size()
                     ? drivers[static_cast<size_t>(driverIndex)]
                     : "";
  // The password is kept by the credential store, never in the settings file.
  if (state_.Credentials) {
    // An empty password removes the stored one, so a cleared box does not bring the old password
    // back through StoredPassword.
    if (s.ODBCPassword.empty())
      state_.Credentials->remove(kPasswordCredentialKey);
    else
      state_.Credentials->save(kPasswordCredentialKey, s.ODBCPassword);
  }
}

void DataSourceModel::makeConnection() {
  // OpenConnection does nothing while connected, so the old connection is closed first to take up
  // the new details.
  if (state_.Connected) CloseConnection(state_);
  OpenConnection(state_, ui_);
  // endProgram_ is only ever set here, never cleared.
  if (state_.Connected && !ReadCompanyInfo(state_, ui_)) endProgram_ = true;
}

bool DataSourceModel::testConnection() {
  // Cleared first; both are refilled from the state after the attempt.
  companyName.clear();
  fileVersion.clear();
  setConnectionDetails();
  makeConnection();
  if (endProgram_) return false;  // the program ends; nothing more is said
  if (state_.Connected) ui_.message(kSuccessfulConnectionText);
  companyName = state_.DataFileCompanyName;
  fileVersion = state_.DataFileVersion;
  return state_.Connected;
}

bool DataSourceModel::close() {
  setConnectionDetails();
  makeConnection();
  return !endProgram_;
}

DataSourceModel::FileCheck DataSourceModel::check() {
  // Only the user, password and data file are copied here; the driver, product and credential
  // store are left as they were.
  Settings& s = state_.settings;
  s.ODBCMode = "Direct";
  s.ODBCUserID = userId;
  s.ODBCPassword = password;
  s.ODBCDataFile = dataFile;
  FileCheck result;
  if (s.ODBCDataFile.empty()) {
    ui_.message(kEnterValidDatabaseText, kDataEntryErrorTitle, Buttons::Ok, Icon::Critical);
    return result;
  }
  // A company file of the built-in engine answers from its own description.
  try {
    // Always uses the built-in driver, whatever the driver box holds; each value is quoted so that
    // separators inside it do not split the string.
    auto c = Connect(std::string("Driver={") + kBuiltInDriverName +
                     "}; UID=" + QuoteConnectionValue(s.ODBCUserID) +
                     "; PWD=" + QuoteConnectionValue(s.ODBCPassword) +
                     "; DATABASE=" + QuoteConnectionValue(s.ODBCDataFile) + "; ");
    auto r = c->execute(
        "SELECT MYOB.DataFileInformation.DataFileCountry, MYOB.DataFileInformation.DataBaseVersion "
        "FROM MYOB.DataFileInformation ;");
    // A query that answers no rows also leaves the result empty.
    if (!r->eof()) {
      result.driverName = kBuiltInDriverName;
      result.country = r->asText(0);
      result.version = r->asText(1);
    }
  } catch (const std::exception&) {
    // Not a company file of ours, or not readable: the boxes stay empty.
  }
  return result;
}

}  // namespace tallis
