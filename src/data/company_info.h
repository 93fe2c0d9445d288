#pragma once
// The company file's own description, and the check of the user's short-date format.
#include <string>

namespace tallis {

struct AppState;
class Ui;

inline constexpr const char* kDataFileInformationSql =
    "SELECT MYOB.DataFileInformation.CompanyName, "
    "MYOB.DataFileInformation.CurrentFinancialYear, "
    "MYOB.DataFileInformation.LastMonthInFinancialYear, "
    "MYOB.DataFileInformation.Phone, "
    "MYOB.DataFileInformation.FaxNumber, "
    "MYOB.DataFileInformation.Address, "
    "MYOB.DataFileInformation.UseMultipleCurrencies, "
    "MYOB.DataFileInformation.DataBaseVersion, "
    "MYOB.DataFileInformation.DataFileCountry "
    "FROM MYOB.DataFileInformation ;";
inline constexpr const char* kDateFormatErrorTitle = "Date Format Error";

// The message offered when the short-date format `format` does not suit; dayFirst picks the text.
std::string DateFormatMessage(const std::string& format, bool dayFirst);

// Reads the company information into `state` and checks the date format. False when the user
// refused the correction, which ends the program.
[[nodiscard]] bool ReadCompanyInfo(AppState& state, Ui& ui);

// The Company Information dialog's rules.
class CompanyInfoModel {
 public:
  explicit CompanyInfoModel(AppState& state);
  const std::string& companyName() const { return companyName_; }
  // The month shown at opening: the one before FirstMonth.
  std::string shownMonth() const;
  // "Exit": a month name sets FirstMonth to the month after it; anything else changes nothing.
  void exit(const std::string& chosenMonth);
  void cancel() { ExitOkay = false; }
  bool ExitOkay = false;

 private:
  AppState& state_;
  std::string companyName_;
};

}  // namespace tallis
