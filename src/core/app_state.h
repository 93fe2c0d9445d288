#pragma once
// What the program keeps for the whole run. Passed by reference; there are no globals.
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "core/settings.h"
#include "platform/date.h"

namespace tallis {

class Connection;
class CredentialStore;
class LocaleSource;

inline constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
inline constexpr std::array<const char*, 12> kMonthAbbrevs = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct AppState {
  AppState();
  ~AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  Settings settings;
  std::filesystem::path SettingsPath;

  // The one connection to the company file; Connected is true while it is open.
  bool Connected = false;
  // Shared so that its deleter is made where a Connection is complete: the data layer.
  std::shared_ptr<Connection> DbConnection;
  std::string DataFileVersion;
  std::string DataFileCompanyName;
  std::string DataFileCountry;

  int ExcelVersion = 0;  // 2003, 2007, or 0 when the probe failed
  DateOrder dateOrder = DateOrder::DayFirst;

  // Answers that the small dialogs keep for the whole run.
  std::string ConsolidatedName;
  std::string SelectedPrinterName;
  std::string NewPath;       // the open-file routine's remembered folder
  bool Consolidate = false;  // the Report Options dialog keeps this between showings

  // Platform services; owned here for the run.
  std::unique_ptr<CredentialStore> Credentials;
  std::unique_ptr<LocaleSource> Locale;
};

}  // namespace tallis
