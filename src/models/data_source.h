#pragma once
// The data source dialog's rules: the driver list, the boxes' defaults, and connecting with what
// the user entered.
#include <string>
#include <vector>

namespace tallis {

struct AppState;
class Ui;

inline constexpr const char* kSuccessfulConnectionText = "Successful connection to data file";
inline constexpr const char* kEnterValidDatabaseText = "Please enter a valid Database";
inline constexpr const char* kDataEntryErrorTitle = "Data Entry Error";
inline constexpr const char* kDataFileFilter =
    "MYOB Data files(*.MYO)|*.MYO|MYOB Plus(*.PLS)|*.PLS|All files (*.*)|*.*";
inline constexpr const char* kProgramFileFilter = "MYOB programs(*.EXE)|*.EXE|All files (*.*)|*.*";

// The built-in driver, then each installed driver whose description begins with "MYO" (any case),
// neighbouring duplicates removed.
std::vector<std::string> DataSourceDrivers(const std::vector<std::string>& installed);

class DataSourceModel {
 public:
  DataSourceModel(AppState& state, Ui& ui);

  // GetFileInfo: fills the boxes from the settings.
  void open(const std::vector<std::string>& installedDrivers);

  std::vector<std::string> drivers;
  int driverIndex = 0;
  std::string productPath, dataFile, userId, password;
  std::string companyName, fileVersion;

  // "Browse": a file picked through the open-file dialog goes into the box.
  void browseData();
  void browseProduct();
  // "Test Connection": reconnects with the boxes; true when connected.
  bool testConnection();
  // "Close": reconnects with the boxes. False when the program must end (date format refused).
  bool close();
  // "Check": the driver, country and version the company file reports; empty when unknown.
  struct FileCheck {
    std::string driverName, country, version;
  };
  FileCheck check();

  // True once the user refused the date-format correction: the program ends.
  bool endsProgram() const { return endProgram_; }

 private:
  void setConnectionDetails();
  void makeConnection();
  AppState& state_;
  Ui& ui_;
  bool endProgram_ = false;
};

}  // namespace tallis
